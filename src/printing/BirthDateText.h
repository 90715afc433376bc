#pragma once

class CZudData;

// The slot's birth date is printed and exported: set (it differs from the reference date) and a
// real date. A birth date that is not valid would come out as a year of -1 or as no date at all.
bool HasPrintableBirthDate(const CZudData& data, int slot);
