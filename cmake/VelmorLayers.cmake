# Our code is four layers, each using only those below it:
# engine <- presets <- plugin <- editor. Each layer gets an include root of
# its own in the build folder, holding nothing but a link to the layer's
# folder; a layer's sources see their own root and those below, so an include
# from a layer above does not build.
set(VELMOR_LAYERS engine presets plugin editor)

foreach(layer IN LISTS VELMOR_LAYERS)
    set(root ${CMAKE_BINARY_DIR}/layers/${layer})
    if(NOT EXISTS ${root}/${layer})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC COPY_ON_ERROR)
    endif()
endforeach()

# Adds the include roots of the layer and of those below it to the target.
function(velmor_layer_includes target scope layer)
    list(FIND VELMOR_LAYERS ${layer} top)
    if(top LESS 0)
        message(FATAL_ERROR "No layer named ${layer}")
    endif()

    foreach(index RANGE ${top})
        list(GET VELMOR_LAYERS ${index} below)
        target_include_directories(${target} ${scope} ${CMAKE_BINARY_DIR}/layers/${below})
    endforeach()
endfunction()

# One layer's sources that use the framework, compiled as part of the plug-in's
# shared code (shared_code, made by juce_add_plugin): the same framework
# headers, settings, flags and visibility, without compiling the framework's
# modules a second time.
function(velmor_add_layer target layer shared_code)
    add_library(${target} OBJECT ${ARGN})
    velmor_layer_includes(${target} PRIVATE ${layer})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${shared_code},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${shared_code},COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${shared_code},COMPILE_OPTIONS>)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_link_libraries(${shared_code} PRIVATE ${target})
endfunction()
