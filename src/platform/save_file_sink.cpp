#include "platform/save_file_sink.h"

#include <QFileInfo>

#include "platform/file_messages.h"

namespace varnel {

SaveFileSink::SaveFileSink(const std::string& path)
    : path_(path), file_(QString::fromStdString(path)) {
    // Writing in place would lose the old file on a failure; refuse instead.
    file_.setDirectWriteFallback(false);
}

Result<std::unique_ptr<SaveFileSink>> SaveFileSink::open(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    if (info.isDir()) {
        return file_messages::isFolder(path);
    }
    if (info.exists() && !info.isFile()) {
        return file_messages::notRegularFile(path);
    }
    auto sink = std::make_unique<SaveFileSink>(path);
    // Unbuffered: a buffered QFileDevice can lose a short write (a full disk, a file
    // size limit) without an error and then commit a cut-off file.
    if (!sink->file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return file_messages::cannotCreate(path, sink->file_.errorString().toStdString(),
                                           sink->file_.error() == QFileDevice::PermissionsError);
    }
    return sink;
}

bool SaveFileSink::fail(const Failure& failure) {
    failure_ = failure.description;
    file_.cancelWriting();
    return false;
}

std::string SaveFileSink::deviceReason() const {
    return file_.error() != QFileDevice::NoError ? file_.errorString().toStdString()
                                                 : std::string();
}

bool SaveFileSink::write(std::string_view bytes) {
    if (!failure_.empty()) {
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    const qint64 done = file_.write(bytes.data(), size);
    if (done != size) {
        return fail(
            file_messages::writeCutShort(path_, std::max<qint64>(done, 0), size, deviceReason()));
    }
    written_ += size;
    return true;
}

bool SaveFileSink::commit() {
    if (!failure_.empty()) {
        return false;
    }
    // The size on disk must be what was written before the file may replace the target.
    if (file_.size() != written_) {
        return fail(
            file_messages::sizeOnDiskDiffers(path_, file_.size(), written_, deviceReason()));
    }
    if (!file_.commit()) {
        failure_ = file_messages::cannotWrite(path_, deviceReason()).description;
        return false;
    }
    return true;
}

}  // namespace varnel
