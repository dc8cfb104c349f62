// The POSIX half of the atomic sink: a nameless temporary where Linux allows it, named
// through /proc at the commit and renamed over the target, owner and mode kept.
#include "files/save_file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <functional>

#include "files/file_messages.h"
#include "files/posix/unique_fd.h"
#include "files/temporary_names.h"

namespace varnel {

namespace {

// As the kernel allows in one path.
constexpr int maxLinkHops = 40;

struct FollowedPath {
    std::string path;
    int error = 0;
    std::string refusedLink;  // a link that may not be followed, when there is one
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The rule by which the kernel keeps links planted in shared folders such as /tmp from
// being followed (fs.protected_symlinks = 1): in a folder that anyone may write to and
// whose sticky bit is set, a link is followed only for its owner or when it belongs to
// the folder's owner. The writer follows links itself, so it keeps the rule itself,
// whatever the machine's setting.
bool mayFollow(const std::string& link, const struct stat& linkStatus) {
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0) {
        return true;  // what cannot be looked at cannot be written either, and says so
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folder.st_uid;
}

// The file that `path` names once every symbolic link on its end is followed; a link
// that leads nowhere gives the name it leads to, so the write creates it there.
FollowedPath followLinks(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            return {p, errno == ENOENT ? 0 : errno, {}};
        }
        if (!S_ISLNK(st.st_mode)) {
            return {p, 0, {}};
        }
        if (!mayFollow(p, st)) {
            return {p, EACCES, p};
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(p.c_str(), link.data(), link.size());
        if (length < 0) {
            return {p, errno, {}};
        }
        link.resize(static_cast<std::size_t>(length));
        const std::size_t slash = p.rfind('/');
        p = link.starts_with('/') || slash == std::string::npos ? link
                                                                : p.substr(0, slash + 1) + link;
    }
    return {p, ELOOP, {}};
}

class PosixSaveFileSink final : public SaveFileSink {
  public:
    explicit PosixSaveFileSink(std::string path) : SaveFileSink(std::move(path)) {}
    ~PosixSaveFileSink() override;
    PosixSaveFileSink(const PosixSaveFileSink&) = delete;
    PosixSaveFileSink& operator=(const PosixSaveFileSink&) = delete;

    Result<void> prepare(Temporary temporary);

    Result<void> write(std::string_view bytes) override;
    Result<void> rewriteStart(std::string_view bytes) override;
    Result<void> startOver() override;
    Result<void> commit() override;

  private:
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

}  // namespace

Result<std::unique_ptr<SaveFileSink>> SaveFileSink::open(const std::string& path,
                                                         Temporary temporary) {
    auto sink = std::make_unique<PosixSaveFileSink>(path);
    if (auto prepared = sink->prepare(temporary); !prepared.ok()) {
        return prepared.failure();
    }
    std::unique_ptr<SaveFileSink> opened = std::move(sink);
    return opened;
}

PosixSaveFileSink::~PosixSaveFileSink() {
    if (!committed_) {
        removeTemporary();
    }
}

Result<void> PosixSaveFileSink::prepare(Temporary temporary) {
    if (path_.empty()) {
        return file_messages::emptyFileName();
    }
    const FollowedPath followed = followLinks(path_);
    target_ = followed.path;
    const std::size_t slash = target_.rfind('/');
    folder_ = folderOf(target_);
    leaf_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    if (!followed.refusedLink.empty()) {
        return file_messages::plantedLink(path_, followed.refusedLink,
                                          folderOf(followed.refusedLink));
    }
    struct stat st {};
    if (leaf_.empty()) {
        // "name/" is a folder's name, whether or not there is one.
        return ::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)
                   ? file_messages::isFolder(path_)
                   : file_messages::namesFolder(path_);
    }
    if (followed.error != 0) {
        return file_messages::cannotPrepareWrite(path_, folder_, followed.error, false);
    }
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return file_messages::isFolder(path_);
        }
        if (!S_ISREG(st.st_mode)) {
            return file_messages::notRegularFile(path_);
        }
        // A file that may not be written is not replaced either, though its folder
        // would allow it: being read-only is how its owner keeps it as it is. Its mode
        // says so even to root, whom access() would let write anything.
        if ((st.st_mode & 0222U) == 0 ||
            (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS)) {
            return file_messages::readOnlyFile(path_);
        }
        targetExisted_ = true;
        ownerId_ = st.st_uid;
        groupId_ = st.st_gid;
        mode_ = st.st_mode & 0777U;
    } else if (errno != ENOENT) {
        return file_messages::cannotPrepareWrite(path_, folder_, errno, false);
    }

    folderFd_.reset(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd_.valid()) {
        return file_messages::cannotPrepareWrite(path_, folder_, errno, targetExisted_);
    }
    int error = 0;
    bool created = false;
    if (temporary == Temporary::namelessWherePossible) {
        file_.reset(
            ::openat(folderFd_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, creationMode()));
        created = file_.valid();
        error = errno;
        // A nameless file is given its name through /proc, which a chroot or a small
        // container may lack; then the file has a name from the start.
        if (created && !reachableThroughProc()) {
            file_.reset();
            created = false;
            error = EOPNOTSUPP;
        }
    }
    // File systems without nameless files say so in one of these ways.
    if (!created && (temporary == Temporary::named || error == EOPNOTSUPP || error == EISDIR ||
                     error == EINVAL)) {
        created = createNamed(error);
    }
    if (!created) {
        return file_messages::cannotPrepareWrite(path_, folder_, error, targetExisted_);
    }
    if (targetExisted_) {
        if (auto kept = keepOwnerAndMode(); !kept.ok()) {
            file_.reset();
            removeTemporary();
            return kept;
        }
    }
    return {};
}

// Until it has the permissions of the file it replaces, the new file is the writer's
// alone, so that a secret's copy is never readable by others, not even for a moment.
unsigned PosixSaveFileSink::creationMode() const {
    return targetExisted_ ? 0600U : 0666U;
}

std::string PosixSaveFileSink::procPath() const {
    return "/proc/self/fd/" + std::to_string(file_.get());
}

bool PosixSaveFileSink::reachableThroughProc() const {
    struct stat open {};
    struct stat named {};
    return ::fstat(file_.get(), &open) == 0 && ::stat(procPath().c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::string PosixSaveFileSink::temporaryNameFor() const {
    const std::string suffix = ".varnel-tmp-" + randomSuffix();
    const long longest = ::fpathconf(folderFd_.get(), _PC_NAME_MAX);
    const std::size_t limit = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
    // Beside a name of nearly the longest length the short form is the one that fits.
    const std::string named = "." + leaf_ + suffix;
    return named.size() <= limit ? named : suffix;
}

// Tries fresh temporary names until `make` succeeds with one, or fails for another
// reason than finding the name taken; the name made is kept for the rename.
bool PosixSaveFileSink::withFreshName(int& error,
                                      const std::function<bool(const std::string&)>& make) {
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const std::string name = temporaryNameFor();
        if (make(name)) {
            temporaryName_ = name;
            return true;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = errno;
    return false;
}

bool PosixSaveFileSink::createNamed(int& error) {
    return withFreshName(error, [this](const std::string& name) {
        file_.reset(::openat(folderFd_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             creationMode()));
        return file_.valid();
    });
}

bool PosixSaveFileSink::giveName(int& error) {
    const std::string self = procPath();
    return withFreshName(error, [this, &self](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), folderFd_.get(), name.c_str(), AT_SYMLINK_FOLLOW) ==
               0;
    });
}

Result<void> PosixSaveFileSink::keepOwnerAndMode() {
    struct stat st {};
    if (::fstat(file_.get(), &st) == 0 && (st.st_uid != ownerId_ || st.st_gid != groupId_)) {
        // Only root may give a file away; anyone may keep the group of a file when they
        // belong to it. Where neither is allowed the new file stays the writer's.
        if (::fchown(file_.get(), ownerId_, groupId_) != 0) {
            [[maybe_unused]] const int ignored =
                ::fchown(file_.get(), static_cast<uid_t>(-1), groupId_);
        }
    }
    // After the owner: a change of owner may clear mode bits. A file that cannot have
    // the old one's permissions does not replace it, lest it open a secret to others.
    if (::fchmod(file_.get(), mode_) != 0) {
        return file_messages::cannotKeepPermissions(path_, mode_, errno);
    }
    return {};
}

Result<void> PosixSaveFileSink::fail(int error) {
    return fail(file_messages::cannotWrite(path_, error, targetExisted_));
}

Result<void> PosixSaveFileSink::fail(Failure failure) {
    status_ = std::move(failure);
    file_.reset();
    removeTemporary();
    return status_;
}

void PosixSaveFileSink::removeTemporary() {
    if (!temporaryName_.empty() && folderFd_.valid()) {
        ::unlinkat(folderFd_.get(), temporaryName_.c_str(), 0);
    }
    temporaryName_.clear();
}

Result<void> PosixSaveFileSink::write(std::string_view bytes) {
    if (!status_.ok()) {
        return status_;
    }
    while (!bytes.empty()) {
        const ssize_t done = ::write(file_.get(), bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return fail(done < 0 ? errno : ENOSPC);
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
        written_ += static_cast<std::size_t>(done);
    }
    // The disk is asked to start on what was written every few mebibytes, without
    // waiting for it, so that the sync at the commit waits only for the last of a long
    // file instead of all of it. A hint: a system without it syncs all at the commit.
    constexpr std::uint64_t writebackStep = 8 * 1024 * 1024;
    if (written_ - writebackFrom_ >= writebackStep) {
        ::sync_file_range(file_.get(), static_cast<off_t>(writebackFrom_),
                          static_cast<off_t>(written_ - writebackFrom_), SYNC_FILE_RANGE_WRITE);
        writebackFrom_ = written_;
    }
    return {};
}

Result<void> PosixSaveFileSink::rewriteStart(std::string_view bytes) {
    if (!status_.ok()) {
        return status_;
    }
    if (bytes.size() > written_) {
        return fail(EINVAL);
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t done =
            ::pwrite(file_.get(), bytes.data() + at, bytes.size() - at, static_cast<off_t>(at));
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            return fail(done < 0 ? errno : ENOSPC);
        }
        at += static_cast<std::size_t>(done);
    }
    return {};
}

Result<void> PosixSaveFileSink::startOver() {
    if (!status_.ok()) {
        return status_;
    }
    if (committed_) {
        return fail(EINVAL);
    }
    if (::ftruncate(file_.get(), 0) != 0 || ::lseek(file_.get(), 0, SEEK_SET) != 0) {
        return fail(errno);
    }
    written_ = 0;
    writebackFrom_ = 0;
    return {};
}

Result<void> PosixSaveFileSink::commit() {
    if (!status_.ok() || committed_) {
        return status_;
    }
    // The file must hold every byte counted before it may replace the target.
    struct stat st {};
    if (::fstat(file_.get(), &st) != 0) {
        return fail(errno);
    }
    if (static_cast<std::uint64_t>(st.st_size) != written_) {
        return fail(file_messages::cannotWrite(path_,
                                               "the file holds " + std::to_string(st.st_size) +
                                                   " of the " + std::to_string(written_) +
                                                   " bytes written",
                                               targetExisted_));
    }
    if (::fsync(file_.get()) != 0) {
        return fail(errno);
    }
    int error = 0;
    if (temporaryName_.empty() && !giveName(error)) {
        return fail(error);
    }
    if (!file_.close()) {
        return fail(errno);
    }
    if (::renameat(folderFd_.get(), temporaryName_.c_str(), folderFd_.get(), leaf_.c_str()) != 0) {
        return fail(errno);
    }
    temporaryName_.clear();
    committed_ = true;
    // The rename is on disk once the folder is; the file is complete whatever this says.
    ::fsync(folderFd_.get());
    return {};
}

}  // namespace varnel
