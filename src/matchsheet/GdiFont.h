#pragma once

#include <QFont>
#include <QString>

// A font made the way the program asks for one: a face and a height in pixels, negative for the
// character (em) height, positive for the whole character cell (ascent + descent); weight 400 normal,
// 700 bold.
QFont GdiFont(const QString& face, int height, int weight = 400);

// The dialog font of the controls: "MS Sans Serif" with an 8-point em height on the screen.
QFont DefaultGuiFont();

// The screen's vertical pixels per inch (96 when there is no screen).
int ScreenLogPixelsY();
