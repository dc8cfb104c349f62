// The Windows half of the system's wording for an error number: the C library's for an
// errno value, Windows' own for a Win32 error that has none.
#include "files/system_error_text.h"

#include <cctype>
#include <cstring>

#include "files/windows/win32.h"

namespace varnel::file_messages {

std::string systemReason(int error) {
    std::string text;
    if (error >= win32::win32ErrorBase) {
        wchar_t* buffer = nullptr;
        const DWORD length =
            ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, static_cast<DWORD>(error - win32::win32ErrorBase), 0,
                             reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
        if (length > 0 && buffer != nullptr) {
            text = win32::utf8Name(std::wstring(buffer, length));
        }
        ::LocalFree(buffer);
        // Windows ends its sentences; ours goes on after the reason.
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                                 text.back() == '.')) {
            text.pop_back();
        }
        if (text.empty()) {
            text = "Windows error " + std::to_string(error - win32::win32ErrorBase);
        }
    } else {
        char buffer[256] = {};
        if (::strerror_s(buffer, sizeof buffer, error) == 0) {
            text = buffer;
        }
    }
    if (!text.empty()) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

}  // namespace varnel::file_messages
