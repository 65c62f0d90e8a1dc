#pragma once
// IAEA SPE files: sections that begin with a line holding only their tag ("$DATA:"), their
// values on the lines after it.
#include <QByteArray>
#include <QString>

#include "spectrumfile/SpectrumFileReader.h"

// Reads $SPEC_ID, $SPEC_REM, $DATE_MEA, $MEAS_TIM and $DATA into `spectrum`; every other section
// ($MCA_CAL, $ENER_FIT, $ROI, $PRESETS, ...) is read past. False with the reason for a file that
// lacks $DATA, repeats a section read here, or holds a value that does not parse.
bool ReadSpe(const QByteArray& text, LoadedSpectrum& spectrum, QString* reason);
