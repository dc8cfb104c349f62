// The Windows half of file identity: the volume's serial number and the file's index,
// which GetFileInformationByHandle gives for what a name opens.
#include "files/file_identity.h"

#include "files/windows/win32.h"

namespace varnel {

namespace {

std::optional<FileIdentity> identityOfHandle(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(handle, &information) == 0) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<unsigned long long>(information.nFileIndexHigh) << 32U) |
                            information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
    const std::optional<std::wstring> wide = win32::wideName(path);
    if (!wide || win32::isForbiddenName(path)) {
        return std::nullopt;
    }
    // No access asked for: a file another program holds is still looked at.
    const win32::UniqueHandle file(
        ::CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return std::nullopt;
    }
    return identityOfHandle(file.get());
}

std::optional<FileIdentity> identityOfStandardInput() {
    return identityOfHandle(::GetStdHandle(STD_INPUT_HANDLE));
}

}  // namespace varnel
