# Cross-builds the 64-bit Windows module on Debian with mingw-w64 (the posix
# threads flavour, whose libstdc++ has std::thread and std::mutex):
#   cmake -S . -B build-win -G Ninja --toolchain plugin/MingwToolchain.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELMOR_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${VELMOR_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELMOR_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VELMOR_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${VELMOR_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELMOR_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${VELMOR_MINGW_TRIPLE})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# JUCE's CMake package and its juceaide helper are host files; find them where
# Debian installs them, outside the Windows root.
if(NOT DEFINED JUCE_DIR)
    file(GLOB _velmor_juce_dirs /usr/lib/*/cmake/JUCE-* /usr/lib/cmake/JUCE-*)
    if(_velmor_juce_dirs)
        list(GET _velmor_juce_dirs 0 _velmor_juce_dir)
        set(JUCE_DIR ${_velmor_juce_dir} CACHE PATH "JUCE's CMake package")
    endif()
endif()

# Test programs link their runtime statically so Wine needs no mingw DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")

