# Instrumented builds, each in a build folder of its own (scripts/test-sanitizers.sh,
# scripts/fuzz.sh). The flags go on everything compiled from here on, JUCE's
# module code included, so a fault inside the framework shows up too.

option(VELMOR_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VELMOR_FUZZ "Build the libFuzzer targets (clang only)" OFF)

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

    # Line tables are enough for readable reports and keep the JUCE objects small.
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(velmor_debug_info -gline-tables-only)
    else()
        set(velmor_debug_info -g1)
    endif()

    add_compile_options(-fsanitize=${velmor_sanitizers} -fno-omit-frame-pointer ${velmor_debug_info})
    add_link_options(-fsanitize=address,undefined)
endif()
