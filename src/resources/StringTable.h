#pragma once

#include <QString>

// The program's string table: user-visible texts by resource number.
// An unknown number gives the empty text.
QString LoadResString(unsigned id);

// Every text's name and number, from the rows of the subsystems' lists (resources/strings/*.inc).
enum : unsigned {
#define QUOR_STRING(name, number, text) name = number,
#include "resources/StringList.inc"
#undef QUOR_STRING
};
