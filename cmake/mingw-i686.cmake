# Cross-compiles the 32-bit Windows console program with the i686 MinGW-w64 compiler.
#
# The program is linked statically, so libgcc, libstdc++ and winpthread are inside vellumar.exe
# and it imports only DLLs that come with Windows. Test programs built here run through Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

# The compiler's POSIX thread model: with it libstdc++ has std::mutex, which GoogleTest needs.
# The program starts no threads; the thread library it brings is linked in statically too.
set(mingw_prefix i686-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# Headers and libraries come from the cross compiler's own tree, programs from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# The release program carries no symbols: a player has no use for them.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -s)

# ctest starts the test programs through Wine (WINEPREFIX and WINEARCH come from the
# environment; see the windows test preset).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
