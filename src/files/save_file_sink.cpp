#include "files/save_file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <random>

#include "files/file_messages.h"

namespace varnel {

namespace {

// As the kernel allows in one path.
constexpr int maxLinkHops = 40;

struct FollowedPath {
    std::string path;
    int error = 0;
};

// The file that `path` names once every symbolic link on its end is followed; a link
// that leads nowhere gives the name it leads to, so the write creates it there.
FollowedPath followLinks(const std::string& path) {
    std::string p = path;
    for (int hop = 0; hop <= maxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0) {
            return {p, errno == ENOENT ? 0 : errno};
        }
        if (!S_ISLNK(st.st_mode)) {
            return {p, 0};
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(p.c_str(), link.data(), link.size());
        if (length < 0) {
            return {p, errno};
        }
        link.resize(static_cast<std::size_t>(length));
        const std::size_t slash = p.rfind('/');
        p = link.starts_with('/') || slash == std::string::npos ? link
                                                                : p.substr(0, slash + 1) + link;
    }
    return {p, ELOOP};
}

std::string randomSuffix() {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix) {
        c = letters[pick(device)];
    }
    return suffix;
}

constexpr int namingAttempts = 100;

}  // namespace

Result<std::unique_ptr<SaveFileSink>> SaveFileSink::open(const std::string& path,
                                                         Temporary temporary) {
    std::unique_ptr<SaveFileSink> sink(new SaveFileSink(path));
    if (auto failure = sink->prepare(temporary)) {
        return *failure;
    }
    return sink;
}

SaveFileSink::~SaveFileSink() {
    if (!committed_) {
        removeTemporary();
    }
}

std::optional<Failure> SaveFileSink::prepare(Temporary temporary) {
    const FollowedPath followed = followLinks(path_);
    target_ = followed.path;
    const std::size_t slash = target_.rfind('/');
    folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : target_.substr(0, slash);
    leaf_ = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    if (followed.error != 0) {
        return file_messages::cannotPrepareWrite(path_, folder_, followed.error, false);
    }

    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return file_messages::isFolder(path_);
        }
        if (!S_ISREG(st.st_mode)) {
            return file_messages::notRegularFile(path_);
        }
        // A file that may not be written is not replaced either, though its folder
        // would allow it: being read-only is how its owner keeps it as it is.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS) {
            return file_messages::readOnlyFile(path_);
        }
        targetExisted_ = true;
        ownerId_ = st.st_uid;
        groupId_ = st.st_gid;
        mode_ = st.st_mode & 0777U;
    } else if (errno != ENOENT) {
        return file_messages::cannotPrepareWrite(path_, folder_, errno, false);
    }
    if (leaf_.empty()) {
        return file_messages::cannotPrepareWrite(path_, folder_, EISDIR, false);
    }

    folderFd_.reset(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd_.valid()) {
        return file_messages::cannotPrepareWrite(path_, folder_, errno, targetExisted_);
    }
    int error = 0;
    bool created = false;
    if (temporary == Temporary::namelessWherePossible) {
        file_.reset(::openat(folderFd_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        created = file_.valid();
        error = errno;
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
        copyOwnerAndMode();
    }
    return std::nullopt;
}

std::string SaveFileSink::temporaryNameFor() const {
    const std::string suffix = ".varnel-tmp-" + randomSuffix();
    const long longest = ::fpathconf(folderFd_.get(), _PC_NAME_MAX);
    const std::size_t limit = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
    // Beside a name of nearly the longest length the short form is the one that fits.
    const std::string named = "." + leaf_ + suffix;
    return named.size() <= limit ? named : suffix;
}

// Tries fresh temporary names until `make` succeeds with one, or fails for another
// reason than finding the name taken; the name made is kept for the rename.
bool SaveFileSink::withFreshName(int& error, const std::function<bool(const std::string&)>& make) {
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

bool SaveFileSink::createNamed(int& error) {
    return withFreshName(error, [this](const std::string& name) {
        file_.reset(
            ::openat(folderFd_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        return file_.valid();
    });
}

bool SaveFileSink::giveName(int& error) {
    const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
    return withFreshName(error, [this, &self](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), folderFd_.get(), name.c_str(), AT_SYMLINK_FOLLOW) ==
               0;
    });
}

void SaveFileSink::copyOwnerAndMode() {
    struct stat st {};
    if (::fstat(file_.get(), &st) == 0 && (st.st_uid != ownerId_ || st.st_gid != groupId_)) {
        // Only root may give a file away; anyone may keep the group of a file when they
        // belong to it. Where neither is allowed the new file stays the writer's.
        if (::fchown(file_.get(), ownerId_, groupId_) != 0) {
            [[maybe_unused]] const int ignored =
                ::fchown(file_.get(), static_cast<uid_t>(-1), groupId_);
        }
    }
    // After the owner: a change of owner may clear mode bits.
    ::fchmod(file_.get(), mode_);
}

bool SaveFileSink::fail(int error) {
    failure_ = file_messages::cannotWrite(path_, file_messages::reasonFor(error), targetExisted_)
                   .description;
    file_.reset();
    removeTemporary();
    return false;
}

void SaveFileSink::removeTemporary() {
    if (!temporaryName_.empty() && folderFd_.valid()) {
        ::unlinkat(folderFd_.get(), temporaryName_.c_str(), 0);
    }
    temporaryName_.clear();
}

bool SaveFileSink::write(std::string_view bytes) {
    if (!failure_.empty()) {
        return false;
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
    return true;
}

bool SaveFileSink::rewriteStart(std::string_view bytes) {
    if (!failure_.empty()) {
        return false;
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
    return true;
}

bool SaveFileSink::commit() {
    if (!failure_.empty() || committed_) {
        return failure_.empty();
    }
    // The file must hold every byte counted before it may replace the target.
    struct stat st {};
    if (::fstat(file_.get(), &st) != 0) {
        return fail(errno);
    }
    if (static_cast<std::uint64_t>(st.st_size) != written_) {
        failure_ =
            file_messages::cannotWrite(path_,
                                       "the file holds " + std::to_string(st.st_size) + " of the " +
                                           std::to_string(written_) + " bytes written",
                                       targetExisted_)
                .description;
        file_.reset();
        removeTemporary();
        return false;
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
    return true;
}

}  // namespace varnel
