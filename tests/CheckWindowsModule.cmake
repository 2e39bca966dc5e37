# Checks the Windows module as a host and Windows see it, with binutils'
# readers for PE files:
#   cmake -DMODULE=<dll> -DOBJDUMP=<objdump> -DWINDRES=<windres> -P CheckWindowsModule.cmake
# objdump lists the headers, the export table and the imported DLLs; windres
# decompiles the version resource.

cmake_minimum_required(VERSION 3.22)

set(failures "")

macro(fail message)
    string(APPEND failures "  ${message}\n")
endmacro()

foreach(tool OBJDUMP WINDRES)
    if(NOT ${tool} OR NOT EXISTS "${MODULE}")
        message(FATAL_ERROR "usage: cmake -DMODULE=<dll> -DOBJDUMP=<objdump> -DWINDRES=<windres> -P ${CMAKE_CURRENT_LIST_FILE}")
    endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p "${MODULE}" OUTPUT_VARIABLE headers RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "objdump cannot read ${MODULE}: ${errors}")
endif()

# A 64-bit DLL.
if(NOT headers MATCHES "file format pei-x86-64")
    fail("not a 64-bit x86 PE file")
endif()
if(NOT headers MATCHES "Magic[ \t]+020b[ \t]+\\(PE32\\+\\)")
    fail("optional header is not PE32+")
endif()
if(NOT headers MATCHES "Characteristics[^\n]*\n([ \t]+[^\n]*\n)*[ \t]+DLL\n")
    fail("not marked as a DLL")
endif()

# Exports: exactly the VST3 entry points of a Windows module, by name.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([ \t]+\\[[ 0-9]+\\][^\n]*\n)*)" table "${headers}")
# Brackets would group CMake list items: blank them out first.
string(REGEX REPLACE "[][]" " " table "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "[0-9]+[ \t]+[A-Za-z_][A-Za-z0-9_@]*" entries "${table}")
set(exports "")
foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^[0-9]+[ \t]+" "" name "${entry}")
    list(APPEND exports "${name}")
endforeach()
list(SORT exports)
if(NOT exports STREQUAL "ExitDll;GetPluginFactory;InitDll")
    fail("exports are [${exports}], expected [ExitDll;GetPluginFactory;InitDll]")
endif()

# Imports: system DLLs only. The mingw runtime (libstdc++, libgcc,
# winpthread) and the image and compression libraries are linked in.
set(system_dlls
    advapi32 bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 dwmapi dwrite dxgi gdi32 gdiplus imm32 kernel32
    msimg32 msvcrt ole32 oleaut32 opengl32 rpcrt4 secur32 setupapi shcore shell32 shlwapi user32 userenv
    uxtheme version winhttp wininet winmm ws2_32 wsock32)
string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${headers}")
if(NOT import_lines)
    fail("imports no DLL at all (expected kernel32.dll at least)")
endif()
set(imports "")
foreach(line IN LISTS import_lines)
    string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    list(APPEND imports "${dll}")
    string(TOLOWER "${dll}" lower)
    string(REGEX REPLACE "\\.dll$" "" base "${lower}")
    if(NOT base IN_LIST system_dlls AND NOT base MATCHES "^api-ms-win-")
        fail("imports ${dll}, which is not a Windows system DLL")
    endif()
endforeach()

# The version record.
execute_process(COMMAND ${WINDRES} -J coff -O rc -i "${MODULE}"
    OUTPUT_VARIABLE resources RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    fail("no resources readable: ${errors}")
endif()

string(REGEX MATCH "[0-9]+ VERSIONINFO\n(.*)" version_block "${resources}")
if(NOT version_block)
    fail("no version record")
else()
    foreach(field FILEVERSION PRODUCTVERSION)
        if(NOT version_block MATCHES "\n[ \t]*${field} 0, 2, 0, 0\n")
            fail("${field} is not 0.2.0.0")
        endif()
    endforeach()

    foreach(pair "CompanyName=VELMOR" "ProductName=VELMOR VOL 21" "FileDescription=VELMOR VOL 21"
                 "FileVersion=0.2.0" "ProductVersion=0.2.0")
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 key)
        list(GET pair 1 value)
        string(REGEX MATCH "VALUE \"${key}\", \"([^\"]*)\"" found "${version_block}")
        # Strings may be stored with their terminating zero.
        string(REGEX REPLACE "(\\\\0+|\\\\000)$" "" shown "${CMAKE_MATCH_1}")
        if(NOT found)
            fail("version record has no ${key}")
        elseif(NOT shown STREQUAL value)
            fail("version record's ${key} is \"${shown}\", expected \"${value}\"")
        endif()
    endforeach()
endif()

if(failures)
    message(FATAL_ERROR "${MODULE}:\n${failures}")
endif()

list(JOIN imports ", " import_text)
message(STATUS "exports ${exports}; imports ${import_text}; version 0.2.0.0")
