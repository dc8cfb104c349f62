// SaveFileSink: a file written atomically (a synced temporary renamed over the target).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/byte_sink.h"
#include "base/failure.h"
#include "files/unique_fd.h"

namespace varnel {

// Writes a file atomically: the bytes go to a temporary file in the target's folder,
// which is synced and renamed over the target only at commit(). Until then, and after
// any failure, the target is untouched. An existing target keeps its permission bits,
// or is not replaced, and, where the system allows, its owner and group. A file whose
// mode allows no one to write it is read-only, for root too. A symbolic link is
// followed to the file it leads to, which is replaced while the link stays; a link that
// leads nowhere creates its target. A link in a folder that anyone may write to and
// whose sticky bit is set (/tmp) is followed only when it is the caller's or the
// folder's owner's, as the kernel's protected_symlinks rule has it, whatever the
// machine's setting. Paths are bytes as given, not necessarily UTF-8.
//
// The temporary file has no name where the file system allows that (Linux's
// O_TMPFILE) and /proc can name it later, so a write cut off by a crash leaves nothing
// behind. It is given one, ".NAME.varnel-tmp-XXXXXX" beside the target
// (".varnel-tmp-XXXXXX" when that would be too long a name), just before the rename, or
// from the start on file systems without nameless files and where /proc is not
// mounted; a program that is killed at that moment leaves it, and it may be deleted.
class SaveFileSink final : public ByteSink {
  public:
    enum class Temporary { namelessWherePossible, named };

    static Result<std::unique_ptr<SaveFileSink>> open(
        const std::string& path, Temporary temporary = Temporary::namelessWherePossible);
    ~SaveFileSink() override;
    SaveFileSink(const SaveFileSink&) = delete;
    SaveFileSink& operator=(const SaveFileSink&) = delete;

    Result<void> write(std::string_view bytes) override;
    Result<void> rewriteStart(std::string_view bytes) override;
    bool canStartOver() const override { return true; }
    Result<void> startOver() override;
    Result<void> commit() override;

    const std::string& path() const { return path_; }

  private:
    explicit SaveFileSink(std::string path) : path_(std::move(path)) {}

    Result<void> prepare(Temporary temporary);
    std::string temporaryNameFor() const;
    bool withFreshName(int& error, const std::function<bool(const std::string&)>& make);
    bool createNamed(int& error);
    bool giveName(int& error);
    unsigned creationMode() const;
    std::string procPath() const;
    bool reachableThroughProc() const;
    Result<void> keepOwnerAndMode();
    Result<void> fail(int error);
    Result<void> fail(Failure failure);
    void removeTemporary();

    std::string path_;    // as given
    std::string target_;  // the file replaced, links followed
    std::string folder_;  // the target's folder
    std::string leaf_;    // the target's name in it
    UniqueFd folderFd_;
    UniqueFd file_;
    std::string temporaryName_;  // empty while the file has no name
    bool targetExisted_ = false;
    unsigned ownerId_ = 0;
    unsigned groupId_ = 0;
    unsigned mode_ = 0;
    bool committed_ = false;
    std::uint64_t written_ = 0;        // bytes the file has taken
    std::uint64_t writebackFrom_ = 0;  // the first byte the disk was not yet asked to write
    Result<void> status_;              // the first failure, once there is one
};

}  // namespace varnel
