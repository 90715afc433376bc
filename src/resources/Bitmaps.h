#pragma once

#include <QImage>
#include <QString>

// The program's pictures, by resource number, in the Qt resource file.
enum : unsigned {
    IDB_SPLASH = 145,        // 445 x 235, splash window and about box
    IDB_LOGO = 148,          // 59 x 60
    IDB_MENUIMAGES = 190,    // 16 x 16 images: new window, cascade, tile, window list, undo, redo, find
    IDB_TOOLBAR_SMALL = 194, // 18 images of 16 x 16
    IDB_TOOLBAR_LARGE = 196, // 18 images of 24 x 24
};

// Registers the resource file (it lives in a static library); call once before loading.
void InitBitmapResources();
// The resource path of a picture (":/images/145.png").
QString BitmapPath(unsigned id);
// The resource paths of the program icon in its sizes.
QString IconPath(int size);
// A picture of the program's resources (PNG), read as it is stored. Qt's image plugins are not asked:
// the first reader that guesses a format loads every one of them (and the JPEG library with them).
QImage LoadPicture(const QString& path);
QImage LoadBitmap(unsigned id);
