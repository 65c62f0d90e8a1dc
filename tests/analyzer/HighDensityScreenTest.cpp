// The plot on a screen of two device pixels per pixel: the axes and their labels, the region's
// lines and the fitted curve are drawn at the device pixels, the points are the design's squares
// at that scale, the live drawing still gives the full redraw's picture, and the saved picture
// keeps the design's size.
#include <QFile>
#include <QtTest>

#include "analyzer/FitCurve.h"
#include "analyzer/ImageBox.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/picture/FreshProgramFolder.h"
#include "tests/support/OffscreenScreen.h"
#include "tests/support/PictureDifference.h"

namespace {

constexpr int Ratio = 2;

// Device pixels whose aligned 2 x 2 block is not of one colour: none in a picture that was drawn
// at the design's pixels and scaled up.
int MixedBlocks(const QImage& picture, const QRect& logical) {
    int mixed = 0;
    for (int y = logical.top(); y <= logical.bottom(); ++y)
        for (int x = logical.left(); x <= logical.right(); ++x) {
            const QRgb corner = picture.pixel(Ratio * x, Ratio * y);
            if (picture.pixel(Ratio * x + 1, Ratio * y) != corner ||
                picture.pixel(Ratio * x, Ratio * y + 1) != corner ||
                picture.pixel(Ratio * x + 1, Ratio * y + 1) != corner)
                ++mixed;
        }
    return mixed;
}

} // namespace

class HighDensityScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        PrepareAnalyzerProcess();
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), qreal(Ratio));
    }

    void theAxesAndTheirLabelsAreDrawnAtTheDevicePixels() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        const QImage& axes = form.Image1->Picture;
        QCOMPARE(axes.devicePixelRatio(), qreal(Ratio));
        QCOMPARE(axes.size(), form.Image1->size() * Ratio);
        // The full-scale label "100" left of the count axis's top, its glyphs' edges finer than a
        // design pixel; the axis line itself is a whole design pixel wide.
        QVERIFY2(MixedBlocks(axes, QRect(0, 0, 55, 40)) > 10, "the label's text at the device pixels");
        QCOMPARE(MixedBlocks(axes, QRect(55, 100, 1, 150)), 0);
        QCOMPARE(axes.pixel(Ratio * 55, Ratio * 200), qRgb(255, 255, 255));
        QCOMPARE(axes.pixel(Ratio * 55 + 1, Ratio * 200), qRgb(255, 255, 255));
    }

    void thePointsAndTheRegionCoverWholeDesignPixels() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        for (int channel = 900; channel < 1000; ++channel)
            form.Model().Spectrum[static_cast<size_t>(channel)] = 10 + (channel % 7);
        form.RefreshPlot();
        form.UpdateCursorAndRegion();
        const QImage& bitmap = form.Model().PlotBitmap;
        const QImage& shown = form.Image3->Picture;
        QCOMPARE(shown.devicePixelRatio(), qreal(Ratio));
        QCOMPARE(shown.size(), bitmap.size() * Ratio);
        // Every device pixel is the design pixel it lies in: squares, not a blurred picture.
        for (int y = 0; y < shown.height(); y += 3)
            for (int x = 0; x < shown.width(); x += 3)
                QCOMPARE(shown.pixel(x, y), bitmap.pixel(x / Ratio, y / Ratio));

        AcceptRegion(form, 910, 980);
        const QImage& withRegion = form.Image3->Picture;
        const QRgb yellow = qRgb(255, 255, 0);
        const QRgb curve = FitCurveColour.rgb();
        int yellowPixels = 0;
        for (int y = 0; y < withRegion.height(); ++y)
            for (int x = 0; x < withRegion.width(); ++x) {
                if (withRegion.pixel(x, y) != yellow)
                    continue;
                ++yellowPixels;
                // The lines fill the channels' whole design pixels, as the points do; only the
                // fitted curve, a line at the device pixels, may lie over part of one.
                const int left = x - x % Ratio, top = y - y % Ratio;
                for (int dy = 0; dy < Ratio; ++dy)
                    for (int dx = 0; dx < Ratio; ++dx) {
                        const QRgb block = withRegion.pixel(left + dx, top + dy);
                        QVERIFY2(block == yellow || block == curve,
                                 qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    }
            }
        QVERIFY(yellowPixels > 100);
    }

    void livePictureEqualsTheFullRedraw() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        form.Model().Geometry.CentreZ = 1.5 + form.Model().Geometry.HalfLength;
        AcceptRegion(form, 880, 950);
        SeedRandom(1216);
        QCOMPARE(RunPassesUntilTheFullScaleSettles(form), 40);
        form.UpdateCursorAndRegion();
        const QImage liveShown = form.Image3->Picture.copy();
        QCOMPARE(liveShown.devicePixelRatio(), qreal(Ratio));
        form.Model().FullScale = 0; // the next refresh redraws all
        form.RefreshPlot();
        QCOMPARE(DifferingPixels(liveShown, form.Image3->Picture), 0);
    }

    void theSavedPictureKeepsTheDesignsSize() {
        FreshProgramFolder run;
        QVERIFY(run.IsValid());
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Kpmentse1->trigger();
        QFile file(run.Pictures() + "/1.jpg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QImage saved = QImage::fromData(file.readAll(), "JPG");
        QCOMPARE(saved.size(), QSize(656, 405));
    }
};

VELORIN_QTEST_MAIN_ON_SCREEN(HighDensityScreenTest, 1600, 1200, 2.0)
#include "HighDensityScreenTest.moc"
