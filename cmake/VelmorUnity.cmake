# Each of our sources includes most of JUCE's headers and instantiates the
# same framework templates; compiled in batches, that work is done once per
# batch instead of once per file.
option(VELMOR_UNITY_BUILD "Compile our own sources in batches" ON)

# Batches every source of a target that holds only our own code.
function(velmor_unity_build target)
    if(VELMOR_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)

        # A test's fixture in an anonymous namespace is fine in its own file;
        # GCC warns once files are batched.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
            target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
        endif()
    endif()
endfunction()

# Batches the given sources as one group. JUCE's module sources in the same
# target belong to no group, so they stay separate: they are written to be
# compiled one by one.
function(velmor_unity_group target group)
    if(VELMOR_UNITY_BUILD)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
        set_source_files_properties(${ARGN} PROPERTIES UNITY_GROUP ${group})
    endif()
endfunction()
