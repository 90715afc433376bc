#pragma once

#include <QString>

// The program's string table: user-visible texts by resource number.
// An unknown number gives the empty text.
QString LoadResString(unsigned id);

// Numbers of the strings the code names.
enum : unsigned {
    IDS_STATUS_RESERVE = 40057, // "R"
    IDS_STATUS_EXTRA = 40103,   // "X"
};
