#pragma once

#include <cstddef>

// The program's custom resources by numeric type and id (the online service's notice is type 200,
// id 203). Returns the data and sets size, or null when there is none; the data stay valid for the
// program's whole run.
const char* LoadCustomResource(unsigned id, unsigned type, std::size_t& size);
