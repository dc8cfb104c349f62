// The table of numbered open files: a free number found, a file opened to read whole or to
// write through a save sink, closed, and its contents or sink looked up by number.
#include "files/numbered_files.h"

#include "files/file_messages.h"
#include "files/read_file.h"
#include "files/save_file_sink.h"

namespace varnel {

// The mode tells which member is in use: a file being written has a sink and empty contents, one
// being read has contents and a null sink.
struct NumberedFiles::OpenFile {
    OpenMode mode;
    std::string contents;
    std::unique_ptr<SaveFileSink> sink;
};

NumberedFiles::NumberedFiles() = default;
// Defined here, where OpenFile and SaveFileSink are complete, because unique_ptr must see the
// whole type to delete it.
NumberedFiles::~NumberedFiles() = default;

NumberedFiles::OpenFile* NumberedFiles::find(FileNumber number) const {
    // Checked before indexing. Numbers index the array directly, so slot 0 exists but stays empty.
    if (number < 1 || number > maxFileNumber) {
        return nullptr;
    }
    return files_[static_cast<std::size_t>(number)].get();
}

// Reserves nothing: a second call before openFileNumber gives the same number again.
Result<FileNumber> NumberedFiles::freeFileNumber() const {
    for (FileNumber n = 1; n <= maxFileNumber; ++n) {
        if (!files_[static_cast<std::size_t>(n)]) {
            return n;
        }
    }
    return file_messages::tooManyFiles();
}

Result<void> NumberedFiles::openFileNumber(FileNumber number, const std::string& path,
                                           OpenMode mode) {
    // The range is tested separately because find also returns nullptr for a number out of range,
    // which would otherwise pass as free.
    if (number < 1 || number > maxFileNumber || find(number) != nullptr) {
        return file_messages::fileNumberNotFree(number);
    }
    auto file = std::make_unique<OpenFile>();
    file->mode = mode;
    if (mode == OpenMode::binaryWrite) {
        auto sink = SaveFileSink::open(path);
        if (!sink.ok()) {
            return sink.failure();
        }
        file->sink = std::move(sink.value());
    } else {
        auto bytes = readFileBytes(path);
        if (!bytes.ok()) {
            return bytes.failure();
        }
        file->contents = std::move(bytes.value());
    }
    // Stored only once the open has succeeded, so a failure leaves the number free.
    files_[static_cast<std::size_t>(number)] = std::move(file);
    return {};
}

void NumberedFiles::closeFileNumber(FileNumber number) {
    if (find(number) != nullptr) {
        // Destroys the sink too, so a write must be committed before its number is closed.
        files_[static_cast<std::size_t>(number)].reset();
    }
}

bool NumberedFiles::isOpen(FileNumber number) const {
    return find(number) != nullptr;
}

const std::string* NumberedFiles::contents(FileNumber number) const {
    const OpenFile* file = find(number);
    // An empty file that was read gives a pointer to an empty string, not nullptr. The pointer
    // holds until the number is closed.
    return file != nullptr && file->mode != OpenMode::binaryWrite ? &file->contents : nullptr;
}

ByteSink* NumberedFiles::sink(FileNumber number) {
    OpenFile* file = find(number);
    return file != nullptr ? file->sink.get() : nullptr;
}

}  // namespace varnel
