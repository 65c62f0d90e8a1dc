#pragma once
// The IAEA SPE text format with CR LF line ends, without any calibration section.
#include <QByteArray>

#include "spectrumfile/SpectrumRecord.h"

// The whole file in UTF-8 (plain ASCII unless a remark has accented letters).
QByteArray WriteSpe(const SpectrumRecord& record);
