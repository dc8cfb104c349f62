// The Windows half of the atomic sink: a named temporary beside the target, flushed to
// disk and put in the target's place by ReplaceFileW (or MoveFileExW for a new file).
#include "files/save_file_sink.h"

#include <cerrno>

#include "files/file_messages.h"
#include "files/temporary_names.h"
#include "files/windows/win32.h"

namespace varnel {

// Builds the new contents in a temporary beside the target and swaps it in only at the commit.
// Opening runs prepare(), which settles the real target and creates the temporary; writes, patches
// of the start and restarts then work on that one handle, and commit() checks, flushes, closes and
// renames. Each failure after opening goes through fail(), which keeps the error, closes the
// handle and deletes the temporary, so later calls return the same error. Writes reach the system
// through this replaceable pointer, so a substitute sees each of them.
win32::WriteFileCall win32::sinkWriteFile = ::WriteFile;

namespace {

// The ASCII suffix as the wide names of the Windows calls take it, a letter to a unit.
std::wstring wideRandomSuffix() {
    const std::string ascii = randomSuffix();
    return std::wstring(ascii.begin(), ascii.end());
}

// Where the folder ends in a name: after its last "/" or "\", or after "C:".
std::size_t leafStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) {
        return slash + 1;
    }
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

class WindowsSaveFileSink final : public SaveFileSink {
  public:
    explicit WindowsSaveFileSink(std::string path) : SaveFileSink(std::move(path)) {}
    // A sink dropped without a commit, or one whose prepare() failed, takes its temporary with it
    // and leaves the target as it was.
    ~WindowsSaveFileSink() override {
        if (!committed_) {
            removeTemporary();
        }
    }
    WindowsSaveFileSink(const WindowsSaveFileSink&) = delete;
    WindowsSaveFileSink& operator=(const WindowsSaveFileSink&) = delete;

    Result<void> prepare();

    Result<void> write(std::string_view bytes) override;
    Result<void> rewriteStart(std::string_view bytes) override;
    Result<void> startOver() override;
    Result<void> commit() override;

  private:
    Result<void> writeAll(std::string_view bytes);
    Result<void> fail(DWORD error);
    Result<void> fail(Failure failure);
    void removeTemporary();

    std::wstring target_;     // the file replaced, links followed
    std::string folder_;      // the target's folder as given, for messages
    std::wstring temporary_;  // empty once there is none
    win32::UniqueHandle file_;
    // Set by prepare(). It picks ReplaceFileW or a plain move at the commit and is handed to the
    // failure messages.
    bool targetExisted_ = false;
    bool committed_ = false;
    // The length the temporary must have at the commit. rewriteStart() leaves it alone, since it
    // only overwrites bytes already counted.
    std::uint64_t written_ = 0;
    // The first failure, which stays: the file is closed by then, so nothing can be resumed.
    Result<void> status_;
};

// The file a link (symbolic or a junction) leads to, by opening it.
std::optional<std::wstring> followedName(const std::wstring& name) {
    const win32::UniqueHandle file(
        ::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return std::nullopt;
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD length =
        ::GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()), 0);
    // On success the length leaves out the closing null; when the buffer is too small it is the
    // size needed, null included. A name of 300 characters first gives 301, the buffer grows to
    // 302, and the second call gives 300. A name that has grown again in between counts as not
    // followed.
    if (length >= final.size()) {
        final.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(file.get(), final.data(),
                                             static_cast<DWORD>(final.size()), 0);
    }
    if (length == 0 || length >= final.size()) {
        return std::nullopt;
    }
    final.resize(length);
    return final;
}

// Runs once, before any write. The checks come before the temporary is made, so a refused target
// leaves nothing in the folder.
Result<void> WindowsSaveFileSink::prepare() {
    if (path_.empty()) {
        return file_messages::emptyFileName();
    }
    const std::size_t leaf = leafStart(path_);
    folder_ = leaf == 0 ? "." : path_.substr(0, leaf > 1 ? leaf - 1 : leaf);
    if (folder_.empty()) {
        folder_ = path_.substr(0, 1);  // "\name": the root of the current drive
    }
    if (leaf == path_.size()) {
        const auto wide = win32::wideName(path_);
        const DWORD attributes =
            wide ? ::GetFileAttributesW(wide->c_str()) : INVALID_FILE_ATTRIBUTES;
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                   ? file_messages::isFolder(path_)
                   : file_messages::namesFolder(path_);
    }
    const std::optional<std::wstring> wide = win32::wideName(path_);
    if (!wide || win32::isForbiddenName(path_)) {
        return file_messages::forbiddenName(path_);
    }
    target_ = *wide;
    DWORD attributes = ::GetFileAttributesW(target_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // A link: the file it leads to is replaced, and the link stays.
        if (const auto followed = followedName(target_)) {
            target_ = *followed;
            attributes = ::GetFileAttributesW(target_.c_str());
        }
    }
    // A missing file is no failure: only ERROR_FILE_NOT_FOUND falls through, with targetExisted_
    // still false, and the commit will create the file. A missing folder is reported at once, as
    // no temporary could be made in it.
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_PATH_NOT_FOUND) {
            return file_messages::cannotPrepareWrite(path_, folder_, ENOENT, false);
        }
        if (error != ERROR_FILE_NOT_FOUND) {
            if (auto refused = win32::commonRefusal(path_, error, true)) {
                return *refused;
            }
            return file_messages::cannotPrepareWrite(path_, folder_, win32::errorNumberFor(error),
                                                     false);
        }
    } else {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return file_messages::isFolder(path_);
        }
        // Being read-only is how its owner keeps it as it is, as a mode without write
        // permission is on Linux.
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return file_messages::readOnlyFile(path_);
        }
        targetExisted_ = true;
        // Replacing needs the right to delete the old file: another program holding it
        // without sharing that is told now, before anything is written.
        const win32::UniqueHandle held(::CreateFileW(
            target_.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, 0, nullptr));
        // Only a common refusal or a denied access stops here; after another error the work goes
        // on, and the commit reports what still stands in the way.
        if (!held.valid()) {
            const DWORD error = ::GetLastError();
            if (auto refused = win32::commonRefusal(path_, error, true)) {
                return *refused;
            }
            if (error == ERROR_ACCESS_DENIED) {
                return file_messages::readOnlyFile(path_);
            }
        }
    }

    // The temporary file sits in the target's folder, so that it replaces it in one step.
    const std::size_t targetLeaf = target_.find_last_of(L"/\\");
    // Taken from target_, not path_: when a link leads to another folder or drive, the temporary
    // must lie beside the real file, or the final rename would have to cross volumes.
    const std::wstring folder =
        targetLeaf == std::wstring::npos ? std::wstring() : target_.substr(0, targetLeaf + 1);
    const std::wstring name =
        targetLeaf == std::wstring::npos ? target_ : target_.substr(targetLeaf + 1);
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        std::wstring candidate = folder + L"." + name + L".varnel-tmp-" + wideRandomSuffix();
        // The long form adds 19 characters to the name, the short one is 18 in all. With a folder
        // of 200 characters and a name of 50 the long form reaches 269, past MAX_PATH (260), and
        // the short one 218. If the folder alone leaves no room, the long form is tried as it is.
        if (candidate.size() >= MAX_PATH && folder.size() + 20 < MAX_PATH) {
            candidate = folder + L".varnel-tmp-" + wideRandomSuffix();
        }
        // CREATE_NEW fails on a name already taken, so another writer's file is never opened or
        // cut. Sharing nothing keeps other programs out while it is written, and also means the
        // handle must be closed before the file can be renamed or deleted by name.
        file_.reset(::CreateFileW(candidate.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file_.valid()) {
            temporary_ = candidate;
            return {};
        }
        error = ::GetLastError();
        // Only a name already taken is worth another draw; a full disk or a denied folder would
        // fail the same way each time.
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND) {
        return file_messages::cannotPrepareWrite(path_, folder_, ENOENT, targetExisted_);
    }
    return file_messages::cannotPrepareWrite(path_, folder_, win32::errorNumberFor(error),
                                             targetExisted_);
}

Result<void> WindowsSaveFileSink::fail(DWORD error) {
    if (auto refused = win32::commonRefusal(path_, error, true)) {
        return fail(*refused);
    }
    return fail(file_messages::cannotWrite(path_, win32::errorNumberFor(error), targetExisted_));
}

// Both overloads end here. The result is always a failure, so callers can return it directly.
Result<void> WindowsSaveFileSink::fail(Failure failure) {
    status_ = std::move(failure);
    file_.reset();
    removeTemporary();
    return status_;
}

// The handle goes first, as the file was opened without sharing and could not be deleted while
// open. Clearing the name makes a second call, such as the destructor's after fail(), do nothing.
void WindowsSaveFileSink::removeTemporary() {
    file_.reset();
    if (!temporary_.empty()) {
        ::DeleteFileW(temporary_.c_str());
    }
    temporary_.clear();
}

Result<void> WindowsSaveFileSink::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD done = 0;
        // WriteFile counts in 32 bits, so larger input goes out in pieces of at most 1 GiB: 2.5
        // GiB takes three calls when each is written whole.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30U));
        if (win32::sinkWriteFile(file_.get(), bytes.data(), wanted, &done, nullptr) == 0) {
            return fail(::GetLastError());
        }
        // A call that succeeds without taking a byte would keep this loop running for ever, so it
        // is treated as a full disk.
        if (done == 0) {
            return fail(static_cast<DWORD>(ERROR_DISK_FULL));
        }
        bytes.remove_prefix(done);
    }
    return {};
}

Result<void> WindowsSaveFileSink::write(std::string_view bytes) {
    if (!status_.ok()) {
        return status_;
    }
    if (auto wrote = writeAll(bytes); !wrote.ok()) {
        return wrote;
    }
    written_ += bytes.size();
    return {};
}

Result<void> WindowsSaveFileSink::rewriteStart(std::string_view bytes) {
    if (!status_.ok()) {
        return status_;
    }
    // Only bytes already written may be replaced. After 100 bytes a patch of 4 is accepted and the
    // count stays 100; a patch of 101 would lengthen the file behind the count, so it fails the
    // sink.
    if (bytes.size() > written_) {
        return fail(file_messages::cannotWrite(path_, EINVAL, targetExisted_));
    }
    LARGE_INTEGER start{};
    if (::SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN) == 0) {
        return fail(::GetLastError());
    }
    if (auto wrote = writeAll(bytes); !wrote.ok()) {
        return wrote;
    }
    // Back to the end, or the next write() would overwrite what follows the patch.
    if (::SetFilePointerEx(file_.get(), start, nullptr, FILE_END) == 0) {
        return fail(::GetLastError());
    }
    return {};
}

Result<void> WindowsSaveFileSink::startOver() {
    if (!status_.ok()) {
        return status_;
    }
    if (committed_) {
        return fail(file_messages::cannotWrite(path_, EINVAL, targetExisted_));
    }
    LARGE_INTEGER start{};
    // SetEndOfFile cuts the file at the current position, so the move to the start must come
    // first.
    if (::SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN) == 0 ||
        ::SetEndOfFile(file_.get()) == 0) {
        return fail(::GetLastError());
    }
    written_ = 0;
    return {};
}

Result<void> WindowsSaveFileSink::commit() {
    // A second commit after a successful one does nothing and reports success again.
    if (!status_.ok() || committed_) {
        return status_;
    }
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file_.get(), &size) == 0) {
        return fail(::GetLastError());
    }
    // A temporary shorter or longer than what was written must not replace a good file, so the
    // check comes before the target is touched.
    if (static_cast<std::uint64_t>(size.QuadPart) != written_) {
        return fail(file_messages::cannotWrite(path_,
                                               "the file holds " + std::to_string(size.QuadPart) +
                                                   " of the " + std::to_string(written_) +
                                                   " bytes written",
                                               targetExisted_));
    }
    // The data reaches the disk before the rename; the other way round, a power cut could leave
    // the target's name on contents never stored.
    if (::FlushFileBuffers(file_.get()) == 0) {
        return fail(::GetLastError());
    }
    if (!file_.close()) {
        return fail(::GetLastError());
    }
    // ReplaceFileW keeps the old file's attributes and permissions on the new one; a
    // reader sees the old file or the new, never a part.
    bool replaced = false;
    if (targetExisted_) {
        replaced = ::ReplaceFileW(target_.c_str(), temporary_.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
        if (!replaced) {
            const DWORD error = ::GetLastError();
            // The old file is untouched in these cases; anything else falls back to a move.
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                error == ERROR_ACCESS_DENIED) {
                return fail(error == ERROR_ACCESS_DENIED
                                ? file_messages::readOnlyFile(path_)
                                : file_messages::openInAnotherProgram(path_, true));
            }
        }
    }
    // Reached for a new file and when ReplaceFileW failed for another reason. Replacing is allowed
    // here too, as a file may have appeared under the name since prepare().
    if (!replaced && ::MoveFileExW(temporary_.c_str(), target_.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return fail(::GetLastError());
    }
    // The temporary's name is gone now, so a call that fails after the commit finds nothing to
    // delete.
    temporary_.clear();
    committed_ = true;
    return {};
}

}  // namespace

Result<std::unique_ptr<SaveFileSink>> SaveFileSink::open(const std::string& path,
                                                         Temporary /*temporary*/) {
    auto sink = std::make_unique<WindowsSaveFileSink>(path);
    if (auto prepared = sink->prepare(); !prepared.ok()) {
        return prepared.failure();
    }
    std::unique_ptr<SaveFileSink> opened = std::move(sink);
    return opened;
}

}  // namespace varnel
