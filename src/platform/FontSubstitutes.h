#pragma once

// Maps the faces the program names ("Arial", "MS Sans Serif", "Courier New", "Times New Roman") to
// metric-compatible faces that are installed (fonts-liberation). Call once at start; calling again
// changes nothing.
void InstallFontSubstitutes();
