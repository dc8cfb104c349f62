// The Windows half of a program's start: byte-true standard streams, and the arguments
// from the UTF-16 command line as UTF-8, whatever the code page.
#include "files/process_start.h"

// <shellapi.h> needs the types of <windows.h> before it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>

#include "files/windows/win32.h"

namespace varnel {

std::vector<std::string> startProcess(int argc, char** argv) {
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return {argv + 1, argv + argc};
    }
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        args.push_back(win32::utf8Name(wide[i]));
    }
    ::LocalFree(wide);
    return args;
}

}  // namespace varnel
