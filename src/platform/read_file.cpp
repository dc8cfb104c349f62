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

}  // namespace

Result<std::string> readFileBytes(const std::string& path, std::size_t cap) {
    const QFileInfo info(qPath(path));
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
    // One byte past the cap tells a file at the cap from a larger one.
    const QByteArray bytes = file.read(static_cast<qint64>(cap) + 1);
    if (file.error() != QFileDevice::NoError) {
        return file_messages::cannotRead(path, file.errorString().toStdString());
    }
    if (static_cast<std::size_t>(bytes.size()) > cap) {
        return file_messages::tooLarge(path, cap);
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

Result<std::string> readStandardInput(std::size_t cap) {
    constexpr std::size_t chunk = 64 * 1024;
    std::string bytes;
    while (bytes.size() <= cap) {
        const std::size_t had = bytes.size();
        const std::size_t wanted = std::min(chunk, cap + 1 - had);
        bytes.resize(had + wanted);
        const std::size_t got = std::fread(bytes.data() + had, 1, wanted, stdin);
        bytes.resize(had + got);
        if (got < wanted) {
            if (std::ferror(stdin) != 0) {
                return file_messages::cannotReadStandardInput(std::strerror(errno));
            }
            break;
        }
    }
    if (bytes.size() > cap) {
        return file_messages::standardInputTooLarge(cap);
    }
    return bytes;
}

}  // namespace varnel
