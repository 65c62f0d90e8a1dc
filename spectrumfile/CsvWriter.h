#pragma once
// A plain table: the header "channel,counts" and one "c,n" row for each channel 0 to 4095,
// nothing else, so that spreadsheets and pandas.read_csv load it as it is. Counts only: the
// times have no place in such a table.
#include <QByteArray>

#include "spectrumfile/SpectrumRecord.h"

QByteArray WriteCsv(const SpectrumRecord& record);
