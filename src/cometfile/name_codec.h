// The record's name field: a name text into 21 Windows-1252 bytes and back, how a name fits,
// and a name as everything shows it.
#pragma once

#include <string>
#include <string_view>

#include "cometfile/comet_record.h"

namespace varnel {

// The name field of a record from a row's name text (UTF-8): spaces removed at both
// ends, the first 21 characters in Windows-1252 ('?' for a character it lacks),
// NUL bytes after them up to 21.
NameBytes encodeName(std::string_view nameText);

// How a name text fills the name field: its characters once the spaces at its ends are
// gone (the field keeps the first 21), and how many of them the code page lacks.
struct NameFit {
    std::size_t characters = 0;
    std::size_t unstorable = 0;
};
NameFit nameFit(std::string_view nameText);

// The 21 characters of a name field, fill included, as UTF-8.
std::string decodeName(const NameBytes& name);

// A name text up to its first NUL: the names read from a comet file keep their NUL fill,
// and everything that shows a name shows it without.
std::string_view nameWithoutFill(std::string_view nameText);

// A name as messages and listings show it and criteria compare it: without its NUL fill
// and the spaces around it.
std::string_view shownName(std::string_view nameText);

}  // namespace varnel
