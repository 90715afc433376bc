/*
 * Runs the installers of the separate window modules, then sets the competition options hook in
 * the shared TheDocumentWindows() object; that hook ignores the document and hands back the result
 * of COptions::Run.
 */
#include "shell/WindowWiring.h"

#include "competition/DocumentWindows.h"
#include "displays/CGrafik.h"
#include "displays/Displays.h"
#include "machinelink/CConfigAwg.h"
#include "matchsheet/COptions.h"
#include "matchsheet/CStechen.h"
#include "publishing/CPublishAkzeptieren.h"

void InstallDocumentWindows() {
    InstallDisplays();
    InstallScoringMachineDialog();
    InstallPublishing();
    InstallShootOffDialog();
    CGrafik::Install();
    TheDocumentWindows().runCompetitionOptions = [](CZudDoc*, CompetitionOptions& options) {
        return COptions::Run(options);
    };
}
