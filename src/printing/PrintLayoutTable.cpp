#include "printing/PrintLayoutTable.h"

#include "competition/PrintLayouts.h"
#include "printing/PrintCompBericht.h"
#include "printing/PrintSchussbild.h"

void InstallPrintLayouts() {
    PrintLayoutTable& table = ThePrintLayouts();
    // Ausgabeform 0 "Competitie kort", 1 "Competitie lang" and 2 "Competitie 40" plug in here.
    table.sheet[3] = PrintCompBericht;
    table.shotPicture = PrintSchussbild;
}
