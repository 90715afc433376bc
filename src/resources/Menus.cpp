/*
 * Holds the main window's menu bar, two popup menus and the accelerator table as constant arrays
 * and hands them out by resource number. A caller gets a pointer to the first entry and no length,
 * so it must walk on to the end marker: the MENU_END met at level 0 for a menu, the row with null
 * keys for accelerators. The arrays live as long as the program, so a pointer stays valid and must
 * not be freed.
 */
#include "resources/Menus.h"

#include "resources/CommandIds.h"

namespace {

// Each popup raises the level by one and its MENU_END lowers it again: "&Bestand" goes from 0 to 1
// and back before "Be&werken" opens. The last MENU_END comes at level 0 and ends the list. One
// MENU_END too few sends a reader past the array; one too many hides the popups after it.
const MenuEntry kMainMenu[] = {
    {MENU_POPUP, 0, "&Bestand"},
    {MENU_ITEM, ID_FILE_NEW, "&Nieuw\tCtrl+N"},
    {MENU_ITEM, ID_FILE_OPEN, "&Openen...\tCtrl+O"},
    {MENU_ITEM, ID_FILE_CLOSE, "&Sluiten"},
    {MENU_ITEM, ID_FILE_SAVE, "O&pslaan\tCtrl+S"},
    {MENU_ITEM, ID_FILE_SAVE_AS, "Opslaan &als..."},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_EXPORT, "Exporteren"},
    {MENU_ITEM, ID_PUBLISH, "Publiceren"},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_FILE_PRINT, "&Afdrukken...\tCtrl+P"},
    {MENU_ITEM, ID_FILE_PRINT_PREVIEW, "Afdruk&voorbeeld"},
    {MENU_ITEM, ID_FILE_PRINT_SETUP, "Printer &instellingen"},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_FILE_MRU_FILE1, "Recent bestand"},
    {MENU_ITEM, ID_FILE_MRU_FILE2, ""},
    {MENU_ITEM, ID_FILE_MRU_FILE3, ""},
    {MENU_ITEM, ID_FILE_MRU_FILE4, ""},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_APP_EXIT, "A&fsluiten"},
    {MENU_END, 0, ""},

    {MENU_POPUP, 0, "Be&werken"},
    {MENU_ITEM, ID_EDIT_CUT, "&Knippen\tCtrl+X"},
    {MENU_ITEM, ID_EDIT_COPY, "Kop&iëren\tCtrl+C"},
    {MENU_ITEM, ID_EDIT_PASTE, "&Plakken\tCtrl+V"},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_DELETE_SCORES, "Scores &wissen"},
    {MENU_END, 0, ""},

    {MENU_POPUP, 0, "Be&eld"},
    {MENU_ITEM, ID_VIEW_TOOLBAR, "&Werkbalk"},
    {MENU_ITEM, ID_VIEW_STATUS_BAR, "&Statusbalk"},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_VIEW_LOCK_TOOLBARS, "Werkbalken &vergrendelen"},
    {MENU_ITEM, ID_VIEW_LARGE_ICONS, "&Kleine pictogrammen"},
    {MENU_ITEM, ID_VIEW_CUSTOMIZE, "Werkbalk &aanpassen..."},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_PICTURE_WINDOW, "&Afbeelding"},
    {MENU_END, 0, ""},

    {MENU_POPUP, 0, "&Competitie"},
    {MENU_ITEM, ID_CONFIGURE_COMPETITION, "&Instellingen competitie..."},
    {MENU_ITEM, ID_CONFIGURE_SCORING_MACHINE, "&Telmachine..."},
    {MENU_ITEM, ID_SHOT_PICTURE_SETTINGS, "&Schotbeeld instellingen..."},
    {MENU_ITEM, ID_PARTICIPANT_DATABASE, "&Deelnemersdatabase..."},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_SHOOT_OFF, "S&hootoff..."},
    {MENU_END, 0, ""},

    {MENU_POPUP, 0, "&Tijd"},
    {MENU_ITEM, ID_START_PREPARATION, "Start &Voorbereiding\tF2"},
    {MENU_ITEM, ID_START_SIGHTING, "Start &Proefschieten\tF3"},
    {MENU_ITEM, ID_START_COMPETITION, "Start &Competitie\tF4"},
    {MENU_ITEM, ID_PAUSE_STOP, "Competitietijd einde / p&auze\tF5"},
    {MENU_END, 0, ""},

    {MENU_POPUP, 0, "&Venster"},
    {MENU_ITEM, ID_WINDOW_CASCADE, "&Trapsgewijs"},
    {MENU_ITEM, ID_WINDOW_TILE_HORZ, "&Naast elkaar"},
    {MENU_ITEM, ID_WINDOW_MANAGER, "&Vensters..."},
    {MENU_END, 0, ""},

    {MENU_POPUP, 0, "&Help"},
    {MENU_ITEM, ID_HELP_FINDER, "&Help-onderwerpen"},
    {MENU_SEPARATOR, 0, ""},
    {MENU_ITEM, ID_APP_ABOUT, "&Info over Quor..."},
    {MENU_END, 0, ""},
    {MENU_END, 0, ""},
};

// Its item carries the same command number as the first recent file in kMainMenu, so both entries
// raise one command.
const MenuEntry kRecentPopup[] = {
    {MENU_POPUP, 0, "Recent"},
    {MENU_ITEM, ID_FILE_MRU_FILE1, "Recent bestand"},
    {MENU_END, 0, ""},
    {MENU_END, 0, ""},
};

// The live shot picture's context menu.
const MenuEntry kShotPicturePopup[] = {
    {MENU_POPUP, 0, "Schotbeeld"},
    {MENU_ITEM, ID_SAVE_SHOT_PICTURE, "Opslaan als"},
    {MENU_ITEM, ID_SHOT_PICTURE_SETTINGS, "Instellingen"},
    {MENU_END, 0, ""},
    {MENU_END, 0, ""},
};

// Two key combinations may share a command, as Ctrl+X and Shift+Del do. The key text in a menu
// label is a separate string, so a changed shortcut has to be changed in both places.
const AcceleratorEntry kMainAccelerators[] = {
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"Esc", ID_CANCEL_EDIT_CNTR},
    {"F1", ID_HELP},
    {nullptr, 0},
};

} // namespace

// Test the result before walking it: 128 gives kMainMenu, 129 gives null.
const MenuEntry* FindMenu(unsigned id) {
    switch (id) {
    case IDR_MAINFRAME:
        return kMainMenu;
    case IDR_RECENT_POPUP:
        return kRecentPopup;
    case IDR_SHOT_PICTURE_POPUP:
        return kShotPicturePopup;
    default:
        return nullptr;
    }
}

// The number 128 names a menu in FindMenu and an accelerator table here; the popups' numbers 1038
// and 155 give null.
const AcceleratorEntry* FindAccelerators(unsigned id) {
    return id == IDR_MAINFRAME ? kMainAccelerators : nullptr;
}
