# One instrumented build (scripts/test-sanitizers.sh, scripts/fuzz.sh): the
# test suite with AddressSanitizer and UndefinedBehaviorSanitizer and, with
# VELMOR_FUZZ, the libFuzzer targets beside it. The flags go on everything
# compiled from here on; velmor_leave_uninstrumented takes them off JUCE
# modules that no outside data reaches, which would otherwise double the build.
# The ThreadSanitizer build (scripts/test-tsan.sh) is a folder of its own.

option(VELMOR_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELMOR_FUZZ "Build the libFuzzer targets and coverage instrumentation (clang only)" OFF)
option(VELMOR_THREAD_SANITIZER "Build with ThreadSanitizer, the framework included (clang)" OFF)

if(VELMOR_THREAD_SANITIZER)
    if(VELMOR_SANITIZE OR VELMOR_FUZZ)
        message(FATAL_ERROR "ThreadSanitizer needs a build folder of its own")
    endif()

    # Races inside the framework, which runs the wrapper, the parameters and
    # the message thread, count as much as ours: everything is instrumented.
    # -O1 keeps the instrumented code quick while the reports stay readable.
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1 -g)
    add_link_options(-fsanitize=thread)
endif()

if(VELMOR_SANITIZE OR VELMOR_FUZZ)
    set(velmor_sanitizers address,undefined)

    if(VELMOR_FUZZ)
        if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
            message(FATAL_ERROR "VELMOR_FUZZ needs clang: configure with CC=clang CXX=clang++")
        endif()

        # Coverage instrumentation everywhere; only the fuzz executables link
        # libFuzzer's main.
        set(velmor_sanitizers fuzzer-no-link,${velmor_sanitizers})
    endif()

    # Line tables are enough for readable reports and keep the objects small.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(velmor_debug_info -gline-tables-only)
    else()
        set(velmor_debug_info -g1)
    endif()

    add_compile_options(-fsanitize=${velmor_sanitizers} -fno-omit-frame-pointer ${velmor_debug_info})
    add_link_options(-fsanitize=address,undefined)
endif()

# Compiles the named JUCE modules without instrumentation wherever this
# directory's targets use them. Leaks and bad frees are still caught there,
# since the sanitizer runtime replaces the allocator for the whole process.
function(velmor_leave_uninstrumented)
    if(NOT (VELMOR_SANITIZE OR VELMOR_FUZZ))
        return()
    endif()

    foreach(module IN LISTS ARGN)
        file(GLOB sources ${JUCE_MODULES_DIR}/${module}/${module}*.cpp)
        set_property(SOURCE ${sources} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=all)
    endforeach()
endfunction()

# clang links the sanitizer runtime into executables only: an instrumented
# shared module finds it in the host that loads it, so its undefined
# references must be allowed.
function(velmor_module_uses_host_runtime target)
    if((VELMOR_SANITIZE OR VELMOR_FUZZ OR VELMOR_THREAD_SANITIZER) AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_link_options(${target} PRIVATE -Wl,-z,undefs)
    endif()
endfunction()
