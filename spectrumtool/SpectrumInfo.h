#pragma once
// velorin-spectrum --info: what the one spectrum-file reader takes from each file, one CSV row per
// file, for teachers checking the files of a USB stick and as the reader's test surface.
#include <string>
#include <vector>

#include "spectrumfile/SpectrumFileReader.h"

// The header row, exactly: file,format,channels,total_counts,live_time_s,real_time_s,start,
// measurement,note.
std::string SpectrumInfoHeader();

// One row: the file as given; the layout's key (n42-2012, n42-2006, spe, chn, spc, cnf, csv,
// table); the channels; the total of the counts (exact for whole counts, to six decimals
// otherwise); the live and real seconds (empty where the file has none); the start (ISO 8601,
// with its offset where the file gives one); the measurement taken where the file offered several
// ("M2 (2 of 3)"); and the notes of what was read past or dropped, in English, joined by "; ".
// Fields are quoted where they hold a comma, a quote or a line end.
std::string SpectrumInfoRow(const std::string& file, const LoadedSpectrum& spectrum);

struct SpectrumInfoResult {
    std::string Table;               // the header and a row per file taken
    std::vector<std::string> Errors; // one line per file refused: "'a.chn': ..."
};

// Reads every file (fractional counts taken, as Compare takes them) and describes each.
SpectrumInfoResult DescribeSpectrumFiles(const std::vector<std::string>& paths);
