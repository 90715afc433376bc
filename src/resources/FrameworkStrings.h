#pragma once

// Numbers of the framework's own texts (resources/strings/framework.inc).
enum : unsigned {
    IDS_OPENFILE = 61440,               // title of the open dialog
    IDS_SAVEFILE = 61441,               // title of the save dialog
    IDS_ALLFILTER = 61442,              // "Alle bestanden (*.*)"
    IDS_FAILED_TO_OPEN_DOC = 61697,     // "Fout bij openen document."
    IDS_FAILED_TO_SAVE_DOC = 61698,     // "Fout bij opslaan document."
    IDS_ASK_TO_SAVE = 61699,            // "Wilt u wijzigingen opslaan naar %1?"
    IDS_UNEXPECTED_FILE_FORMAT = 61728, // "Unerwartetes Dateiformat."
};
