/*
 * Reads a whole file or the standard input into memory and gives back either all the bytes or a
 * Failure, never a part. Both readers hand readUpTo a small reading function, then compare the
 * size with the cap, because readUpTo returns true for an oversized source too.
 */
#include "platform/read_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QFile>
#include <QFileInfo>

#include "platform/file_messages.h"

namespace varnel {

namespace {

QString qPath(const std::string& path) {
    return QString::fromStdString(path);
}

// Reads chunk by chunk until the source ends or has given one byte more than `cap`,
// so memory grows with what is really there, never with the cap. `readSome(buffer,
// size)` gives the number of bytes read, 0 at the end, or -1 on an error.
template <typename ReadSome>
bool readUpTo(std::size_t cap, std::string& bytes, ReadSome readSome) {
    constexpr std::size_t chunk = 64 * 1024;
    while (bytes.size() <= cap) {
        const std::size_t had = bytes.size();
        // With a cap of 100000 the requests are at most 65536 and then 34465 bytes, 100001 in all.
        // The cap must be below the largest size_t, or the sum wraps to 0.
        const std::size_t wanted = std::min(chunk, cap + 1 - had);
        bytes.resize(had + wanted);
        const long long got = readSome(bytes.data() + had, wanted);
        // Cuts off the unfilled part of the chunk; an error's -1 counts as nothing read.
        bytes.resize(had + static_cast<std::size_t>(std::max(got, 0LL)));
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
    }
    return true;
}

}  // namespace

Result<std::string> readFileBytes(const std::string& path, std::size_t cap) {
    const QFileInfo info(qPath(path));
    // Comes first because isDir and isFile are also false for a missing path. Pipes are turned
    // away before opening, which could block.
    if (!info.exists()) {
        return file_messages::notFound(path);
    }
    if (info.isDir()) {
        return file_messages::isFolder(path);
    }
    if (!info.isFile()) {
        return file_messages::notRegularFile(path);
    }
    QFile file(qPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return file_messages::cannotOpen(path, file.errorString().toStdString(),
                                         file.error() == QFileDevice::PermissionsError);
    }
    std::string bytes;
    const bool read = readUpTo(cap, bytes, [&file](char* buffer, std::size_t size) {
        return static_cast<long long>(file.read(buffer, static_cast<qint64>(size)));
    });
    if (!read) {
        return file_messages::cannotRead(path, file.errorString().toStdString());
    }
    if (bytes.size() > cap) {
        return file_messages::tooLarge(path, cap);
    }
    return bytes;
}

Result<std::string> readStandardInput(std::size_t cap) {
    std::string bytes;
    const bool read = readUpTo(cap, bytes, [](char* buffer, std::size_t size) {
        const std::size_t got = std::fread(buffer, 1, size, stdin);
        // fread gives 0 both at the end and on an error, and ferror tells them apart. Bytes read
        // before an error are still passed on.
        return got == 0 && std::ferror(stdin) != 0 ? -1LL : static_cast<long long>(got);
    });
    if (!read) {
        return file_messages::cannotReadStandardInput(std::strerror(errno));
    }
    if (bytes.size() > cap) {
        return file_messages::standardInputTooLarge(cap);
    }
    return bytes;
}

}  // namespace varnel
