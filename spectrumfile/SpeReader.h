#pragma once
// IAEA SPE files: sections that begin with a line holding their tag ("$DATA:"), their values on
// the lines after it, as MAESTRO, GammaVision, the digiBASE's programs, Kromek's and InterSpec
// write them.
#include <string_view>

#include "spectrumfile/SpectrumFileReader.h"

// Reads $SPEC_ID, $SPEC_REM, $DATE_MEA, $MEAS_TIM and $DATA into `spectrum`; every other section
// ($MCA_CAL, $ENER_FIT, $ROI, $PRESETS, a maker's own, ...) is read past. Lines may end in CR LF,
// LF or CR alone; the text of $SPEC_ID, $SPEC_REM and $DATE_MEA may stand on the tag's own line.
// A start in no known form is dropped with a note. False with the reason for a file that lacks
// $DATA, repeats a section read here, or holds a count or a time that does not parse.
bool ReadSpe(std::string_view text, LoadedSpectrum& spectrum, SpectrumFileMessage* why);
