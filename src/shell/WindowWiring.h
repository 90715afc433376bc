#pragma once

// Gives the layers below the windows they open but cannot name: the competition document's
// picture window, shoot-off dialog, options and settings dialogs and publishing, and the match
// sheet's live shot picture. The program calls it once at start, before the application starts.
void InstallDocumentWindows();
