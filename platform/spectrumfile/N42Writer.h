#pragma once
// ANSI N42.42-2012 XML: one instrument, one detector, one foreground measurement with one
// uncompressed, uncalibrated spectrum.
#include <QByteArray>

#include "platform/spectrumfile/SpectrumRecord.h"

// The whole document in UTF-8.
QByteArray WriteN42(const SpectrumRecord& record, const SpectrumFileStamp& stamp);
