#pragma once
// ANSI N42.42 documents: of 2012 (RadInstrumentData, its RadMeasurements each with Spectrum
// elements of ChannelData) and of 2006 (N42InstrumentData, its Measurements holding Spectrum
// elements at any depth).
#include <QByteArray>

#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumfile/XmlWalk.h"

inline const QString N42Namespace2012 = QStringLiteral("http://physics.nist.gov/N42/2011/N42");
inline const QString N42Namespace2006 =
    QStringLiteral("http://physics.nist.gov/Divisions/Div846/Gp4/ANSIN4242/2005/ANSIN4242");

// Values are read only at their known place, and only from elements of the document's N42
// namespace (or of none, where the root has none); elements of other namespaces (extensions,
// declared or not) and unknown elements are read past with everything inside them. Of several
// measurements the only one or the first of class Foreground is taken, of several spectra in it
// the first, and LoadedSpectrum::Taken says which. Refused: a DTD or entity, broken XML (with the
// parser's line), a root of another name or namespace, a duplicated section, several measurements
// none of which is a foreground, an unknown compression, times that are not durations.
bool ReadN42(const QByteArray& text, LoadedSpectrum& spectrum, SpectrumFileMessage* why);

// The document of 2006, its walk at the root (ReadN42 has read the prolog); `ns` is the root's.
bool ReadN42Of2006(XmlWalk& walk, const QString& ns, LoadedSpectrum& spectrum, SpectrumFileMessage* why);
