#include "platform/CImage.h"

#include "platform/SaveWhole.h"
#include "platform/JpegLibrary.h"

#include <QFileInfo>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace {

void PutLe16(QByteArray& b, int v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void PutLe32(QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

QImage Rgb888(const QImage& image) {
    return image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
}

} // namespace

QByteArray CImage::EncodeBmp(const QImage& source) {
    const QImage image = Rgb888(source);
    const int w = image.width();
    const int h = image.height();
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) &
    // ~3 makes that 16.
    const int stride = (w * 3 + 3) & ~3;
    const std::uint32_t pixels = std::uint32_t(stride) * std::uint32_t(h);
    QByteArray b;
    b.reserve(int(54 + pixels));
    // BITMAPFILEHEADER
    b.append("BM", 2);
    PutLe32(b, 54 + pixels);
    PutLe32(b, 0);
    PutLe32(b, 54);
    // BITMAPINFOHEADER: bottom-up rows, 24 bits, no compression
    PutLe32(b, 40);
    PutLe32(b, std::uint32_t(w));
    PutLe32(b, std::uint32_t(h));
    PutLe16(b, 1);
    PutLe16(b, 24);
    PutLe32(b, 0);
    PutLe32(b, pixels);
    PutLe32(b, 3780); // 96 dpi
    PutLe32(b, 3780);
    PutLe32(b, 0);
    PutLe32(b, 0);
    // One buffer serves all rows. The loop does not touch the padding at its end, so those bytes
    // stay 0.
    QByteArray row(stride, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar* src = image.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // A bitmap wants blue, green, red, so the outer two bytes change places.
            row[3 * x] = char(src[3 * x + 2]);
            row[3 * x + 1] = char(src[3 * x + 1]);
            row[3 * x + 2] = char(src[3 * x]);
        }
        b.append(row);
    }
    return b;
}

QByteArray CImage::EncodePpm(const QImage& source) {
    const QImage image = Rgb888(source);
    QByteArray b = QByteArray("P6\n") + QByteArray::number(image.width()) + ' ' +
                   QByteArray::number(image.height()) + "\n255\n";
    // QImage pads its rows to four bytes and a pixmap has no padding, so the rows are copied one
    // by one at their bare width.
    for (int y = 0; y < image.height(); ++y)
        b.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 3);
    return b;
}

namespace {

// mgr must stay the first member: libjpeg holds only its address, and JpegFail() casts that back
// to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, so this keeps the message and jumps to the
// setjmp() in EncodeJpeg().
void JpegFail(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

} // namespace

QByteArray CImage::EncodeJpeg(const QImage& source, int quality, QString* error) {
    const QString missing = JpegLibraryError();
    if (!missing.isEmpty()) {
        if (error) *error = missing;
        return QByteArray();
    }
    const QImage image = Rgb888(source);
    jpeg_compress_struct info;
    JpegError err;
    // An error inside jpeg_create_compress() also lands in the branch below, where
    // jpeg_destroy_compress() needs a cleared struct to see that there is nothing to release.
    std::memset(&info, 0, sizeof info);
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.message[0] = 0;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        if (error) *error = QString::fromLocal8Bit(err.message);
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return QByteArray();
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above and include a quality of their own, so
    // jpeg_set_quality() has to come after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), int(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), int(length));
}

// The bytes go to memory, so nothing needs flushing. Without a function here libpng would use its
// own, which takes the write pointer for a FILE.
void PngFlush(png_structp) {}

void PngFail(png_structp png, png_const_charp message) {
    auto* error = static_cast<QString*>(png_get_error_ptr(png));
    if (error) *error = QString::fromLocal8Bit(message);
    png_longjmp(png, 1);
}

} // namespace

QByteArray CImage::EncodePng(const QImage& source, QString* error) {
    const QImage image = Rgb888(source);
    QString message;
    // PngFail() gets the local text, not the caller's pointer, so it has a place for the message
    // even when the caller passed none.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, PngFail, nullptr);
    if (!png) {
        if (error) *error = QStringLiteral("libpng");
        return QByteArray();
    }
    png_infop info = png_create_info_struct(png);
    QByteArray out;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        if (error) *error = message;
        return QByteArray();
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

CImage::SaveResult CImage::Save(const QString& path, QString* error) const {
    const QString name = QFileInfo(path).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    QByteArray bytes;
    if (ext == QLatin1String("bmp")) {
        bytes = EncodeBmp(m_image);
    } else if (ext == QLatin1String("jpg")) {
        bytes = EncodeJpeg(m_image, m_quality, error);
    } else if (ext == QLatin1String("png")) {
        bytes = EncodePng(m_image, error);
    } else if (ext == QLatin1String("ppm")) {
        bytes = EncodePpm(m_image);
    } else if (ext == QLatin1String("gif")) {
        return GifRefused;
    } else {
        return UnknownType;
    }
    if (bytes.isEmpty()) return WriteFailed;
    return SaveBytesWhole(path, bytes, error) ? Saved : WriteFailed;
}
