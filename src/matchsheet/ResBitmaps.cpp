/*
 * Keeps the button pictures as XPM text inside the program, so that no image file has to be found
 * at run time. LoadResBitmap picks one by its number and parses it anew on each call, which gives
 * the caller an image of its own to change.
 */
#include "matchsheet/ResBitmaps.h"

namespace {

// 20 x 20, background light grey: the colour the buttons replace.
const char* const kScore[] = {
    "20 20 5 1",
    ". c #C0C0C0",
    "# c #000000",
    "w c #FFFFFF",
    "r c #FF0000",
    "b c #80C0FF",
    "....................",
    "......########......",
    "....##wwwwwwww##....",
    "...#wwwwwwwwwwww#...",
    "..#wwww######wwww#..",
    "..#www########www#..",
    ".#www###wwww###www#.",
    ".#ww###w####w###ww#.",
    ".#ww##w######w##ww#.",
    ".#ww##w##rr##w##ww#.",
    ".#ww##w##rr##w##ww#.",
    ".#ww##w######w##ww#.",
    ".#ww###w####w###ww#.",
    ".#www###wwww###www#.",
    "..#www########www#..",
    "..#wwww######wwww#..",
    "...#wwwwwwwwwwww#...",
    "....##wwwwwwww##....",
    "......########......",
    "....................",
};

// The first string gives width, height, number of colours and characters per pixel. It must match
// what follows: five colour lines, then 20 rows of 20 characters. A new colour or row needs the
// header changed too.
const char* const kLookup[] = {
    "20 20 5 1",
    ". c #C0C0C0",
    "# c #000000",
    "w c #FFFFFF",
    "r c #FF0000",
    "b c #80C0FF",
    "....................",
    "......#####.........",
    "....##bbbbb##.......",
    "...#wwbbbbbbb#......",
    "..#wwbbbbbbbbb#.....",
    "..#wbbbbbbbbbb#.....",
    ".#wwbbbbbbbbbbb#....",
    ".#wbbbbbbbbbbbb#....",
    ".#bbbbbbbbbbbbb#....",
    ".#bbbbbbbbbbbbb#....",
    "..#bbbbbbbbbbb#.....",
    "..#bbbbbbbbbbb#.....",
    "...#bbbbbbbbb###....",
    "....##bbbbb######...",
    "......#####.######..",
    ".............######.",
    "..............######",
    "...............#####",
    "................####",
    "..................##",
};

} // namespace

QImage LoadResBitmap(unsigned id) {
    switch (id) {
    case IDB_SCORE_BUTTON:
        // An XPM with so few colours loads with a colour table; after the conversion each pixel
        // holds its colour directly.
        return QImage(kScore).convertToFormat(QImage::Format_RGB32);
    case IDB_LOOKUP_BUTTON:
        return QImage(kLookup).convertToFormat(QImage::Format_RGB32);
    default:
        return QImage();
    }
}
