# The 64-bit Windows module, cross-built with plugin/MingwToolchain.cmake and
# tested under Wine. Nothing here applies to other platforms.
if(NOT WIN32)
    return()
endif()

if(NOT MINGW)
    message(FATAL_ERROR "The Windows module is built with mingw-w64: use plugin/MingwToolchain.cmake")
endif()

# Debian's JUCE uses the system libpng and libjpeg instead of its bundled
# copies; Debian has them and expat for Linux only, so they are built here once
# per build folder from Debian's source packages, with GoogleTest for the tests.
set(VELMOR_WINDOWS_DEPS_PREFIX ${CMAKE_BINARY_DIR}/windows-deps/prefix)

foreach(_velmor_lib libpng16.a libjpeg.a libexpat.a libgtest.a)
    if(NOT EXISTS ${VELMOR_WINDOWS_DEPS_PREFIX}/lib/${_velmor_lib})
        message(STATUS "Building libpng, libjpeg, expat and GoogleTest for Windows")
        execute_process(
            COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/build-windows-deps.sh
                    ${VELMOR_WINDOWS_DEPS_PREFIX} ${CMAKE_TOOLCHAIN_FILE} ${CMAKE_BINARY_DIR}/windows-deps
            RESULT_VARIABLE _velmor_deps_result)
        if(NOT _velmor_deps_result EQUAL 0)
            message(FATAL_ERROR "Building the Windows dependencies failed")
        endif()
        break()
    endif()
endforeach()

list(APPEND CMAKE_FIND_ROOT_PATH ${VELMOR_WINDOWS_DEPS_PREFIX})

find_library(VELMOR_MINGW_ZLIB NAMES libz.a REQUIRED)

add_library(VelmorImageCodecs INTERFACE)
target_include_directories(VelmorImageCodecs SYSTEM INTERFACE ${VELMOR_WINDOWS_DEPS_PREFIX}/include)
target_link_libraries(VelmorImageCodecs INTERFACE
    ${VELMOR_WINDOWS_DEPS_PREFIX}/lib/libpng16.a
    ${VELMOR_WINDOWS_DEPS_PREFIX}/lib/libjpeg.a
    ${VELMOR_MINGW_ZLIB})

target_link_libraries(VelmorVol21 PRIVATE VelmorImageCodecs)

target_link_libraries(VelmorVol21 PRIVATE ${VELMOR_WINDOWS_DEPS_PREFIX}/lib/libexpat.a)
target_compile_definitions(VelmorVol21 PRIVATE XML_STATIC)

# The version record that Windows shows in the DLL's properties, from the
# same settings as the plug-in's own name, vendor and version.
enable_language(RC)
get_target_property(velmor_company VelmorVol21 JUCE_COMPANY_NAME)
get_target_property(velmor_product VelmorVol21 JUCE_PRODUCT_NAME)
get_target_property(velmor_version VelmorVol21 JUCE_VERSION)
string(REGEX MATCHALL "[0-9]+" velmor_version_numbers "${velmor_version}")
list(APPEND velmor_version_numbers 0 0 0 0)
list(SUBLIST velmor_version_numbers 0 4 velmor_version_numbers)
list(JOIN velmor_version_numbers "," velmor_version_commas)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionInfo.rc.in ${CMAKE_BINARY_DIR}/VersionInfo.rc @ONLY)
target_sources(VelmorVol21_VST3 PRIVATE ${CMAKE_BINARY_DIR}/VersionInfo.rc)

# A host loads the module on a machine without mingw: the C and C++ runtimes
# and winpthread go into the DLL, which then imports only system DLLs.
target_link_options(VelmorVol21_VST3 PRIVATE -static-libgcc -static-libstdc++ -static)

# Google Benchmark has no Windows build here.
set(VELMOR_BUILD_BENCHMARKS OFF)

# Tests run under Wine in a prefix of this build folder. Wine maps the Unix
# root to drive Z:, which is how Windows programs see paths of this build.
set(VELMOR_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(VELMOR_HOST_PATH_PREFIX "Z:")

find_program(VELMOR_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib64/wine NO_DEFAULT_PATH)
if(NOT VELMOR_WINE64)
    find_program(VELMOR_WINE64 NAMES wine64 wine)
endif()

if(VELMOR_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env WINEPREFIX=${VELMOR_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
        ${VELMOR_WINE64})
else()
    message(WARNING "Wine not found: the Windows tests can be built but not run")
endif()
