// Whether bytes are a comet file, told by what every writer puts in it, damaged files too;
// its own file because the window, the commands and the input checks all ask it first.
#pragma once

#include <string_view>

namespace varnel {

// A comet file is told by what every writer puts in it: the fixed fields of its first
// record at their offsets, or a count of 0. That holds for the damaged files the reader
// reports too (a negative count, fewer records than announced, a cut record), and no
// element list has these bytes there, whatever control bytes it holds. A file too short
// for the first record's lead tag is a comet file when it holds a byte no text has. An
// empty file counts as text.
bool looksLikeCometFile(std::string_view bytes);

}  // namespace varnel
