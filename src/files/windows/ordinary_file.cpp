// The Windows half of OrdinaryFile: a handle from CreateFileW that lets other programs
// read, write and rename the file meanwhile, looked at through itself.
#include "files/ordinary_file.h"

#include "files/file_messages.h"
#include "files/windows/win32.h"

namespace varnel {

// Opens a file for reading only once its handle has shown it to be a disk file, and not a folder
// or a device. The checks ask the open handle, not the name again, so the file checked is the file
// later read, even if the name is given to another meanwhile. Reading, rewinding and asking the
// size all share that handle, and reads go on from wherever its position stands.
struct OrdinaryFile::Handle {
    win32::UniqueHandle file;
};

OrdinaryFile::OrdinaryFile(std::string path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}
// Defaulted here, where Handle is a complete type, since destroying the owned Handle needs that. A
// moved-from object has no handle left, so it must not be read, rewound or asked its size.
OrdinaryFile::OrdinaryFile(OrdinaryFile&&) noexcept = default;
OrdinaryFile& OrdinaryFile::operator=(OrdinaryFile&&) noexcept = default;
OrdinaryFile::~OrdinaryFile() = default;

Result<OrdinaryFile> OrdinaryFile::open(const std::string& path) {
    const std::optional<std::wstring> wide = win32::wideName(path);
    if (!wide || win32::isForbiddenName(path)) {
        return file_messages::forbiddenName(path);
    }
    // Backup semantics let a folder be opened too, so that it is named as a folder.
    win32::UniqueHandle file(::CreateFileW(
        wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        if (auto refused = win32::commonRefusal(path, error, false)) {
            return *refused;
        }
        const int number = win32::errorNumberFor(error);
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            return file_messages::notFound(path);
        }
        return file_messages::cannotOpen(path, number, error == ERROR_ACCESS_DENIED);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file.get(), &information) == 0) {
        // Devices and pipes have no such information.
        if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
            return file_messages::notRegularFile(path);
        }
        return file_messages::cannotOpen(path, win32::errorNumberFor(::GetLastError()), false);
    }
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return file_messages::isFolder(path);
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return file_messages::notRegularFile(path);
    }
    return OrdinaryFile(path, std::make_unique<Handle>(Handle{std::move(file)}));
}

Result<std::size_t> OrdinaryFile::read(char* buffer, std::size_t size) {
    DWORD got = 0;
    // ReadFile counts in 32 bits, so one call asks for 1 GiB at most. Without the cap a buffer of
    // exactly 4 GiB would be cast to 0 and look like the end of the file. Callers must therefore
    // expect fewer bytes than they asked for; 0 for a non-empty buffer means the end.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30U));
    if (::ReadFile(handle_->file.get(), buffer, wanted, &got, nullptr) == 0) {
        const DWORD error = ::GetLastError();
        if (auto refused = win32::commonRefusal(path_, error, false)) {
            return *refused;
        }
        return file_messages::cannotRead(path_, win32::errorNumberFor(error));
    }
    return static_cast<std::size_t>(got);
}

Result<void> OrdinaryFile::rewind() {
    LARGE_INTEGER start{};
    if (::SetFilePointerEx(handle_->file.get(), start, nullptr, FILE_BEGIN) == 0) {
        return file_messages::cannotRead(path_, win32::errorNumberFor(::GetLastError()));
    }
    return {};
}

// Asks the handle, so the read position stays where it is; no value means the size could not be
// learned.
std::optional<std::uint64_t> OrdinaryFile::size() const {
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(handle_->file.get(), &size) == 0 || size.QuadPart < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

}  // namespace varnel
