// localFileName: a path's parts that Qt shows as U+FFFD matched against their folder's
// entries, so a file whose name is not UTF-8 can still be opened.
#include "platform/local_file_name.h"

#include <dirent.h>

#include <QFile>
#include <optional>

namespace varnel {

namespace {

constexpr QChar replacementCharacter(0xFFFD);

// The one entry of `folder` that Qt shows as `shown`.
std::optional<std::string> entryShownAs(const std::string& folder, const QString& shown) {
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    int matches = 0;
    // readdir is unsafe only for a folder stream that threads share; this one is ours.
    while (const dirent* entry = ::readdir(listing)) {  // NOLINT(concurrency-mt-unsafe)
        if (QFile::decodeName(entry->d_name) == shown) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(listing);
    return matches == 1 ? found : std::nullopt;
}

}  // namespace

std::string localFileName(const QString& path) {
    if (!path.contains(replacementCharacter)) {
        return QFile::encodeName(path).toStdString();
    }
    std::string bytes;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            bytes += '/';
        }
        const QString& part = parts[i];
        const std::optional<std::string> entry =
            part.contains(replacementCharacter) ? entryShownAs(bytes, part) : std::nullopt;
        bytes += entry ? *entry : QFile::encodeName(part).toStdString();
    }
    return bytes;
}

}  // namespace varnel
