#pragma once

// The image-file kit: a picture saved under a path whose extension (any case) picks the writer:
// "bmp" a Windows bitmap, "jpg" a JPEG (libjpeg, at the quality set), "png" a PNG (libpng), "ppm" a
// portable pixmap. A GIF is refused, as the kit keeps only true-colour pictures. The file is written
// beside its place and renamed over it, so it is there whole or not at all.

#include <QImage>
#include <QString>

class CImage {
public:
    enum SaveResult { Saved, UnknownType, GifRefused, WriteFailed };

    explicit CImage(const QImage& picture) : m_image(picture) {}
    void SetQuality(int quality) { m_quality = quality; }
    int Quality() const { return m_quality; }

    // Writes the file. Shows nothing: the caller tells the user (for GifRefused the kit's message
    // "GIF Images must be 8 bit or less"); for WriteFailed error receives the reason (the system's,
    // the encoder's, or that its library is missing).
    SaveResult Save(const QString& path, QString* error = nullptr) const;

    // The encoded bytes of each format, for a picture of 24-bit colour.
    static QByteArray EncodeBmp(const QImage& image);
    static QByteArray EncodePpm(const QImage& image);
    static QByteArray EncodeJpeg(const QImage& image, int quality, QString* error = nullptr);
    static QByteArray EncodePng(const QImage& image, QString* error = nullptr);

private:
    QImage m_image;
    int m_quality = 75;
};
