#pragma once
// velorin-spectrum --sum: adds spectra the tool wrote, all in one of its formats (the
// channel,counts table with or without the columns by origin, or a CSV, N42 or SPE spectrum
// file), into one total.
//
// N42 and SPE files record their run (RunDescription): they must be shares of one run (the same
// set-up, histories, seed and number of shares), no share given twice. Their total is written as
// that run's shares are: the times from the histories, the earliest start, and every share of the
// run together is the whole run itself. CSV files and tables carry no set-up: only their channels
// and columns are checked.
#include <QByteArray>
#include <optional>
#include <string>
#include <vector>

#include "spectrumfile/SpectrumFormat.h"
#include "spectrumfile/SpectrumRecord.h"

struct SpectrumSumResult {
    std::optional<QByteArray> Text; // the total; nothing after a refusal
    std::string Error;              // one line naming the file and the problem
    std::string Counts;             // the total of the counts column in decimal, however large
    // For the summary: which shares of the run the total holds ("all 8 shares of the run", "shares
    // 1, 3 of 8; missing 2, 4-8"), or that CSV files carry no run record, so that their shares
    // could not be checked.
    std::string Shares;
};

// The total in `output` when given, else in the files' own format. Files that cannot be read, are
// in no format of the tool, are in another format than the first file, or do not add up (other
// channels or columns, a total beyond 64 bits, other runs, a share twice, an N42 file of several
// measurements, a file another program wrote) are refused, as is a CSV total asked for as N42 or SPE.
// N42 and SPE shares that leave some of their run's shares out are refused unless `partial`: then
// the total is written with a "Shares:" remark that names the shares it holds, which a later --sum
// of it and the rest takes. `stamp` identifies a written N42 document.
SpectrumSumResult SumSpectrumFiles(const std::vector<std::string>& paths, const SpectrumFileStamp& stamp,
                                   std::optional<SpectrumFormat> output = std::nullopt, bool partial = false);
