// The POSIX half of file identity: the device and inode that stat gives.
#include "files/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

namespace varnel {

namespace {

std::optional<FileIdentity> identityFrom(int statResult, const struct stat& st) {
    if (statResult != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<unsigned long long>(st.st_dev),
                        static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat st {};
    const int result = ::stat(path.c_str(), &st);
    return identityFrom(result, st);
}

std::optional<FileIdentity> identityOfStandardInput() {
    struct stat st {};
    const int result = ::fstat(STDIN_FILENO, &st);
    return identityFrom(result, st);
}

}  // namespace varnel
