#pragma once
// ANSI N42.42-2012 documents: RadInstrumentData in the N42 namespace, its RadMeasurement with
// one Spectrum of ChannelData.
#include <QByteArray>
#include <QString>

#include "spectrumfile/SpectrumFileReader.h"

// Values are read only at their known place; elements of other namespaces (extensions) and
// unknown elements are read past with everything inside them. Refused: a DTD or entity, broken
// XML (with the parser's line), a foreign or prefixed root, a duplicated section, several
// measurements none of which is a foreground, several spectra in the measurement taken, an
// unknown compression.
bool ReadN42(const QByteArray& text, LoadedSpectrum& spectrum, QString* reason);
