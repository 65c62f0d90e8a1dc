#pragma once
// Spectra as comma-separated text: one column of counts, or two columns channel,counts, with or
// without a header row; and the batch tool's own table with its columns by origin.
#include <QByteArray>
#include <QString>

#include "spectrumfile/SpectrumFileReader.h"

// False with the reason for anything else: a channel column that is not 0, 1, 2, ... in order,
// rows of differing length, a field that is not a whole count, an empty row before the end.
bool ReadCsv(const QByteArray& text, LoadedSpectrum& spectrum, QString* reason);
