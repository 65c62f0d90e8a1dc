// The comparison on the analyzer's picture as the user changes what it shows: a second file drawn
// in place of the first even at the same factor, the line following a change of full scale, a long
// file name in the legend giving way within its row, and the Open and Compare dialogs before the
// Spectra folder exists.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "analyzer/ImageBox.h"
#include "analyzer/UpDownStepper.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/analyzer/SpectraFolder.h"
#include "tests/support/FileDialogChoice.h"
#include "tests/support/ModalDialogGuard.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

// 4096 channels without a header or times: 30 counts in `peak` and its two neighbours.
QByteArray PeakAt(int peak) {
    QByteArray text;
    for (int c = 0; c < 4096; ++c)
        text += (std::abs(c - peak) <= 1 ? "30\n" : "0\n");
    return text;
}

} // namespace

class ComparisonRedrawTest : public QObject {
    Q_OBJECT

    ModalDialogGuard Guard;
    SpectraFolder Folder;

    QString Spectra() const { return Folder.Path(); }

    QString Written(const QString& name, const QByteArray& content) const {
        const QString path = Spectra() + u'/' + name;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() ? path : QString();
    }

    static void PrepareWindow(TForm2& form) {
        QVERIFY(ShowAndSetUp(form));
        GiveKnownSpectrum(form);
        form.RedrawAfterClear();
    }

    static void Compare(TForm2& form, const QString& path) {
        ChooseInFileDialog(path);
        form.CompareItem->trigger();
        QVERIFY(form.Model().Comparison.Shown());
    }

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }

    void init() { QVERIFY(Folder.Make()); }

    void cleanup() { Folder.Drop(); }

    // Two files of the same counts in other channels: the same factor, other lines. After the
    // second, the picture is the one a window that compared only the second shows.
    void aSecondComparisonDrawsItsOwnLine() {
        const QString first = Written("first.csv", PeakAt(500)), second = Written("second.csv", PeakAt(1500));
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        ScriptedPrompt prompt;
        TForm2 both, onlyFirst, onlySecond;
        PrepareWindow(both);
        PrepareWindow(onlyFirst);
        PrepareWindow(onlySecond);
        Compare(onlyFirst, first);
        Compare(onlySecond, second);
        Compare(both, first);
        const double firstFactor = both.Model().Comparison.Factor().Factor;
        Compare(both, second);
        QCOMPARE(both.Model().Comparison.Factor().Factor, firstFactor);
        QVERIFY(onlyFirst.Image3->Picture != onlySecond.Image3->Picture);
        QVERIFY(both.Image3->Picture == onlySecond.Image3->Picture);
    }

    // A step of the full scale with a comparison shown draws its line on the new scale: the
    // picture is the one of a window whose full scale was stepped before comparing.
    void theComparisonFollowsTheFullScale() {
        const QString file = Written("peak.csv", PeakAt(800));
        QVERIFY(!file.isEmpty());
        ScriptedPrompt prompt;
        TForm2 comparedFirst, steppedFirst;
        PrepareWindow(comparedFirst);
        PrepareWindow(steppedFirst);
        Compare(comparedFirst, file);
        const QImage before = comparedFirst.Image3->Picture;
        comparedFirst.UpDown1->NextButton->click();
        steppedFirst.UpDown1->NextButton->click();
        Compare(steppedFirst, file);
        QVERIFY(comparedFirst.Image3->Picture != before);
        QVERIFY(comparedFirst.Image3->Picture == steppedFirst.Image3->Picture);
    }

    // A file name far longer than the legend's row gives way in its middle; the factor and how it
    // was found stay whole at the end, and the text fits the row.
    void aLongLegendFitsItsRow() {
        const QString name =
            QStringLiteral("school-bench-measurement-").repeated(6) + QStringLiteral("end.csv");
        const QString file = Written(name, PeakAt(800));
        QVERIFY(!file.isEmpty());
        ScriptedPrompt prompt;
        TForm2 form;
        PrepareWindow(form);
        Compare(form, file);
        const QLabel* legend = form.ComparisonLegend;
        const QString text = legend->text();
        QVERIFY2(QFontMetrics(legend->font()).horizontalAdvance(text) <= legend->width(), qPrintable(text));
        QVERIFY2(text.contains(u'\u2026') && text.startsWith("school-bench") &&
                     text.contains("end.csv  \u00D7 "),
                 qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("(equal counts)")));
    }

    // Before the first save there is no Spectra folder: Open and Compare start in the nearest
    // folder that exists, with an empty name box (not "Spectra" typed as a file name), and make
    // no folder by looking.
    void theDialogsBeforeTheSpectraFolderExists() {
        QVERIFY(QDir(Spectra()).removeRecursively());
        ScriptedPrompt prompt;
        TForm2 form;
        PrepareWindow(form);
        for (QAction* item : {form.OpenSpectrumItem, form.CompareItem}) {
            QString folder, typed = QStringLiteral("(no name box)");
            WhenModal([&](QDialog* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                folder = dialog->directory().absolutePath();
                if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    typed = nameBox->text();
                dialog->reject();
            });
            item->trigger();
            QCOMPARE(folder, QDir(Folder.ProgramFolder()).absolutePath());
            QCOMPARE(typed, QString());
        }
        QVERIFY(!QFileInfo::exists(Spectra()));
        QCOMPARE(prompt.Asked().size(), size_t{0});
    }
};

QTEST_MAIN(ComparisonRedrawTest)
#include "ComparisonRedrawTest.moc"
