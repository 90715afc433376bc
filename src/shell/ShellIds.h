#pragma once

// Resource numbers of the shell's windows and controls (its texts are in the string table).
#include "resources/StringTable.h"

enum : unsigned {
    IDD_DAO_UPDATE = 9,
    IDD_ABOUTBOX = 133,
    IDD_COMCTL_UPDATE = 164,

    IDC_ABOUT_OK = 1024,
    IDC_UPDATE_LINK = 1036,
};
