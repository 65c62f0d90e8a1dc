#include "platform/JpegWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h> // write, close: in the C runtime of Windows, too

#include <jpeglib.h>

#include "platform/NumberedFiles.h"
#include "platform/SystemFiles.h"

namespace {

int InjectedWriteError = 0;
std::function<void(const QString&)> BeforeMoveHook;

// The moves of a finished picture tried at most, one name after another.
constexpr int32_t MostNames = 1000;

// libjpeg reports errors through error_exit, which by default ends the process; here it jumps
// back to the encoder with the library's message instead.
struct ErrorManager {
    jpeg_error_mgr Public;
    std::jmp_buf Return;
    char Message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->Message);
    std::longjmp(manager->Return, 1);
}

QString SystemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

void SetError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Writes all bytes, resuming after interrupted or partial writes; false with errno set on failure.
bool WriteAll(int fd, const char* data, size_t size) {
    if (InjectedWriteError != 0) {
        const int injected = InjectedWriteError;
        InjectedWriteError = 0;
        // Half of the data reaches the file before the fault, as on a disk that fills up.
        (void)!::write(fd, data, size / 2);
        errno = injected;
        return false;
    }
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= size_t(written);
    }
    return true;
}

} // namespace

void InjectJpegWriteFailure(int systemError) {
    InjectedWriteError = systemError;
}

void SetJpegBeforeMoveHook(std::function<void(const QString& name)> hook) {
    BeforeMoveHook = std::move(hook);
}

namespace {

// The comment's bytes: UTF-8, cut before the character that would pass the marker's limit.
QByteArray CommentBytes(const QString& comment) {
    QByteArray bytes = comment.toUtf8();
    if (bytes.size() <= JpegCommentLimit)
        return bytes;
    qsizetype end = JpegCommentLimit;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end; // back to the first byte of the character that does not fit
    bytes.truncate(end);
    return bytes;
}

} // namespace

QByteArray EncodeJpeg(const QImage& image, int quality, QString* error, const QString& comment) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        SetError(error, QStringLiteral("The picture is empty."));
        return {};
    }
    // Three bytes per pixel in R, G, B order, as the encoder's JCS_RGB input expects.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.Public);
    errors.Public.error_exit = OnJpegError;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;

    // Everything the jump may skip over is set before setjmp; only the C objects live across it.
    if (setjmp(errors.Return) != 0) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        SetError(error, QString::fromLocal8Bit(errors.Message));
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &bufferSize);

    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info); // YCbCr with a JFIF header, sequential (baseline) Huffman coding
    jpeg_set_quality(&info, std::clamp(quality, 0, 100), TRUE);
    info.write_JFIF_header = TRUE;
    info.density_unit = 1; // dots per inch
    info.X_density = 96;
    info.Y_density = 96;

    const QByteArray commentBytes = CommentBytes(comment);
    jpeg_start_compress(&info, TRUE);
    if (!commentBytes.isEmpty())
        jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(commentBytes.constData()),
                          static_cast<unsigned int>(commentBytes.size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    QByteArray encoded(reinterpret_cast<const char*>(buffer), qsizetype(bufferSize));
    std::free(buffer);
    return encoded;
}

namespace {

// Writes the picture to a temporary file beside nameFor(0) and gives it that name, replacing a
// file there, or (replace false) the first of nameFor(0), nameFor(1), ... that no file holds.
int32_t WriteAndName(const QImage& image, const std::function<QString(int32_t)>& nameFor, int quality,
                     bool replace, QString* error, const QString& comment) {
    const QString path = nameFor(0);
    const QByteArray encoded = EncodeJpeg(image, quality, error, comment);
    if (encoded.isEmpty()) {
        if (error)
            *error = path + QStringLiteral(": ") + *error;
        return -1;
    }

    // A temporary name in the same folder, so the final move stays on one file system and
    // the picture appears under its own name only when it is complete.
    const QFileInfo target(path);
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                    QStringLiteral(".%1-%2.tmp").arg(ProcessNumber()).arg(attempt);
        fd = CreateNewFile(temporary);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        SetError(error, path + QStringLiteral(": ") + SystemReason(errno));
        return -1;
    }

    const auto fail = [&](const QString& name, int errorNumber) {
        RemoveFile(temporary);
        SetError(error, name + QStringLiteral(": ") + SystemReason(errorNumber));
        return -1;
    };
    if (!WriteAll(fd, encoded.constData(), size_t(encoded.size()))) {
        const int errorNumber = errno;
        ::close(fd);
        return fail(path, errorNumber);
    }
    // Delayed write errors (a full disk on a network or quota file system) show up here.
    if (const int flushError = FlushToDisk(fd);
        flushError != 0 && flushError != EINVAL && flushError != EROFS) {
        ::close(fd);
        return fail(path, flushError);
    }
    if (::close(fd) != 0)
        return fail(path, errno);

    if (replace) {
        if (const int moveError = ReplaceWithFile(temporary, target.absoluteFilePath()); moveError != 0)
            return fail(path, moveError);
        return 0;
    }
    // Another program may have taken the name since it was chosen: then the next one.
    QString name = path;
    for (int32_t attempt = 0; attempt < MostNames; ++attempt) {
        if (BeforeMoveHook)
            BeforeMoveHook(name);
        const int result = MoveWithoutReplacing(temporary, QFileInfo(name).absoluteFilePath());
        if (result == 0)
            return attempt;
        if (result != EEXIST)
            return fail(name, result);
        const QString next = nameFor(attempt + 1);
        if (next.isEmpty())
            return fail(name, EEXIST);
        name = next;
    }
    return fail(name, EEXIST);
}

} // namespace

bool WriteJpegFile(const QImage& image, const QString& path, int quality, QString* error,
                   const QString& comment) {
    const auto onlyPath = [&path](int32_t attempt) { return attempt == 0 ? path : QString(); };
    return WriteAndName(image, onlyPath, quality, true, error, comment) == 0;
}

int32_t WriteJpegFileUnderFreeName(const QImage& image, const std::function<QString(int32_t)>& nameFor,
                                   int quality, QString* error, const QString& comment) {
    return WriteAndName(image, nameFor, quality, false, error, comment);
}

QString ReadJpegComment(const QByteArray& jpeg) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.Public);
    errors.Public.error_exit = OnJpegError;
    // Everything the jump may skip over is made before setjmp; only the C objects live across it.
    QByteArray comment;
    if (setjmp(errors.Return) != 0) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
            if (marker->marker == JPEG_COM) {
                comment = QByteArray(reinterpret_cast<const char*>(marker->data),
                                     static_cast<qsizetype>(marker->data_length));
                break;
            }
        }
    }
    jpeg_destroy_decompress(&info);
    return QString::fromUtf8(comment);
}
