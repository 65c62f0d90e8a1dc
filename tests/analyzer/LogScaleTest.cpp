// The logarithmic count scale of the analyzer window: the pop-up menu's check item, the full
// scale in whole decades, the points at their decade heights, and the live picture of real
// acquisition passes against the full redraw of the same spectrum, on both scales.
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "analyzer/FitCurve.h"
#include "analyzer/ImageBox.h"
#include "analyzer/UpDownStepper.h"
#include "platform/DesignLook.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/support/PictureDifference.h"

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

void FixFullScale(TForm2& form, int fullScale) {
    form.Edit1->setText(QString::number(fullScale));
    form.Edit1Exit(); // unchecks the automatic full scale
}

void SwitchLogScale(TForm2& form, bool on) {
    if (form.LogarithmicScaleItem->isChecked() != on)
        form.LogarithmicScaleItem->trigger(); // as the menu does: the check flips, the handler runs
}

int PixelsOfColour(const QImage& image, const QRect& area, QRgb colour) {
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += image.pixel(x, y) == colour ? 1 : 0;
    return found;
}

// Pixels that differ where `covering` shows neither of `overlays` (lines drawn over the points).
int DifferingPixelsOutside(const QImage& a, const QImage& b, const QImage& covering,
                           std::initializer_list<QRgb> overlays) {
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb cover = covering.pixel(x, y);
            const bool covered = std::find(overlays.begin(), overlays.end(), cover) != overlays.end();
            differing += !covered && a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    return differing;
}

// A comparison spectrum of `channels` channels: a falling background with a peak a quarter of the
// way along, high enough to show on either scale.
std::vector<uint64_t> PeakOnASlope(int channels) {
    std::vector<uint64_t> counts(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        const double x = static_cast<double>(c) / channels;
        const double peak = 4000.0 * std::exp(-0.5 * std::pow((x - 0.25) / 0.01, 2.0));
        counts[static_cast<size_t>(c)] = static_cast<uint64_t>(300.0 * (1.0 - x) + peak);
    }
    return counts;
}

// Cs-137 with the crystal's front face 1.5 cm from the source: 3001 histories a pass.
void PlaceCs137Close(TForm2& form) {
    PlaceSource(Cs137Source);
    form.Model().Geometry.CentreZ = 1.5 + form.Model().Geometry.HalfLength;
}

} // namespace

class LogScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }
    void cleanup() {
        PlaceSource(-1);
        AcquisitionRunning = false;
    }

    void checkItemAfterTheMenuItemsOffAtStartUp() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        const QList<QAction*> items = form.PopupMenu1->actions();
        QCOMPARE(items.first(), form.Kpmentse1);
        QCOMPARE(items.at(2), form.LogarithmicScaleItem); // after the two saving items
        QVERIFY(form.LogarithmicScaleItem->isCheckable());
        QVERIFY(!form.LogarithmicScaleItem->isChecked());
        QVERIFY(!form.Model().LogScale);
        QCOMPARE(form.LogarithmicScaleItem->text(), QStringLiteral("Logarithmic scale"));
    }

    void fullScaleInWholeDecades() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        FixFullScale(form, 300);
        QCOMPARE(form.Model().FullScale, 300);
        // Switching rounds the linear full scale up to a power of ten; the top label shows it.
        SwitchLogScale(form, true);
        QVERIFY(form.Model().LogScale);
        QCOMPARE(form.Model().FullScale, 1000);
        QCOMPARE(form.Edit1->text(), QStringLiteral("      1000"));
        // Typed: rounded up, and a power of ten stays.
        FixFullScale(form, 20000);
        QCOMPARE(form.Model().FullScale, 100000);
        FixFullScale(form, 10);
        QCOMPARE(form.Model().FullScale, 10);
        // The stepper goes by decades.
        form.UpDown1->NextButton->click();
        QCOMPARE(form.Model().FullScale, 100);
        form.UpDown1->NextButton->click();
        QCOMPARE(form.Model().FullScale, 1000);
        form.UpDown1->PreviousButton->click();
        QCOMPARE(form.Model().FullScale, 100);
        // Automatic: the smallest power of ten above the largest count.
        form.Model().Spectrum[500] = 150;
        form.CheckBox1->setChecked(true);
        form.RefreshPlot();
        QCOMPARE(form.Model().FullScale, 1000);
        form.Model().Spectrum[500] = 1000;
        form.RefreshPlot();
        QCOMPARE(form.Model().FullScale, 10000);
        // Back on the linear scale the automatic 1-2-5 series returns.
        SwitchLogScale(form, false);
        QVERIFY(!form.Model().LogScale);
        QCOMPARE(form.Model().FullScale, 2000);
    }

    void pointsAtTheirDecadeHeights() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        FixFullScale(form, 1000);           // three decades over 290 pixels
        form.Model().Spectrum[1000] = 10;   // column 110, 96 pixels up: row 193
        form.Model().Spectrum[2000] = 1;    // column 221, on the bottom row like an empty channel
        form.Model().Spectrum[3000] = 1000; // the full scale itself: above the picture
        SwitchLogScale(form, true);
        const QImage& plot = form.Model().PlotBitmap;
        for (const QPoint& pixel : {QPoint(110, 193), QPoint(111, 193), QPoint(110, 192), QPoint(111, 192)})
            QCOMPARE(plot.pixel(pixel), White);
        QCOMPARE(plot.pixel(221, 288), White);
        QCOMPARE(plot.pixel(221, 287), Black);
        for (int y = 0; y < 288; ++y)
            QCOMPARE(plot.pixel(331, y), Black);
        // The next count of channel 1000 lies 4 pixels higher (log10(11) / 3 x 290 = 100.7); the
        // erase step clears the square at 10.
        form.Model().Spectrum[1000] = 11;
        form.Model().MarkChannel(1000);
        QCOMPARE(plot.pixel(110, 193), Black);
        QCOMPARE(plot.pixel(110, 189), White);
        // A tick left of the count axis at 10 and at 100: 310 - 96 and 310 - 193.
        const QImage& axes = form.Image1->Picture;
        QCOMPARE(axes.pixel(53, 310 - 96), White);
        QCOMPARE(axes.pixel(53, 310 - 193), White);
        QCOMPARE(axes.pixel(53, 310 - 150), Black);
    }

    void decadesLabelledInTheFullScaleFont() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        FixFullScale(form, 1000); // three decades: 1 at the axis' foot, 10 and 100 at the ticks
        SwitchLogScale(form, true);
        const QImage& axes = form.Image1->Picture;
        const QFontMetrics metrics(form.font());
        // Each label right-aligned 5 pixels left of the count axis (x 55) as the full scale is,
        // centred on its decade's height: 1 on the axis' foot (row 310), 10 and 100 at the ticks.
        const std::pair<QString, int> decades[] = {{"1", 310}, {"10", 310 - 96}, {"100", 310 - 193}};
        for (const auto& [text, y] : decades) {
            const QRect box(55 - 5 - metrics.horizontalAdvance(text), y - metrics.height() / 2,
                            metrics.horizontalAdvance(text), metrics.height());
            // The same text in the window's font, white on black, as the full-scale label is drawn.
            QImage expected(box.size(), QImage::Format_RGB32);
            expected.fill(Black);
            QPainter painter(&expected);
            painter.setFont(form.font());
            painter.setPen(White);
            painter.drawText(QRect(QPoint(0, 0), box.size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                             text);
            painter.end();
            QVERIFY2(PixelsOfColour(expected, expected.rect(), Black) < box.width() * box.height() - 3,
                     qPrintable(text));
            QCOMPARE(axes.copy(box).convertToFormat(QImage::Format_RGB32), expected);
        }
        // The linear scale keeps only the full scale at the top: nothing beside the axis below it.
        SwitchLogScale(form, false);
        const QRect besideTheAxis(0, 60, 54, 255);
        QCOMPARE(PixelsOfColour(form.Image1->Picture, besideTheAxis, Black),
                 besideTheAxis.width() * besideTheAxis.height());
    }

    void regionLinesReachThePointsOnTheLogScale() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        FixFullScale(form, 1000); // three decades over 290 pixels
        form.Edit3->setText(QStringLiteral("1024"));
        form.Edit3Exit();
        form.Edit2->setText(QStringLiteral("768"));
        form.Edit2Exit(); // 453 / 256 pixels a channel: channel 1005 in column 419
        form.Model().Spectrum[1000] = 10;
        form.Model().Spectrum[1005] = 100;
        form.Model().Spectrum[1010] = 10;
        SwitchLogScale(form, true);
        AcceptRegion(form, 1000, 1010);
        // The background line lies at 10 counts (row 289 - 96 = 193), the count at 100 (row
        // 289 - 193 = 96): the region's line joins them, as the points lie on this scale.
        const QImage& shown = form.Image3->Picture;
        const QRgb yellow = DesignColor::Yellow.rgb();
        QCOMPARE(PixelsOfColour(shown, QRect(419, 97, 1, 96), yellow), 96);
        QVERIFY(shown.pixel(419, 94) != yellow);
        QVERIFY(shown.pixel(419, 195) != yellow);
    }

    void savedPictureShowsTheFittedCurveOnBothScales() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        // A clear peak on a background: 50 counts plus 400 at channel 920, s = 8.
        for (int i = 860; i <= 980; ++i)
            form.Model().Spectrum[static_cast<size_t>(i)] = static_cast<int32_t>(
                std::lround(50.0 + 400.0 * std::exp(-(i - 920.0) * (i - 920.0) / 128.0)));
        form.Edit3->setText(QStringLiteral("1024"));
        form.Edit3Exit();
        form.Edit2->setText(QStringLiteral("768"));
        form.Edit2Exit();
        AcceptRegion(form, 880, 960);
        for (const bool logarithmic : {false, true}) {
            SwitchLogScale(form, logarithmic);
            // The picture file is the window as it paints itself (SaveWindowPicture grabs it).
            const QImage picture = form.grab(form.rect()).toImage().convertToFormat(QImage::Format_RGB32);
            const QRect plot(form.Image3->mapTo(&form, QPoint(0, 0)), form.Image3->size());
            QVERIFY2(PixelsOfColour(picture, plot, FitCurveColour.rgb()) > 20,
                     logarithmic ? "log" : "linear");
        }
        // A region too narrow to fit: no curve.
        AcceptRegion(form, 915, 918);
        const QImage narrow = form.grab(form.rect()).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(PixelsOfColour(narrow, narrow.rect(), FitCurveColour.rgb()), 0);
    }

    void livePictureEqualsTheFullRedraw_data() {
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<int>("fullScale"); // 0: automatic
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("comparison");      // channels of a comparison shown; 0: none
        QTest::addColumn<bool>("comparisonLive"); // the comparison has a live time
        QTest::newRow("linear, automatic") << false << 0 << 0 << 4096 << 0 << false;
        QTest::newRow("linear, below the counts") << false << 200 << 0 << 4096 << 0 << false;
        QTest::newRow("logarithmic, automatic") << true << 0 << 0 << 4096 << 0 << false;
        QTest::newRow("logarithmic, zoomed on the photopeak") << true << 0 << 768 << 1024 << 0 << false;
        QTest::newRow("linear, zoomed on the photopeak") << false << 5000 << 768 << 1024 << 0 << false;
        // The comparison is rescaled after every pass: by the growing live time, or to the
        // growing counts in the range.
        QTest::newRow("linear, a comparison by live time") << false << 0 << 0 << 4096 << 8192 << true;
        QTest::newRow("logarithmic, a comparison by counts") << true << 0 << 0 << 4096 << 1024 << false;
        QTest::newRow("linear, zoomed, a comparison by counts")
            << false << 0 << 768 << 1024 << 16384 << false;
    }

    void livePictureEqualsTheFullRedraw() {
        QFETCH(bool, logarithmic);
        QFETCH(int, fullScale);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, comparison);
        QFETCH(bool, comparisonLive);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        if (comparison > 0)
            ShowComparisonInWindow(form, PeakOnASlope(comparison),
                                   comparisonLive ? std::optional<double>(2.0) : std::nullopt,
                                   QStringLiteral("reference.n42"));
        SwitchLogScale(form, logarithmic);
        if (fullScale > 0)
            FixFullScale(form, fullScale);
        form.Edit3->setText(QString::number(high));
        form.Edit3Exit();
        form.Edit2->setText(QString::number(low));
        form.Edit2Exit();
        PlaceCs137Close(form);
        AcceptRegion(form, 880, 950); // the photopeak: its fitted curve lies over the points once counted
        SeedRandom(1216);
        // The automatic full scale changes now and then, and redraws all: the passes go on until
        // it settled, so that the picture compared is the live drawing's.
        QCOMPARE(RunPassesUntilTheFullScaleSettles(form), 40);
        QCOMPARE(form.Model().DisplayLow, low);
        QCOMPARE(form.Model().DisplayHigh, high);
        const QImage live = form.Model().PlotBitmap.copy();
        const QImage livePicture =
            form.Image3->Picture.copy(); // as the last pass drew it: points and comparison
        form.UpdateCursorAndRegion();    // the region's lines and the fitted curve over the live points
        const QImage liveShown = form.Image3->Picture.copy();
        form.Model().FullScale = 0; // what a change of range or scale does: the next refresh redraws all
        form.RefreshPlot();
        QCOMPARE(form.Model().LogScale, logarithmic);
        QCOMPARE(DifferingPixels(live, form.Model().PlotBitmap), 0);
        // The curve and the comparison are drawn over the shown picture, never into the points'
        // bitmap, and the shown pictures agree too.
        const QRgb curve = FitCurveColour.rgb();
        QVERIFY2(PixelsOfColour(liveShown, liveShown.rect(), curve) > 5, "the photopeak's fit is drawn");
        QCOMPARE(PixelsOfColour(live, live.rect(), curve), 0);
        QCOMPARE(PixelsOfColour(live, live.rect(), ComparisonColour.rgb()), 0);
        QCOMPARE(DifferingPixels(liveShown, form.Image3->Picture), 0);
        const int drawn =
            PixelsOfColour(form.Image3->Picture, form.Image3->Picture.rect(), ComparisonColour.rgb());
        if (comparison > 0)
            QVERIFY2(drawn > 200, qPrintable(QStringLiteral("%1 pixels of the comparison").arg(drawn)));
        else
            QCOMPARE(drawn, 0);
        // The comparison as the last pass drew it, rescaled to that pass's live time and counts,
        // is the one of the full redraw wherever the region's lines and the curve leave it visible.
        QCOMPARE(DifferingPixelsOutside(livePicture, form.Image3->Picture, form.Image3->Picture,
                                        {DesignColor::Yellow.rgb(), curve}),
                 0);
        QImage blank(live.size(), live.format());
        blank.fill(Black);
        const int lit = DifferingPixels(live, blank);
        QVERIFY2(lit > 400, qPrintable(QStringLiteral("%1 points' pixels").arg(lit))); // points to compare
    }
};

QTEST_MAIN(LogScaleTest)
#include "LogScaleTest.moc"
