# Checks that the Windows module holds 256-bit code and no aligned move of a
# 256-bit or wider register to or from memory: mingw keeps the Windows x64
# stack only 16-byte aligned, so such a move to a spill slot or a local faults
# on some calls and not on others.
#   cmake -DMODULE=<dll> -DOBJDUMP=<objdump> -P CheckVectorMoves.cmake

cmake_minimum_required(VERSION 3.22)

if(NOT OBJDUMP OR NOT EXISTS "${MODULE}")
    message(FATAL_ERROR "usage: cmake -DMODULE=<dll> -DOBJDUMP=<objdump> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

# The moves that fault on memory not aligned to their width, in objdump's
# AT&T syntax, where a memory operand has parentheses.
set(aligned_move "[ \t](vmovap[sd]|vmovdqa(32|64)?|vmovnt[a-z]*)[ \t][^\n]*%[yz]mm")
set(memory_operand "\\(")

foreach(sample "vmovaps %ymm3,0x40(%rsp)" "vmovdqa 0x20(%rbp),%ymm0" "vmovntps %ymm1,(%rcx)")
    if(NOT " ${sample}" MATCHES "${aligned_move}" OR NOT sample MATCHES "${memory_operand}")
        message(FATAL_ERROR "the check does not recognise ${sample}")
    endif()
endforeach()

# Only the lines that name a 256-bit or wider register come back from grep.
execute_process(
    COMMAND ${OBJDUMP} -d --no-show-raw-insn "${MODULE}"
    COMMAND grep -E "%[yz]mm"
    OUTPUT_VARIABLE wide_lines ERROR_VARIABLE errors
    RESULTS_VARIABLE results)
list(GET results 0 objdump_result)
if(NOT objdump_result EQUAL 0)
    message(FATAL_ERROR "objdump cannot disassemble ${MODULE}: ${errors}")
endif()

# Brackets and semicolons would group or split CMake list items: blank them out.
string(REGEX REPLACE "[][;]" " " wide_lines "${wide_lines}")
string(REGEX MATCHALL "[^\n]+" lines "${wide_lines}")
list(LENGTH lines wide_count)
if(wide_count EQUAL 0)
    message(FATAL_ERROR "${MODULE} holds no 256-bit instruction: the wide lanes are missing")
endif()

set(faulting "")
foreach(line IN LISTS lines)
    if(line MATCHES "${aligned_move}" AND line MATCHES "${memory_operand}")
        string(APPEND faulting "  ${line}\n")
    endif()
endforeach()

if(faulting)
    message(FATAL_ERROR "${MODULE} moves 256-bit registers with aligned moves to or from memory:\n${faulting}")
endif()

message(STATUS "${wide_count} instructions on 256-bit registers, no aligned move of them to or from memory")
