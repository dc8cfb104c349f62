// localFileName: the bytes of the file a path from Qt names, even where a name is not UTF-8.
#pragma once

#include <QString>
#include <string>

namespace varnel {

// The bytes of the file that a path from Qt (a file dialog) names. Qt shows each byte
// of a name that is not UTF-8 as U+FFFD and cannot turn it back, so each part of the
// path that holds U+FFFD is matched against the entries of its folder as Qt shows
// them, and the one entry that matches is taken by its bytes. With none, or more than
// one, the part stays as it stands, and opening it says that no such file exists.
std::string localFileName(const QString& path);

}  // namespace varnel
