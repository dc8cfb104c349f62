// runProcess on Windows: CreateProcessW with the standard handles on files, the exit
// code from the process. The limits of ProcessOptions have no Windows counterpart; the
// tests that set them are left out there.
#include <windows.h>

#include <string>

#include "support/run_process.h"
#include "support/temp_dir.h"

namespace varnel::test {

namespace {

std::wstring wide(const std::string& utf8) {
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) {
        return {};
    }
    // The first call only measures. The length is passed explicitly, so no terminator is counted
    // or written.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), size);
    return text;
}

// An argument as CommandLineToArgvW reads it back.
std::wstring quoted(const std::wstring& arg) {
    // Backslashes alone need no quoting, as they are literal unless a quote follows. An empty
    // argument does need it, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. Before a quote
        // they are doubled, plus one to escape the quote: one backslash and a quote come out as
        // three backslashes and a quote. Before anything else they are written as they were.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    // The closing quote follows, so trailing backslashes are doubled to keep them from escaping
    // it.
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

// The TRUE makes the handle inheritable, without which the child could not use it. Writing empties
// an existing file or creates it; reading needs one that exists. Failure gives
// INVALID_HANDLE_VALUE, which the caller checks.
HANDLE openInherited(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    // The default input in ProcessOptions is the Unix name of the null device; Windows calls it
    // NUL.
    const std::string name = path == "/dev/null" ? "NUL" : path;
    return CreateFileW(wide(name).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
    ProcessOptions options;
    options.input = input;
    return runProcess(program, args, options);
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    // Declared first, so the folder outlives the handles and is removed only after the output has
    // been read back.
    TempDir dir;
    const std::string outPath = options.output.empty() ? dir.file("stdout") : options.output;
    const std::string errPath = dir.file("stderr");
    ProcessResult result;
    {
        const HANDLE in = openInherited(options.input, false);
        const HANDLE out = openInherited(outPath, true);
        const HANDLE err = openInherited(errPath, true);
        // The program's name leads the command line because the child takes its first item as
        // argv[0]. The string is not const since CreateProcessW may write to the buffer.
        std::wstring commandLine = quoted(wide(program));
        for (const std::string& a : args) {
            commandLine += L" " + quoted(wide(a));
        }
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Without this flag the three handles below would be ignored.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        // If a file cannot be opened or the program cannot be started, exitStatus keeps its
        // initial -1.
        if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE &&
            err != INVALID_HANDLE_VALUE &&
            CreateProcessW(wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                           nullptr, nullptr, &startup, &process) != 0) {
            // The exit code is final only once the process has ended; until then
            // GetExitCodeProcess reports STILL_ACTIVE.
            WaitForSingleObject(process.hProcess, INFINITE);
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            result.exitStatus = static_cast<int>(code);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        // The parent's own handles must go before the folder does: they were opened without delete
        // sharing, so Windows would refuse to remove the files.
        for (const HANDLE h : {in, out, err}) {
            if (h != INVALID_HANDLE_VALUE) {
                CloseHandle(h);
            }
        }
    }
    result.out = options.output.empty() ? readBytes(outPath) : std::string();
    result.err = readBytes(errPath);
    return result;
}

}  // namespace varnel::test
