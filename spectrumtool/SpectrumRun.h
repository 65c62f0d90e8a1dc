#pragma once
// A headless acquisition: runs photon histories of the engine into 64-bit channel totals, on as
// many threads as asked.
//
// The histories are cut into blocks of HistoriesPerBlock; block k draws from its own generator,
// seeded from the run's seed and k alone (SeedBlock). Each thread takes the next block not yet
// taken and counts it into its own totals; the run's totals are the sum of the threads' totals.
// Integer sums do not depend on their order, so a seed gives the same spectrum, byte for byte,
// whatever the number of threads and the order in which blocks finish, and the shares of
// --shard add up to the whole run.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "engine/CountOrigin.h"
#include "engine/Types.h"
#include "spectrumtool/SpectrumOptions.h"

inline constexpr uint64_t HistoriesPerBlock = uint64_t{1} << 20;

using ChannelTotals = std::array<uint64_t, SpectrumChannels>;

struct SpectrumTotals {
    ChannelTotals Counts{};      // channels 0 to 4096
    uint64_t Histories = 0;      // histories run
    uint64_t ReachedCrystal = 0; // histories whose photon entered the crystal
    uint64_t Recorded = 0;       // counts in the spectrum
    bool SourceTooClose = false; // the engine refused: the sources lie inside the crystal
    bool ByOrigin = false;       // OriginCounts were kept
    // Counts[c] split by CountOrigin (in its order) when ByOrigin; they add up to Counts[c].
    std::array<ChannelTotals, CountOrigins> OriginCounts{};
    uint64_t Seed = 0;             // the run's seed, given or taken from the clock
    unsigned Threads = 1;          // threads that ran
    uint64_t HistoriesPerPass = 1; // TotalActivity + 1: the histories of 20 ms of decays
};

// Called on the calling thread with the number of histories run so far, never decreasing, at
// least after the last history; cheap enough to call often (the caller paces any drawing).
using SpectrumProgress = std::function<void(uint64_t historiesDone)>;

// The blocks of a run and their sizes; the last block may be short.
uint64_t BlockCount(uint64_t histories);
uint64_t HistoriesInBlock(uint64_t histories, uint64_t block);
// The blocks, and the histories in them, of share `index` of `count`: the blocks k with
// k mod count = index - 1.
uint64_t BlocksInShard(uint64_t histories, uint64_t index, uint64_t count);
uint64_t HistoriesInShard(uint64_t histories, uint64_t index, uint64_t count);
// The histories of the shares first to last (1 <= first <= last <= count) together, without
// visiting them one by one: a share list may name 2^64 of them.
uint64_t HistoriesInShares(uint64_t histories, uint64_t first, uint64_t last, uint64_t count);

// TotalActivity + 1 with the chosen sources out: the histories of one 20 ms analyzer pass.
uint64_t HistoriesPerPassOf(SpectrumSource source);

// Starts the engine, puts the chosen sources in front of the detector and runs the histories of
// the chosen share on options.Threads threads (0: every core; 1: on the calling thread). Stops
// soon after the engine reports the sources too close.
SpectrumTotals RunSpectrum(const SpectrumOptions& options, const SpectrumProgress& progress = {});

// Starts one worker thread of a run; std::system_error when the system cannot. Seam for tests,
// which make a start fail: null puts back the plain std::jthread.
using WorkerStarter = std::jthread (*)(std::function<void()> work);
void SetWorkerStarter(WorkerStarter starter);

// The names of the columns of counts by origin, in the order of CountOrigin.
inline constexpr std::array<const char*, CountOrigins> OriginColumnNames{"full_energy", "single_escape",
                                                                         "double_escape", "partial"};

// "channel,counts" and one "c,n" line for each channel 0 to 4096; with ByOrigin the columns
// full_energy, single_escape, double_escape and partial follow counts.
std::string FormatSpectrum(const SpectrumTotals& totals);
