#pragma once

// Menus and accelerator tables as flat lists: a popup opens a level, MENU_END closes it.

enum MenuEntryKind : unsigned char { MENU_POPUP, MENU_ITEM, MENU_SEPARATOR, MENU_END };

struct MenuEntry {
    MenuEntryKind kind;
    unsigned id;      // the command of an item
    const char* text; // UTF-8; an item's shortcut text after a tab
};

// The menu with this resource number (its entries up to the closing MENU_END of level 0), or
// null. Menu 128 is the main window's menu bar, 1038 the popup of the recent files, 155 the live
// shot picture's context menu.
const MenuEntry* FindMenu(unsigned id);

struct AcceleratorEntry {
    const char* keys; // as QKeySequence reads it: "Ctrl+N", "Shift+Del"
    unsigned id;
};

// The accelerator table with this number, ended by an entry with null keys; or null.
const AcceleratorEntry* FindAccelerators(unsigned id);

enum : unsigned {
    IDR_MAINFRAME = 128,
    IDR_RECENT_POPUP = 1038,
    IDR_SHOT_PICTURE_POPUP = 155,
    // Commands of the main window's own menus.
    ID_CANCEL_EDIT_CNTR = 32768,
    ID_VIEW_LARGE_ICONS = 32809,
    ID_VIEW_CUSTOMIZE = 32811,
    ID_VIEW_LOCK_TOOLBARS = 40087,
    ID_WINDOW_MANAGER = 40088,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};
