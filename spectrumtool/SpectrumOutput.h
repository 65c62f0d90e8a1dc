#pragma once
// What velorin-spectrum writes: today's table, or one of the analyzer's spectrum files.
#include <QByteArray>
#include <QDateTime>

#include "spectrumfile/SpectrumRecord.h"
#include "spectrumtool/RunDescription.h"
#include "spectrumtool/SpectrumOptions.h"
#include "spectrumtool/SpectrumRun.h"

// A batch run as a spectrum file holds it: channels 0 to 4095, the live time that the histories
// amount to, (histories / (TotalActivity + 1)) passes of 20 ms, given as the real time too (the
// run has no wall clock of the simulated analyzer), `started` as the start, the set-up in the
// analyzer's English remarks, and the run's set-up, seed and shares (RunRemarks).
SpectrumRecord BatchSpectrumRecord(const SpectrumOptions& options, const SpectrumTotals& totals,
                                   const QDateTime& started);
// The same for the shares `run` describes (the run's histories and their counts), as --sum
// writes their total; historiesPerPass is TotalActivity + 1 of the run's sources.
SpectrumRecord BatchSpectrumRecord(const RunDescription& run, const ChannelTotals& counts,
                                   uint64_t historiesPerPass, const QDateTime& started);

// The bytes for options.Format: the table of 4097 channels, or the chosen file.
QByteArray SpectrumOutputText(const SpectrumOptions& options, const SpectrumTotals& totals,
                              const QDateTime& started, const SpectrumFileStamp& stamp);
