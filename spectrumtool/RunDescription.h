#pragma once
// What an N42 or SPE file of velorin-spectrum records of its run, in two remarks, so that --sum
// can tell whether files belong together:
//   "Run: velorin-spectrum --source co60 --detector scintillator --radius 3 --half-length 3
//    --distance 1.5 --histories 10000000 --seed 42"   (one line; the command of the whole run)
//   "Shares: 2 of 8, 1048576 histories"              (the shares the file holds, and their histories)
// A run of the realistic model begins its command with "--physics realistic"; the specified
// model, the default, goes unsaid. A whole run, or a sum of every share of one, is "Shares: 1 of 1"; a sum of
// some shares lists them: "Shares: 1, 3-5 of 8, ...".
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "spectrumtool/SpectrumOptions.h"

struct RunDescription {
    // Physics model, source, detector (resolution), radius, half-length, distance, the run's
    // histories and its seed (always set); the share fields are left at 1/1.
    SpectrumOptions SetUp;
    uint64_t ShareCount = 1;
    // The shares held, as ranges [first, last] of share numbers: ascending, neither overlapping
    // nor touching, within 1 to ShareCount.
    std::vector<std::pair<uint64_t, uint64_t>> Shares{{1, 1}};
    uint64_t Histories = 0; // the histories of these shares
};

// The description of a run or share with these options and this seed.
RunDescription DescribeRun(const SpectrumOptions& options, uint64_t seed, uint64_t histories);

// The two remarks, in this order.
QStringList RunRemarks(const RunDescription& run);

// The description in a file's remarks; nothing, with the reason, when they hold none or a broken one.
std::optional<RunDescription> ReadRunRemarks(const QStringList& remarks, std::string* reason);

// Nothing when a and b are the same run (set-up, histories, seed and share count); else which of
// these differs, as "--seed 43, not 42".
std::optional<std::string> SetUpDifference(const RunDescription& a, const RunDescription& b);

// "1, 3-5": the ranges of share numbers.
std::string ShareList(const std::vector<std::pair<uint64_t, uint64_t>>& shares);
