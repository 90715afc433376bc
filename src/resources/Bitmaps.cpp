/*
 * Finds the program's pictures in the Qt resource file and reads them as PNG, registering that
 * file on first use.
 */
#include "resources/Bitmaps.h"

#include <QImageReader>

// Q_INIT_RESOURCE must stand in a function outside any namespace, or its symbol is not found.
static void initImages() {
    Q_INIT_RESOURCE(images);
}

void InitBitmapResources() {
    static const bool once = (initImages(), true);
    (void)once;
}

QString BitmapPath(unsigned id) {
    return QStringLiteral(":/images/%1.png").arg(id);
}

QString IconPath(int size) {
    return QStringLiteral(":/images/quor-%1.png").arg(size);
}

QImage LoadPicture(const QString& path) {
    InitBitmapResources();
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage LoadBitmap(unsigned id) {
    return LoadPicture(BitmapPath(id));
}
