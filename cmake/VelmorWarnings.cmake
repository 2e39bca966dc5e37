# Our own code builds without a warning on GCC, clang and mingw-w64. The
# scripts that CI runs turn warnings into errors with VELMOR_WARNINGS_AS_ERRORS;
# a plain build leaves them warnings, so a newer compiler's new warnings never
# stop a user's build.
option(VELMOR_WARNINGS_AS_ERRORS "Treat warnings in our own sources as errors" OFF)

# Warnings as errors, when asked for, for a target that sets its own warnings.
function(velmor_warnings_as_errors target)
    if(VELMOR_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# The engine's vector helpers are always inlined into code built for their
# width, so GCC's note that passing wide vectors between functions changes the
# calling convention never applies.
function(velmor_no_vector_abi_notes target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-psabi)
    endif()
endfunction()

# The common warnings for a target that holds only our code.
function(velmor_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    velmor_no_vector_abi_notes(${target})
    velmor_warnings_as_errors(${target})
endfunction()

# JUCE's module sources compiled inside one of our targets are the framework's
# code, not ours: their warnings are left to the framework and never fail our
# build. Applies to the calling directory's targets.
function(velmor_framework_sources_quiet)
    if(NOT VELMOR_WARNINGS_AS_ERRORS)
        return()
    endif()

    file(GLOB sources ${JUCE_MODULES_DIR}/*/juce_*.cpp)
    set_property(SOURCE ${sources} APPEND PROPERTY COMPILE_OPTIONS -w)
endfunction()
