#pragma once
// The values both N42 readers (2012 and 2006) take from their elements' text: durations,
// channel data and start times.
#include <QString>
#include <cstdint>
#include <vector>

#include "spectrumfile/SpectrumFileReader.h"

// xsd:duration in seconds: "PT12.34S", "PT1H2M3.5S", "P1DT2H" (a day is 86400 s); years and
// months have no fixed length and are refused. A plain number of seconds ("300", as some 2006
// files write it) is taken too. `element` names the element in messages; `live` says which time
// it is for the reasons of negative and infinite times.
bool DurationSeconds(const QString& raw, const QString& element, bool live, double& seconds,
                     SpectrumFileMessage* why);

// The counts of ChannelData, uncompressed or with its runs of zeros counted ("0 5" for five empty
// channels). The channels are counted before anything is allocated, so a hostile run length
// costs nothing. Counts may be written as decimals ("12.000000"); those that are not whole come
// in FractionalCounts with a note.
bool DecodeChannels(const QString& text, bool countedZeroes, LoadedSpectrum& spectrum,
                    SpectrumFileMessage* why);

// The start time into `spectrum`: an xsd:dateTime, else any form ParseStartTime takes, else
// nothing and a note that it was dropped.
void TakeStartTime(const QString& text, LoadedSpectrum& spectrum);

// "\"M2\"", or "(no id)" for an element that has none.
QString QuotedId(const QString& id);
