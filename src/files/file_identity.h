// Which file a name leads to, to tell whether two names are the same file; the POSIX
// and Windows halves live in posix/ and windows/.
#pragma once

#include <optional>
#include <string>

namespace varnel {

// Which file a name leads to, links followed: its device and inode (on Windows, the
// volume's serial number and the file's index).
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Nothing when no file of that name can be looked at (it does not exist, say).
std::optional<FileIdentity> identityOf(const std::string& path);
// The file that the standard input reads, when it is a file.
std::optional<FileIdentity> identityOfStandardInput();

}  // namespace varnel
