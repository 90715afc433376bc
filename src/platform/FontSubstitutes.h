#pragma once

// Maps the faces the program names ("Arial", "MS Sans Serif", "Courier New", "Times New Roman") to
// metric-compatible faces that are installed (fonts-liberation). Call once at start; calling again
// changes nothing.
void InstallFontSubstitutes();

// Starts reading the system's font configuration on a worker thread, so that it is done by the time
// the first window measures a text. Call at the very start, before the application object; where
// there is no fontconfig this does nothing.
void StartFontConfigurationEarly();
// Waits for that worker, if there is one.
void FinishFontConfigurationEarly();
