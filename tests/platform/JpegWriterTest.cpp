// JPEG writing: the file decodes back with libjpeg as a baseline 24-bit JFIF of the picture's
// size and colours, and a failed write leaves no file, under its name or any other.
#include "platform/JpegWriter.h"
#include "tests/support/GTestQString.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

namespace {

struct DecodedJpeg {
    bool Ok = false;
    bool Progressive = true;
    bool Jfif = false;
    int Components = 0;
    J_COLOR_SPACE FileColourSpace = JCS_UNKNOWN;
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb; // Width * Height * 3

    QColor Pixel(int x, int y) const {
        const size_t at = (size_t(y) * size_t(Width) + size_t(x)) * 3;
        return QColor(Rgb[at], Rgb[at + 1], Rgb[at + 2]);
    }
};

struct DecodeErrors {
    jpeg_error_mgr Public;
    std::jmp_buf Return;
};

void OnDecodeError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<DecodeErrors*>(info->err)->Return, 1);
}

// Decodes with libjpeg itself, independently of the writer and of Qt's image plug-ins.
DecodedJpeg Decode(const QByteArray& bytes) {
    DecodedJpeg result;
    jpeg_decompress_struct info;
    DecodeErrors errors;
    info.err = jpeg_std_error(&errors.Public);
    errors.Public.error_exit = OnDecodeError;
    if (setjmp(errors.Return) != 0) {
        jpeg_destroy_decompress(&info);
        result.Ok = false;
        return result;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 (unsigned long)bytes.size());
    jpeg_read_header(&info, TRUE);
    result.Progressive = info.progressive_mode;
    result.Jfif = info.saw_JFIF_marker;
    result.Components = info.num_components;
    result.FileColourSpace = info.jpeg_color_space;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    result.Width = int(info.output_width);
    result.Height = int(info.output_height);
    result.Rgb.resize(size_t(result.Width) * size_t(result.Height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result.Rgb.data() + size_t(info.output_scanline) * size_t(result.Width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    result.Ok = true;
    return result;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture like the analyzer's: teal frame, white plot area, black axes, a yellow cursor.
QImage TestPicture() {
    QImage image(656, 405, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 128));
    QPainter painter(&image);
    painter.fillRect(100, 50, 451, 289, Qt::white);
    painter.fillRect(100, 340, 451, 20, Qt::black);
    painter.fillRect(300, 50, 40, 289, QColor(255, 255, 0));
    painter.fillRect(600, 0, 56, 405, QColor(192, 220, 192));
    return image;
}

bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(JpegWriter, WritesABaselineJfifThatDecodesToThePicture) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("1.jpg");
    QString error;
    ASSERT_TRUE(WriteJpegFile(TestPicture(), path, 90, &error)) << error.toStdString();
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"1.jpg"}) << "no temporary file is left";

    const QByteArray bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 4);
    EXPECT_EQ(uchar(bytes[0]), 0xFF);
    EXPECT_EQ(uchar(bytes[1]), 0xD8);
    EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2))) << "a baseline frame (SOF0)";
    EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC2", 2))) << "no progressive frame (SOF2)";

    const DecodedJpeg jpeg = Decode(bytes);
    ASSERT_TRUE(jpeg.Ok);
    EXPECT_FALSE(jpeg.Progressive);
    EXPECT_TRUE(jpeg.Jfif);
    EXPECT_EQ(jpeg.Components, 3);
    EXPECT_EQ(jpeg.FileColourSpace, JCS_YCbCr);
    ASSERT_EQ(jpeg.Width, 656);
    ASSERT_EQ(jpeg.Height, 405);

    // Centres of flat areas, away from edges where JPEG rings; quality 90 keeps them close.
    const struct {
        int X, Y;
        QColor Colour;
    } probes[] = {{20, 20, QColor(0, 128, 128)},
                  {200, 150, Qt::white},
                  {320, 200, QColor(255, 255, 0)},
                  {200, 350, Qt::black},
                  {628, 200, QColor(192, 220, 192)}};
    for (const auto& probe : probes)
        EXPECT_TRUE(Near(jpeg.Pixel(probe.X, probe.Y), probe.Colour, 6))
            << probe.X << "," << probe.Y << " decoded as "
            << jpeg.Pixel(probe.X, probe.Y).name().toStdString();
}

TEST(JpegWriter, QualityGovernsTheSize) {
    QImage noisy(200, 120, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) & 255));
    const QByteArray low = EncodeJpeg(noisy, 10);
    const QByteArray high = EncodeJpeg(noisy, 90);
    ASSERT_FALSE(low.isEmpty());
    ASSERT_FALSE(high.isEmpty());
    EXPECT_LT(low.size() * 2, high.size());
}

TEST(JpegWriter, ReplacesAnExistingFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath("1.jpg");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
    }
    ASSERT_TRUE(WriteJpegFile(TestPicture(), path, 90));
    EXPECT_TRUE(Decode(ReadFile(path)).Ok);
}

struct FailureCase {
    const char* Name;
    // Prepares the fault inside folder and returns the path to write to.
    QString (*Prepare)(const QString& folder);
    const char* Reason; // the system's reason expected in the message
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.Name;
}

class JpegWriteFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(JpegWriteFailure, ReportsTheReasonAndLeavesNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = GetParam().Prepare(folder.path());
    const QStringList before = FilesIn(folder.path());
    QString error;
    EXPECT_FALSE(WriteJpegFile(TestPicture(), path, 90, &error));
    EXPECT_TRUE(error.contains(GetParam().Reason)) << error.toStdString();
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_EQ(FilesIn(folder.path()), before) << "nothing left behind";
    InjectJpegWriteFailure(0);
}

INSTANTIATE_TEST_SUITE_P(Faults, JpegWriteFailure,
                         ::testing::Values(FailureCase{"missing_folder",
                                                       [](const QString& f) { return f + "/Pictures/1.jpg"; },
                                                       "No such file or directory"},
                                           FailureCase{"folder_is_a_file",
                                                       [](const QString& f) {
                                                           QFile file(f + "/Pictures");
                                                           file.open(QIODevice::WriteOnly);
                                                           return f + "/Pictures/1.jpg";
                                                       },
                                                       "Not a directory"},
                                           FailureCase{"name_is_a_folder",
                                                       [](const QString& f) {
                                                           QDir(f).mkdir("1.jpg");
                                                           return f + "/1.jpg";
                                                       },
                                                       "Is a directory"},
                                           FailureCase{"disk_full_while_writing",
                                                       [](const QString& f) {
                                                           InjectJpegWriteFailure(ENOSPC);
                                                           return f + "/1.jpg";
                                                       },
                                                       "No space left on device"}));

TEST(JpegWriter, ReadOnlyFolderIsRefused) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows ignores a folder's read-only attribute: it has no permission bit to take away";
#else
    if (::geteuid() == 0)
        GTEST_SKIP() << "the super-user may write into a read-only folder";
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    EXPECT_FALSE(WriteJpegFile(TestPicture(), folder.filePath("1.jpg"), 90, &error));
    EXPECT_TRUE(error.contains("Permission denied")) << error.toStdString();
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
    QFile::setPermissions(folder.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}

TEST(JpegWriter, NextWriteWorksOnceTheFaultIsGone) {
    QTemporaryDir folder;
    const QString path = folder.filePath("2.jpg");
    InjectJpegWriteFailure(EIO);
    EXPECT_FALSE(WriteJpegFile(TestPicture(), path, 90));
    EXPECT_TRUE(WriteJpegFile(TestPicture(), path, 90));
    EXPECT_EQ(FilesIn(folder.path()), QStringList{"2.jpg"});
}

TEST(JpegWriter, RefusesAnEmptyPicture) {
    QTemporaryDir folder;
    QString error;
    EXPECT_FALSE(WriteJpegFile(QImage(), folder.filePath("1.jpg"), 90, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
}

} // namespace

namespace {

// The markers of a JPEG stream up to its first scan, walked by hand (FF xx, then a big-endian
// length that counts itself): the codes in order, and the payloads of the comments.
struct Markers {
    std::vector<int> Codes;
    std::vector<QByteArray> Comments;
};

Markers MarkersOf(const QByteArray& jpeg) {
    Markers markers;
    qsizetype at = 2; // after SOI
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const int code = uchar(jpeg[at + 1]);
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        markers.Codes.push_back(code);
        if (code == 0xFE)
            markers.Comments.push_back(jpeg.mid(at + 4, length - 2));
        if (code == 0xDA) // start of scan: the entropy-coded data follow
            break;
        at += 2 + length;
    }
    return markers;
}

struct CommentCase {
    const char* Name;
    QString Comment;
    QByteArray Expected; // the marker's bytes
};

class JpegComment : public ::testing::TestWithParam<CommentCase> {};

} // namespace

// The comment is one COM marker right after the JFIF header, in UTF-8; the picture decodes as
// before, and the comment reads back.
TEST_P(JpegComment, IsOneComMarkerAfterTheJfifHeader) {
    const CommentCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("1.jpg");
    QString error;
    ASSERT_TRUE(WriteJpegFile(TestPicture(), path, 90, &error, c.Comment)) << error.toStdString();
    const QByteArray bytes = ReadFile(path);
    const Markers markers = MarkersOf(bytes);
    ASSERT_GE(markers.Codes.size(), size_t{2});
    EXPECT_EQ(markers.Codes[0], 0xE0); // APP0: JFIF
    ASSERT_EQ(markers.Comments.size(), size_t{1});
    EXPECT_EQ(markers.Codes[1], 0xFE);
    EXPECT_EQ(markers.Comments[0], c.Expected);
    EXPECT_LE(markers.Comments[0].size(), JpegCommentLimit);
    EXPECT_EQ(ReadJpegComment(bytes), QString::fromUtf8(c.Expected));
    const DecodedJpeg jpeg = Decode(bytes);
    ASSERT_TRUE(jpeg.Ok);
    EXPECT_EQ(jpeg.Width, 656);
    EXPECT_TRUE(Near(jpeg.Pixel(320, 200), QColor(255, 255, 0), 24));
}

INSTANTIATE_TEST_SUITE_P(
    JpegWriter, JpegComment,
    ::testing::Values(CommentCase{"Ascii", QStringLiteral("Source: Cs-137"), QByteArray("Source: Cs-137")},
                      CommentCase{"HungarianLettersAsUtf8", QStringLiteral("Forrás: ő ű ± σ"),
                                  QByteArray("Forr\xC3\xA1s: \xC5\x91 \xC5\xB1 \xC2\xB1 \xCF\x83")},
                      CommentCase{"SeveralLines", QStringLiteral("a\nb\nc"), QByteArray("a\nb\nc")},
                      // Beyond the marker's limit the text is cut before the character that would
                      // not fit whole: 32766 two-byte letters fit, the 32767th would end at 65534.
                      CommentCase{"CutAtAWholeLetter", QString(40000, QChar(0x151)),
                                  QString(32766, QChar(0x151)).toUtf8()}),
    [](const ::testing::TestParamInfo<CommentCase>& info) { return info.param.Name; });

TEST(JpegWriter, WithoutACommentThereIsNoComMarker) {
    const QByteArray bytes = EncodeJpeg(TestPicture(), 90);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(MarkersOf(bytes).Comments.empty());
    EXPECT_EQ(ReadJpegComment(bytes), QString());
    EXPECT_EQ(ReadJpegComment(QByteArray("not a picture")), QString());
}
