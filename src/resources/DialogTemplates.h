#pragma once

#include <vector>

// Dialog templates: a window's caption, font, size and controls, all in dialog units (a quarter
// of the font's average character width across, an eighth of its height down). The builder in
// platform/widgets/DialogTemplate.h makes widgets of them.

enum DialogControlKind : unsigned char {
    DLG_PUSHBUTTON,
    DLG_DEFPUSHBUTTON,
    DLG_OWNERDRAWBUTTON, // painted by its dialog; clicks like a push button
    DLG_LTEXT,           // static texts wrap their words
    DLG_CTEXT,
    DLG_RTEXT,
    DLG_EDIT,
    DLG_CHECKBOX,
    DLG_RADIOBUTTON,
    DLG_GROUPBOX,
    DLG_DROPDOWNLIST, // combo box without an edit field; cy is the height of the open list; the
                      // text holds the initial items, one a line
    DLG_COMBOBOX,     // combo box with an edit field; items as above
    DLG_LISTBOX,
    DLG_FRAME,  // an etched rectangle or line
    DLG_CUSTOM, // made by the dialog's own factory
};

// Control styles.
enum : unsigned {
    DLGS_HIDDEN = 0x1,
    DLGS_DISABLED = 0x2,
    DLGS_MULTILINE = 0x4,
    DLGS_READONLY = 0x8,
    DLGS_PASSWORD = 0x10,
    DLGS_NOTABSTOP = 0x20,
    DLGS_GROUP = 0x40, // starts a group of radio buttons
    DLGS_NUMBER = 0x80,
    DLGS_BORDER = 0x100,
    DLGS_VSCROLL = 0x200,
    DLGS_NOWRAP = 0x400, // a static text on one line
    DLGS_SORT = 0x800,
};

// Window styles.
enum : unsigned {
    DLGW_CAPTION = 0x1,
    DLGW_SYSMENU = 0x2,
    DLGW_MODALFRAME = 0x4,
    DLGW_BORDER = 0x8,  // a thin frame, no caption
    DLGW_SIZING = 0x10, // resizable
    DLGW_CHILD = 0x20,  // a form inside another window
    DLGW_MINMAXBOX = 0x40,
};

struct DialogControl {
    DialogControlKind kind;
    int id;           // -1 for statics nobody addresses
    const char* text; // UTF-8
    int x, y, cx, cy;
    unsigned style = 0;
};

struct DialogTemplate {
    unsigned id;
    const char* caption; // UTF-8, may be empty
    const char* fontFace;
    int pointSize;
    int cx, cy; // client area
    unsigned style;
    std::vector<DialogControl> controls;
};

// The template with this resource number, or null.
const DialogTemplate* FindDialogTemplate(unsigned id);
// Every template.
std::vector<const DialogTemplate*> AllDialogTemplates();
