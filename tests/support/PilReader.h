#pragma once

// Reads an image file back with an independent reader (Debian's python3-pil): its format name, size
// and RGB pixels. Header only.

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

struct PilImage {
    bool ok = false;
    QString format; // "BMP", "JPEG", "PNG", "PPM"
    int width = 0;
    int height = 0;
    QByteArray rgb; // rows top-down, 3 bytes a pixel
    QString error;
};

inline PilImage ReadWithPil(const QString& path) {
    static const char* kScript =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1])\n"
        "fmt = im.format\n"
        "rgb = im.convert('RGB')\n"
        "sys.stdout.write('%s %d %d\\n' % (fmt, rgb.size[0], rgb.size[1]))\n"
        "sys.stdout.flush()\n"
        "sys.stdout.buffer.write(rgb.tobytes())\n";
    PilImage out;
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        out.error = QString::fromLocal8Bit(p.readAllStandardError());
        return out;
    }
    const QByteArray all = p.readAllStandardOutput();
    const int nl = all.indexOf('\n');
    const QList<QByteArray> head = all.left(nl).split(' ');
    if (nl < 0 || head.size() != 3) return out;
    out.format = QString::fromLatin1(head[0]);
    out.width = head[1].toInt();
    out.height = head[2].toInt();
    out.rgb = all.mid(nl + 1);
    out.ok = out.rgb.size() == out.width * out.height * 3;
    return out;
}

// An image's pixels in PilImage::rgb's layout, to compare with what was read.
inline QByteArray RgbOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    for (int y = 0; y < rgb.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    return out;
}

} // namespace testsupport
