// What the Windows half of the file layer shares: names as UTF-16, the names Windows
// forbids, and Win32 error codes as the error numbers the file messages speak of.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/failure.h"

namespace varnel::win32 {

// Error numbers from this one up stand for the Win32 error (number - base) where no
// errno value means the same; systemReason words them as Windows does.
inline constexpr int win32ErrorBase = 0x10000;

// The UTF-8 name as UTF-16; nothing when it is not UTF-8.
std::optional<std::wstring> wideName(const std::string& utf8);
std::string utf8Name(const std::wstring& wide);

// A name Windows will not take for a file: a reserved device name (CON, NUL, COM1...)
// in any part, a colon but the drive's, a character Windows forbids, or a part ending
// in a dot or a space.
bool isForbiddenName(const std::string& path);

// The errno value for a Win32 error with the same meaning, or win32ErrorBase + code.
int errorNumberFor(DWORD error);

// Refusals that every Windows half gives the same way for `path`: a name Windows
// forbids, a file another program holds open. Nothing for other errors.
std::optional<Failure> commonRefusal(const std::string& path, DWORD error, bool writing);

// The call the atomic sink writes its temporary file with, in ::WriteFile's own shape:
// ::WriteFile itself, unless a test puts a disk that fills up in its place.
using WriteFileCall = BOOL(WINAPI*)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
extern WriteFileCall sinkWriteFile;

// A handle closed with its owner.
class UniqueHandle {
  public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE release() {
        HANDLE h = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return h;
    }
    void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
        if (valid()) {
            ::CloseHandle(handle_);
        }
        handle_ = handle;
    }
    // Closes now and says whether the system took it.
    bool close() {
        HANDLE h = release();
        return h == INVALID_HANDLE_VALUE || ::CloseHandle(h) != 0;
    }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace varnel::win32
