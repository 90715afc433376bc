#pragma once

// Fills ThePrintLayouts() (competition/PrintLayouts.h) with the printing layer's layouts: each
// layout of the match sheet by its Ausgabeform, and the shot-picture page. Called once at start.
void InstallPrintLayouts();
