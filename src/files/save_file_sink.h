// SaveFileSink: a file written atomically (a synced temporary put in the target's place
// only at the commit). Its POSIX and Windows halves live in posix/ and windows/.
#pragma once

#include <memory>
#include <string>

#include "base/byte_sink.h"
#include "base/failure.h"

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
class SaveFileSink : public ByteSink {
  public:
    enum class Temporary { namelessWherePossible, named };

    // Windows always names its temporary file.
    static Result<std::unique_ptr<SaveFileSink>> open(
        const std::string& path, Temporary temporary = Temporary::namelessWherePossible);
    SaveFileSink(const SaveFileSink&) = delete;
    SaveFileSink& operator=(const SaveFileSink&) = delete;

    bool canStartOver() const override { return true; }

    const std::string& path() const { return path_; }

  protected:
    explicit SaveFileSink(std::string path) : path_(std::move(path)) {}

    std::string path_;  // as given
};

}  // namespace varnel
