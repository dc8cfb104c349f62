# Cross-builds for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX-threads
# flavour, which std::thread needs). VARNEL_WINDOWS_PREFIXES lists the folders that hold
# the Windows builds of Qt, ERFA and GoogleTest (scripts/build-windows-deps makes them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VARNEL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARNEL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNEL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VARNEL_MINGW_TRIPLE}-windres)
set(CMAKE_STRIP ${VARNEL_MINGW_TRIPLE}-strip)
set(CMAKE_OBJDUMP ${VARNEL_MINGW_TRIPLE}-objdump)

# try_compile projects see the same folders.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VARNEL_WINDOWS_PREFIXES)

set(CMAKE_FIND_ROOT_PATH /usr/${VARNEL_MINGW_TRIPLE} ${VARNEL_WINDOWS_PREFIXES})
set(CMAKE_PREFIX_PATH ${VARNEL_WINDOWS_PREFIXES})
# Programs run on the build machine; libraries, headers and packages are the Windows ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks only at the Windows builds' .pc files, never at the build machine's.
set(pkgConfigDirs)
foreach(prefix IN LISTS VARNEL_WINDOWS_PREFIXES)
  list(APPEND pkgConfigDirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkgConfigDirs "${pkgConfigDirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkgConfigDirs}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
