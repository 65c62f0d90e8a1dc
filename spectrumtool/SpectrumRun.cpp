// The batch tool's analyzers: each thread's engine history counts into its own, block by block.
#include "spectrumtool/SpectrumRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include "engine/ChannelScale.h"
#include "engine/EngineLifecycle.h"
#include "engine/History.h"
#include "engine/Random.h"
#include "engine/Sources.h"
#include "spectrumtool/SpectrumTable.h"

namespace {

// 128 bits, so that sums of 64-bit counts cannot wrap.
__extension__ using Wide = unsigned __int128;

// The analyzer state the engine writes during a history. Its 32-bit counters are emptied into
// the 64-bit totals after every block, so that no counter can overflow however long the run.
class BatchAnalyzer final : public AnalyzerState {
public:
    bool SourceTooClose = false;
    std::array<ChannelTotals, CountOrigins>* Origins = nullptr; // set with --by-origin

    // The history calls this for exactly the channels it counted, right after counting.
    void MarkChannel(int32_t channel) override {
        if (Origins != nullptr) {
            const CountOrigin origin = ClassifyDeposit(LineEnergy, PairProduced, DepositedEnergy);
            ++(*Origins)[static_cast<std::size_t>(origin)][static_cast<std::size_t>(channel)];
        }
    }
    void ReportSourceTooClose() override { SourceTooClose = true; }
};

// Progress is published every this many histories, so a short run still moves the bar.
constexpr uint64_t HistoriesPerReport = uint64_t{1} << 16;

void EnableSources(SpectrumSource source) {
    for (SourceRecord& record : Sources) {
        record.Enabled = false;
    }
    switch (source) {
    case SpectrumSource::Cs137:
        Sources[Cs137Source].Enabled = true;
        break;
    case SpectrumSource::Co60:
        Sources[Co60Source].Enabled = true;
        break;
    case SpectrumSource::Unknown:
        Sources[UnknownSource].Enabled = true;
        break;
    case SpectrumSource::All:
        for (SourceRecord& record : Sources) {
            record.Enabled = true;
        }
        break;
    }
    RecomputeTotalActivity();
}

// What every thread shares: the plan, read-only, and three counters.
struct RunPlan {
    const SpectrumOptions& Options;
    uint64_t Seed;
    uint64_t ShardBlocks;               // blocks of this share
    std::atomic<uint64_t> NextBlock{0}; // the next of the share's blocks to take
    std::atomic<uint64_t> Done{0};      // histories run by all threads
    std::atomic<bool> TooClose{false};  // the engine refused: every thread stops
    std::atomic<bool> Stop{false};      // the run is abandoned (a thread could not start): stop too

    uint64_t BlockOfShare(uint64_t j) const { return (Options.ShardIndex - 1) + j * Options.ShardCount; }
};

// One thread's generator, analyzer and totals: all the state a thread writes.
class BlockRunner {
public:
    explicit BlockRunner(RunPlan& plan) : plan_(plan) {
        const SpectrumOptions& o = plan.Options;
        analyzer_.Geometry.CentreX = 0.0;
        analyzer_.Geometry.CentreY = 0.0;
        analyzer_.Geometry.CentreZ = o.DistanceCm + o.HalfLengthCm;
        analyzer_.Geometry.HalfLength = o.HalfLengthCm;
        analyzer_.Geometry.Radius = o.RadiusCm;
        analyzer_.ResolutionCoefficient = o.ResolutionCoefficient;
        analyzer_.ChannelOffset = AnalyzerChannelOffset;
        analyzer_.ChannelGain = AnalyzerChannelGain;
        analyzer_.Physics = o.Physics;
        totals_.ByOrigin = o.ByOrigin;
        if (o.ByOrigin) {
            analyzer_.Origins = &totals_.OriginCounts;
        }
    }

    // Takes blocks until none is left; `report` is called on this thread after every report's
    // worth of histories.
    template <typename Report> void RunBlocks(const Report& report) {
        for (;;) {
            const uint64_t j = plan_.NextBlock.fetch_add(1);
            if (j >= plan_.ShardBlocks || plan_.TooClose.load(std::memory_order_relaxed) ||
                plan_.Stop.load(std::memory_order_relaxed)) {
                return;
            }
            RunBlock(plan_.BlockOfShare(j), report);
            if (analyzer_.SourceTooClose) {
                plan_.TooClose = true;
                return;
            }
        }
    }

    const SpectrumTotals& Totals() const { return totals_; }

private:
    template <typename Report> void RunBlock(uint64_t block, const Report& report) {
        SeedBlock(random_, plan_.Seed, block);
        const uint64_t histories = HistoriesInBlock(plan_.Options.Histories, block);
        uint64_t run = 0;
        while (run < histories && !analyzer_.SourceTooClose && !plan_.Stop.load(std::memory_order_relaxed)) {
            const uint64_t stop = std::min(histories, run + HistoriesPerReport);
            uint64_t reached = 0;
            const uint64_t first = run;
            while (run < stop) {
                const HistoryEnd end = TrackHistory(analyzer_, random_);
                ++run;
                if (end == HistoryEnd::Counted || end == HistoryEnd::NothingDeposited) {
                    // A decay that gives no photon (12 % of the mixture's) has line energy 0:
                    // its path may cross the crystal, but nothing reached it.
                    reached += analyzer_.LineEnergy > 0.0 ? 1 : 0;
                } else if (end == HistoryEnd::SourceTooClose) {
                    break;
                }
            }
            totals_.ReachedCrystal += reached;
            plan_.Done.fetch_add(run - first, std::memory_order_relaxed);
            report();
        }
        totals_.Histories += run;
        for (std::size_t c = 0; c < analyzer_.Spectrum.size(); ++c) {
            totals_.Counts[c] += static_cast<uint64_t>(analyzer_.Spectrum[c]);
            analyzer_.Spectrum[c] = 0;
        }
        totals_.SourceTooClose = analyzer_.SourceTooClose;
    }

    RunPlan& plan_;
    RandomGenerator random_{};
    BatchAnalyzer analyzer_;
    SpectrumTotals totals_;
};

void AddTotals(SpectrumTotals& into, const SpectrumTotals& from) {
    for (std::size_t c = 0; c < into.Counts.size(); ++c) {
        into.Counts[c] += from.Counts[c];
        for (std::size_t o = 0; o < into.OriginCounts.size(); ++o) {
            into.OriginCounts[o][c] += from.OriginCounts[o][c];
        }
    }
    into.Histories += from.Histories;
    into.ReachedCrystal += from.ReachedCrystal;
    into.SourceTooClose = into.SourceTooClose || from.SourceTooClose;
}

std::jthread StartPlainWorker(std::function<void()> work) {
    return std::jthread(std::move(work));
}

WorkerStarter StartWorker = StartPlainWorker;

unsigned ThreadsFor(const SpectrumOptions& options, uint64_t shardBlocks) {
    unsigned threads = options.Threads;
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    // A thread without a block of its own would only cost its start.
    return static_cast<unsigned>(std::clamp<uint64_t>(shardBlocks, 1, threads));
}

} // namespace

void SetWorkerStarter(WorkerStarter starter) {
    StartWorker = starter != nullptr ? starter : StartPlainWorker;
}

uint64_t BlockCount(uint64_t histories) {
    return histories / HistoriesPerBlock + (histories % HistoriesPerBlock != 0 ? 1 : 0);
}

uint64_t HistoriesInBlock(uint64_t histories, uint64_t block) {
    const uint64_t first = block * HistoriesPerBlock;
    return first >= histories ? 0 : std::min(HistoriesPerBlock, histories - first);
}

uint64_t BlocksInShard(uint64_t histories, uint64_t index, uint64_t count) {
    const uint64_t blocks = BlockCount(histories);
    return index > blocks ? 0 : (blocks - index) / count + 1;
}

uint64_t HistoriesInShard(uint64_t histories, uint64_t index, uint64_t count) {
    const uint64_t shardBlocks = BlocksInShard(histories, index, count);
    if (shardBlocks == 0) {
        return 0;
    }
    // Every block of the share is full but perhaps the run's last one.
    const uint64_t last = (index - 1) + (shardBlocks - 1) * count;
    return (shardBlocks - 1) * HistoriesPerBlock + HistoriesInBlock(histories, last);
}

namespace {

// The sum of floor(j / n) over j = 0 to x.
Wide FloorSum(uint64_t x, uint64_t n) {
    const Wide q = x / n;
    const Wide r = x % n;
    return n * q * (q - (q > 0 ? 1 : 0)) / 2 + q * (r + 1);
}

} // namespace

uint64_t HistoriesInShares(uint64_t histories, uint64_t first, uint64_t last, uint64_t count) {
    const uint64_t blocks = BlockCount(histories);
    if (first > blocks) {
        return 0;
    }
    last = std::min(last, blocks);
    // Share i holds (blocks - i) / count + 1 blocks: j = blocks - i runs from blocks - last to
    // blocks - first.
    const uint64_t low = blocks - last;
    const uint64_t high = blocks - first;
    const Wide shareBlocks =
        FloorSum(high, count) - (low > 0 ? FloorSum(low - 1, count) : 0) + (last - first + 1);
    Wide total = shareBlocks * HistoriesPerBlock;
    // The run's last block may be short; it belongs to share (blocks - 1) mod count + 1.
    const uint64_t lastBlockShare = (blocks - 1) % count + 1;
    if (lastBlockShare >= first && lastBlockShare <= last) {
        total -= HistoriesPerBlock - HistoriesInBlock(histories, blocks - 1);
    }
    return static_cast<uint64_t>(total);
}

uint64_t HistoriesPerPassOf(SpectrumSource source) {
    EngineStartup();
    EnableSources(source);
    return static_cast<uint64_t>(TotalActivity) + 1;
}

SpectrumTotals RunSpectrum(const SpectrumOptions& options, const SpectrumProgress& progress) {
    const uint64_t historiesPerPass = HistoriesPerPassOf(options.Source); // starts the engine

    RunPlan plan{options, options.Seed ? *options.Seed : ClockSeed(),
                 BlocksInShard(options.Histories, options.ShardIndex, options.ShardCount)};
    const unsigned threads = ThreadsFor(options, plan.ShardBlocks);
    // Each runner holds a spectrum and its totals: memory grows by thread, never by block.
    std::vector<std::unique_ptr<BlockRunner>> runners;
    for (unsigned t = 0; t < threads; ++t) {
        runners.push_back(std::make_unique<BlockRunner>(plan));
    }

    if (threads == 1) {
        runners[0]->RunBlocks([&] {
            if (progress) {
                progress(plan.Done.load(std::memory_order_relaxed));
            }
        });
    } else {
        std::mutex mutex;
        std::condition_variable finishedOne;
        unsigned finished = 0;
        std::vector<std::jthread> workers;
        workers.reserve(threads); // push_back cannot throw after a thread has started
        try {
            for (unsigned t = 0; t < threads; ++t) {
                workers.push_back(StartWorker([&, runner = runners[t].get()] {
                    runner->RunBlocks([] {});
                    const std::lock_guard lock(mutex);
                    ++finished;
                    finishedOne.notify_one();
                }));
            }
        } catch (...) {
            // The threads already started stop after their current report's worth of histories,
            // and the jthreads join them as the exception leaves; without the flag they would
            // run the whole share first.
            plan.Stop = true;
            throw;
        }
        std::unique_lock lock(mutex);
        while (finished < threads) {
            finishedOne.wait_for(lock, std::chrono::milliseconds(100));
            if (progress) {
                lock.unlock();
                progress(plan.Done.load(std::memory_order_relaxed));
                lock.lock();
            }
        }
    }

    SpectrumTotals totals;
    totals.ByOrigin = options.ByOrigin;
    totals.Seed = plan.Seed;
    totals.Threads = threads;
    totals.HistoriesPerPass = historiesPerPass;
    for (const std::unique_ptr<BlockRunner>& runner : runners) {
        AddTotals(totals, runner->Totals());
    }
    totals.Recorded = std::accumulate(totals.Counts.begin(), totals.Counts.end(), uint64_t{0});
    if (progress) {
        progress(totals.Histories);
    }
    return totals;
}

std::string FormatSpectrum(const SpectrumTotals& totals) {
    SpectrumTable table;
    table.ColumnNames.push_back("counts");
    table.Columns.emplace_back(totals.Counts.begin(), totals.Counts.end());
    if (totals.ByOrigin) {
        for (std::size_t o = 0; o < totals.OriginCounts.size(); ++o) {
            table.ColumnNames.emplace_back(OriginColumnNames[o]);
            table.Columns.emplace_back(totals.OriginCounts[o].begin(), totals.OriginCounts[o].end());
        }
    }
    return FormatSpectrumCsv(table);
}
