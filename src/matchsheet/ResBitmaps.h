#pragma once

#include <QImage>

// Bitmap resources by number.
enum : unsigned {
    IDB_SCORE_BUTTON = 146,  // the row's score button: a target
    IDB_LOOKUP_BUTTON = 151, // the row's participant lookup: a magnifier
};

// The bitmap of that number with light grey (192, 192, 192) as its background, or a null image.
QImage LoadResBitmap(unsigned id);
