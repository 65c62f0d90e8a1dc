#include "analyzer/PictureComment.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

#include "analyzer/AnalyzerModel.h"
#include "analyzer/SpectrumExport.h"
#include "localization/Language.h"
#include "statistics/CountingStatistics.h"

QString AnalyzerPictureComment(const AnalyzerModel& analyzer, std::chrono::steady_clock::time_point now) {
    // The remarks of a saved spectrum name the detector with its distance, the source and the
    // preset, in the same words.
    const SpectrumRecord record = AnalyzerSpectrumRecord(analyzer, now, QDateTime::currentDateTime());
    QStringList lines = record.Remarks;
    // QString::asprintf formats in the C locale: "." as separator.
    lines << LangStr(TextId::TimesRemark)
                 .arg(QString::asprintf("%.2f", record.LiveSeconds),
                      QString::asprintf("%.2f", record.RealSeconds));

    std::optional<RegionBounds> region;
    if (analyzer.RegionValid)
        region = RegionBounds{analyzer.RegionLow, analyzer.RegionHigh};
    const SpectrumStatistics statistics =
        ComputeCountingStatistics(analyzer.Spectrum, region, record.LiveSeconds, record.RealSeconds);
    if (statistics.Region)
        lines << LangStr(TextId::RegionRemark)
                     .arg(analyzer.RegionLow)
                     .arg(analyzer.RegionHigh)
                     .arg(FormatWithUncertainty(statistics.Region->Net, statistics.Region->NetSigma));
    else
        lines << LangStr(TextId::NoRegionRemark);
    return lines.join(u'\n');
}
