# Cross build for 64-bit Windows with MinGW-w64 (Debian: g++-mingw-w64-x86-64).
#
#   cmake -S . -B build/mingw -G Ninja --toolchain cmake/mingw-w64-x86_64.cmake -DVELMAR_BUILD_UI=OFF
#
# Programs are linked statically (libgcc, libstdc++, winpthread), so they run on Windows or under Wine without any
# MinGW DLL beside them. Tests run through Wine (see wine-run.sh), each in the prefix given by VELMAR_WINEPREFIX, by
# default <build>/wineprefix.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMAR_MINGW_TRIPLET x86_64-w64-mingw32)
# The posix thread model gives the whole standard thread library; static linking keeps it self-contained.
find_program(CMAKE_C_COMPILER NAMES ${VELMAR_MINGW_TRIPLET}-gcc-posix ${VELMAR_MINGW_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${VELMAR_MINGW_TRIPLET}-g++-posix ${VELMAR_MINGW_TRIPLET}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${VELMAR_MINGW_TRIPLET}-windres windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VELMAR_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Packages built for this target elsewhere (GoogleTest) are named by GTest_DIR or CMAKE_PREFIX_PATH.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wineprefix")
endif()
