// Saving a picture onto real file systems that fail: a full disk and a read-only one.
// Each is a small tmpfs mounted over the pictures folder, so the faults reach the writer exactly
// as the kernel reports them. Mounting needs the privilege to do so; without it the cases skip.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef _WIN32
#include <sys/mount.h> // Linux only: Windows cannot mount a tmpfs over a folder
#endif

#include <cerrno>
#include <cstring>
#include <memory>

#include "analyzer/PictureExport.h"
#include "localization/Language.h"
#include "platform/DesignLook.h"
#include "tests/picture/FreshProgramFolder.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

QString SystemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// Fills the file system holding folder until it has no room left.
void FillUp(const QString& folder) {
    QFile filler(folder + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

} // namespace

class PictureFileSystemFaultTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<FreshProgramFolder> Run;
    bool Mounted = false;

    QString Pictures() const { return Run->Pictures(); }

    // Mounts a tmpfs of the given size over the pictures folder: empty once mounted, else why
    // not, for the test to skip with. (A skip inside this helper would end only the helper, and
    // the test would go on to fill the real disk.)
    QString MountSmallDisk(const char* options) {
        if (!QDir().mkpath(Pictures()))
            return QStringLiteral("cannot make the pictures folder");
#ifdef _WIN32
        (void)options;
        return QStringLiteral("Windows cannot mount a small full or read-only tmpfs over a folder");
#else
        const QByteArray target = QFile::encodeName(Pictures());
        if (::mount("velorin-test", target.constData(), "tmpfs", 0, options) != 0)
            return "cannot mount a test file system here: " + SystemReason(errno);
        Mounted = true;
        return {};
#endif
    }
#ifndef _WIN32
    void Remount(unsigned long flags) {
        const QByteArray target = QFile::encodeName(Pictures());
        QVERIFY2(::mount("velorin-test", target.constData(), "tmpfs", MS_REMOUNT | flags, nullptr) == 0,
                 qPrintable(SystemReason(errno)));
    }
#else
    static constexpr unsigned long MS_RDONLY = 1; // never mounted: MountSmallDisk skips first
    void Remount(unsigned long) {}
#endif
    QStringList PictureFiles() const {
        return QDir(Pictures()).entryList({"*.jpg", ".*"}, QDir::Files | QDir::Hidden);
    }
    // The error box alone, naming the file and the system's reason; no confirmation.
    void ExpectOneError(int errorNumber, const QString& fileName) {
        QCOMPARE(Run->Prompts.Asked().size(), size_t(1));
        const ScriptedPrompt::Question& error = Run->Prompts.Asked()[0];
        QCOMPARE(error.Icon, PromptIcon::Error);
        QVERIFY2(error.Text.contains(SystemReason(errorNumber)), qPrintable(error.Text));
        QVERIFY2(error.Text.contains(fileName), qPrintable(error.Text));
    }

private slots:
    void init() {
        Run = std::make_unique<FreshProgramFolder>();
        QVERIFY(Run->IsValid());
    }
    void cleanup() {
#ifndef _WIN32
        if (Mounted)
            ::umount2(QFile::encodeName(Pictures()).constData(), MNT_DETACH);
#endif
        Mounted = false;
        Run.reset();
    }

    void fullDisk() {
        if (const QString whyNot = MountSmallDisk("size=64k"); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        FillUp(Pictures());
        QWidget window;
        window.setFixedSize(656, 405);
        SetBackground(&window, DesignColor::Teal);

        SaveWindowPicture(&window);
        ExpectOneError(ENOSPC, "1.jpg");
        QCOMPARE(PictureCounter, 1);             // the number stays used
        QCOMPARE(PictureFiles(), QStringList{}); // nothing half-written, under any name

        // Room again: the next save works and takes the next number.
        QVERIFY(QFile::remove(Pictures() + "/filler"));
        SaveWindowPicture(&window);
        QCOMPARE(PictureFiles(), QStringList{"2.jpg"});
        QCOMPARE(Run->Prompts.Asked().back().Text, QStringLiteral("2.jpg has been saved"));
    }

    void readOnlyDisk() {
        if (const QString whyNot = MountSmallDisk("size=1m"); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
        Remount(MS_RDONLY);
        QWidget window;
        window.setFixedSize(656, 405);
        SetBackground(&window, DesignColor::MoneyGreen);

        SaveWindowPicture(&window);
        ExpectOneError(EROFS, "1.jpg");
        QCOMPARE(PictureFiles(), QStringList{});

        Remount(0);
        SaveWindowPicture(&window);
        QCOMPARE(PictureFiles(), QStringList{"2.jpg"});
    }
};

QTEST_MAIN(PictureFileSystemFaultTest)
#include "PictureFileSystemFaultTest.moc"
