#include "resources/Bitmaps.h"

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
