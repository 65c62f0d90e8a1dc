#pragma once
// velorin-spectrum --sum: adds spectra the tool wrote, all in one of its formats (the
// channel,counts table with or without the columns by origin, or a CSV, N42 or SPE spectrum
// file), into one total in that same format.
#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "platform/spectrumfile/SpectrumRecord.h"

struct SpectrumSumResult {
    std::optional<QByteArray> Text; // the total; nothing after a refusal
    std::string Error;              // one line naming the file and the problem
    uint64_t Counts = 0;            // the total of the counts column
};

// Files that cannot be read, are in no format of the tool, are in another format than the first
// file, or do not add up (other channels or columns, a total beyond 64 bits) are refused. The
// times of N42 and SPE files are added; `stamp` identifies a written N42 document.
SpectrumSumResult SumSpectrumFiles(const std::vector<std::string>& paths, const SpectrumFileStamp& stamp);

// Adds `other` into `total`: the counts and the live and real times. The total keeps the earlier
// start and its own title, remarks and detector. False, with `total` unchanged, when a channel's
// total would pass 64 bits.
bool AddSpectrumRecord(SpectrumRecord& total, const SpectrumRecord& other, QString* reason);
