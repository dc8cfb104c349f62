// Names as UTF-16, the names Windows forbids, and Win32 errors as error numbers.
#include "files/windows/win32.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <string_view>

#include "files/file_messages.h"

namespace varnel::win32 {

// Converts names between UTF-8 and UTF-16, decides whether a path holds a name Windows forbids,
// and sorts Win32 error codes into errno values or ready refusals. The functions keep no state, so
// they can be called in any order. Each conversion asks the system for the length first and fills
// a string of that size on a second call. For the name check, isForbiddenName cuts a path into
// parts, isForbiddenPart judges each one, and the device names are compared last.
std::optional<std::wstring> wideName(const std::string& utf8) {
    if (utf8.empty()) {
        return std::wstring();
    }
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), size);
    return wide;
}

std::string utf8Name(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    // With no flags set, an unpaired surrogate becomes U+FFFD instead of failing, so such a name
    // does not convert back to itself. A failed sizing call returns 0 and ends as an empty string.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

namespace {

bool isReservedDeviceName(std::string_view part) {
    // The device names count with any extension: "nul.txt" is NUL too.
    std::string stem(part.substr(0, part.find('.')));
    // "nul .txt" leaves "nul " once the extension is cut, and must still match NUL.
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    for (char& c : stem) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    static constexpr std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(plain.begin(), plain.end(), stem) != plain.end()) {
        return true;
    }
    // The size test comes first, so stem[3] exists. COM1 to COM9 match; COM0 and COM10 do not.
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

bool isForbiddenPart(std::string_view part) {
    // Doubled or trailing separators give empty parts, which are harmless. "." and ".." have to
    // leave here, or the trailing-dot test below would refuse them.
    if (part.empty() || part == "." || part == "..") {
        return false;
    }
    if (part.back() == '.' || part.back() == ' ') {
        return true;
    }
    for (const char c : part) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // count as controls.
        if (static_cast<unsigned char>(c) < 32 ||
            std::string_view("<>:\"|?*").find(c) != std::string_view::npos) {
            return true;
        }
    }
    return isReservedDeviceName(part);
}

}  // namespace

bool isForbiddenName(const std::string& path) {
    std::string_view rest(path);
    // "C:\" or "C:" before the first part, or the "\\server\share" of a network name. A
    // drive followed by a name ("a:b", the current folder of drive A) is taken for the
    // file name it looks like, which Windows forbids.
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0])) &&
        (rest.size() == 2 || rest[2] == '\\' || rest[2] == '/')) {
        // "C:\aux.txt" becomes "\aux.txt": an empty part, which passes, then "aux.txt", which is
        // refused.
        rest.remove_prefix(2);
    } else if (rest.starts_with("\\\\") || rest.starts_with("//")) {
        return false;  // the network's own rules apply there
    }
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("/\\");
        // With no separator left, end is npos and substr takes the whole remainder, so the last
        // part is judged before the loop breaks.
        if (isForbiddenPart(rest.substr(0, end))) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return false;
}

int errorNumberFor(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_TOO_LARGE:
            return EFBIG;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_SUCCESS:
            return 0;
        default:
            // The offset keeps these codes apart from errno values: ERROR_SHARING_VIOLATION, 32,
            // becomes 0x10020.
            return win32ErrorBase + static_cast<int>(error);
    }
}

std::optional<Failure> commonRefusal(const std::string& path, DWORD error, bool writing) {
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return file_messages::openInAnotherProgram(path, writing);
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            return file_messages::forbiddenName(path);
        default:
            return std::nullopt;
    }
}

}  // namespace varnel::win32
