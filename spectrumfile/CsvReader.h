#pragma once
// Spectra as people have them in comma-separated (or semicolon-, tab- or blank-separated) text:
// counts alone; channel and counts; energy and counts (the energy read past, never taken for
// channels); channel, energy and counts; with or without a header, after comment lines of
// another program, with quoted fields, exponents (1.2E+03) and, where the separator is not a
// comma, decimal commas (a spreadsheet of a Hungarian locale). And the batch tool's own table
// with its columns by origin.
#include <string_view>

#include "spectrumfile/SpectrumFileReader.h"

// The text is UTF-8. False with the reason for anything else: a channel column that is not 0, 1,
// 2, ... (or 1, 2, 3, ...) in order, a first column that is neither channels nor rising energies,
// columns a spectrum has no place for, rows of differing length, a field that is not a count, an
// empty row before more rows.
bool ReadCsv(std::string_view text, LoadedSpectrum& spectrum, SpectrumFileMessage* why);
