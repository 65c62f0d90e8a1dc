// velorin-spectrum --analyze: each row holds the statistics tab's figures, read back to the last
// bit, with empty fields where the tab shows "—"; files the analyzer would not open are refused.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <charconv>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "spectrumtool/SpectrumAnalysis.h"
#include "statistics/CountingStatistics.h"
#include "statistics/PeakFit.h"

namespace {

// A row's fields, with CSV's quoting undone.
std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields{""};
    bool quoted = false;
    for (size_t k = 0; k < row.size(); ++k) {
        const char ch = row[k];
        if (quoted && ch == '"' && k + 1 < row.size() && row[k + 1] == '"') {
            fields.back() += '"';
            ++k;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

double Read(const std::string& field) {
    double value = NAN;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << "'" << field << "'";
    return value;
}

// The header's columns by name.
size_t Column(const char* name) {
    const std::vector<std::string> header = Fields(AnalysisHeader);
    return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
}

// A peak of 600 counts (s = 4) at 1000.3 on 20 a channel, in whole counts.
SpectrumCounters PeakOnALine() {
    SpectrumCounters spectrum{};
    for (int32_t i = 950; i <= 1050; ++i) {
        const double d = i - 1000.3;
        spectrum[static_cast<size_t>(i)] = static_cast<int32_t>(
            std::lround(20.0 + 600.0 / (4.0 * std::sqrt(2.0 * M_PI)) * std::exp(-d * d / 32.0)));
    }
    return spectrum;
}

TEST(SpectrumAnalysis, TheHeaderHasTheNineteenColumnsInOrder) {
    EXPECT_STREQ(AnalysisHeader,
                 "file,gross,background,net,net_sigma,net_rate,net_rate_sigma,centroid,centroid_sigma,fit,"
                 "fit_centroid,fit_centroid_sigma,fit_fwhm,fit_fwhm_sigma,fit_area,fit_area_sigma,fit_chi2,"
                 "fit_ndf,fit_reason");
    EXPECT_EQ(Fields(AnalysisHeader).size(), 19u);
}

TEST(SpectrumAnalysis, APeaksRowHoldsTheTabsFiguresToTheLastBit) {
    const SpectrumCounters spectrum = PeakOnALine();
    const std::vector<std::string> row = Fields(AnalysisRow("peak.n42", spectrum, 980, 1020, 2.5));
    ASSERT_EQ(row.size(), 19u);
    const RegionStatistics region =
        *ComputeCountingStatistics(spectrum, RegionBounds{980, 1020}, 2.5, 2.5).Region;
    const PeakFit fit = *FitPeak(spectrum, 980, 1020);
    EXPECT_EQ(row[Column("file")], "peak.n42");
    EXPECT_EQ(row[Column("gross")], std::to_string(region.Gross));
    EXPECT_EQ(Read(row[Column("background")]), region.Background);
    EXPECT_EQ(Read(row[Column("net")]), region.Net);
    EXPECT_EQ(Read(row[Column("net_sigma")]), region.NetSigma);
    EXPECT_EQ(Read(row[Column("net_rate")]), *region.NetRate);
    EXPECT_EQ(Read(row[Column("net_rate_sigma")]), *region.NetRateSigma);
    EXPECT_EQ(Read(row[Column("centroid")]), *region.Centroid);
    EXPECT_EQ(Read(row[Column("centroid_sigma")]), *region.CentroidSigma);
    EXPECT_EQ(row[Column("fit")], "1");
    EXPECT_EQ(Read(row[Column("fit_centroid")]), fit.Centroid);
    EXPECT_EQ(Read(row[Column("fit_centroid_sigma")]), fit.CentroidSigma);
    EXPECT_EQ(Read(row[Column("fit_fwhm")]), fit.Fwhm);
    EXPECT_EQ(Read(row[Column("fit_fwhm_sigma")]), fit.FwhmSigma);
    EXPECT_EQ(Read(row[Column("fit_area")]), fit.Area);
    EXPECT_EQ(Read(row[Column("fit_area_sigma")]), fit.AreaSigma);
    EXPECT_EQ(Read(row[Column("fit_chi2")]), fit.ChiSquare);
    EXPECT_EQ(row[Column("fit_ndf")], "36");
    EXPECT_EQ(row[Column("fit_reason")], "");
    // The figures themselves, worked by hand: the ends are 20 each, the trapezoid 20 x 40, and
    // N holds the peak and one channel of the line (the trapezoid spans R - L, the channels
    // R - L + 1), less the rounding to whole counts.
    EXPECT_EQ(row[Column("background")], "800");
    EXPECT_NEAR(Read(row[Column("net")]), 620.0, 3.0);
    EXPECT_NEAR(fit.Centroid, 1000.3, 3.0 * fit.CentroidSigma);
}

TEST(SpectrumAnalysis, WhatTheTabShowsAsADashIsAnEmptyField) {
    SpectrumCounters flat{};
    for (int32_t i = 95; i <= 165; ++i)
        flat[static_cast<size_t>(i)] = 7;
    // No live time: no rates; nothing above the line: no centroid; no peak: no fit, and why.
    const std::vector<std::string> row = Fields(AnalysisRow("flat.csv", flat, 100, 160, 0.0));
    ASSERT_EQ(row.size(), 19u);
    EXPECT_EQ(row[Column("gross")], "427");
    EXPECT_EQ(row[Column("background")], "420");
    EXPECT_EQ(row[Column("net")], "7");
    for (const char* empty :
         {"net_rate", "net_rate_sigma", "centroid", "centroid_sigma", "fit_centroid", "fit_centroid_sigma",
          "fit_fwhm", "fit_fwhm_sigma", "fit_area", "fit_area_sigma", "fit_chi2", "fit_ndf"})
        EXPECT_EQ(row[Column(empty)], "") << empty;
    EXPECT_EQ(row[Column("fit")], "0");
    EXPECT_EQ(row[Column("fit_reason")], "No significant peak in the region.");
    // Six channels: the reason for that.
    EXPECT_EQ(Fields(AnalysisRow("flat.csv", flat, 100, 105, 1.0))[Column("fit_reason")],
              "The region has fewer than 7 channels.");
}

TEST(SpectrumAnalysis, AFileNameWithACommaOrAQuoteIsQuoted) {
    const SpectrumCounters empty{};
    const std::string row = AnalysisRow("a,\"b\".csv", empty, 0, 10, 0.0);
    EXPECT_EQ(row.rfind("\"a,\"\"b\"\".csv\",", 0), 0u) << row;
    EXPECT_EQ(Fields(row)[0], "a,\"b\".csv");
    EXPECT_EQ(Fields(row).size(), 19u);
}

class AnalyzeFiles : public testing::Test {
protected:
    QTemporaryDir folder_;

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A one-column CSV of `channels` channels, all `count` but channel 5.
    std::string Spectrum(const std::string& name, int channels, const std::string& atFive) {
        std::string text = "Counts\n";
        for (int channel = 0; channel < channels; ++channel)
            text += (channel == 5 ? atFive : std::string("3")) + "\n";
        return Write(name, text);
    }
};

TEST_F(AnalyzeFiles, ReadsWhatTheAnalyzerWouldOpenAndRefusesTheRest) {
    ASSERT_TRUE(folder_.isValid());
    const std::string good = Spectrum("good.csv", 4096, "3");
    const AnalysisResult read = AnalyzeSpectrumFile(good, 0, 10);
    ASSERT_TRUE(read.Row) << read.Error;
    EXPECT_EQ(Fields(*read.Row)[Column("gross")], "33");
    EXPECT_EQ(Fields(*read.Row)[Column("net_rate")], ""); // a CSV file carries no live time

    const struct {
        std::string Path;
        const char* Mentions;
    } refused[] = {{Spectrum("short.csv", 1024, "3"), "holds 1024 channels"},
                   {Spectrum("full.csv", 4096, "2147483648"), "channel 5 holds 2147483648 counts"},
                   {folder_.path().toStdString(), "not a file"},
                   {folder_.filePath("missing.csv").toStdString(), "missing.csv"}};
    for (const auto& r : refused) {
        const AnalysisResult result = AnalyzeSpectrumFile(r.Path, 0, 10);
        EXPECT_FALSE(result.Row) << r.Path;
        EXPECT_NE(result.Error.find(r.Mentions), std::string::npos) << result.Error;
    }
}

} // namespace
