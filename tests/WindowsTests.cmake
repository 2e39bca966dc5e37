# Tests of the Windows module, run under Wine (plugin/Windows.cmake sets the
# emulator): every end-to-end suite (Host*Test.cpp) against the built bundle,
# the voices' wide lanes, and checks of the DLL's exports, imports, version
# record and vector moves.

file(GLOB velmor_host_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Host*Test.cpp)

add_executable(velmor_host_tests
    JuceTestMain.cpp
    ${velmor_host_test_sources}
)
target_link_libraries(velmor_host_tests PRIVATE VelmorTestHostUsage GTest::gtest gdi32)
target_compile_definitions(velmor_host_tests PRIVATE
    VELMOR_BUNDLE_PATH="${VELMOR_HOST_PATH_PREFIX}$<TARGET_FILE_DIR:VelmorVol21_VST3>/../..")
add_dependencies(velmor_host_tests VelmorVol21_VST3)
velmor_unity_build(velmor_host_tests)
velmor_warnings(velmor_host_tests)

# Discovery runs the program under Wine too; its first start in a new prefix
# can take a while. The suites share one Wine desktop, where a window test's
# posted clicks went astray while another suite's window was up, so they take
# turns.
gtest_discover_tests(velmor_host_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                     PROPERTIES RESOURCE_LOCK wine_desktop)

# The voices' 256-bit lanes as the module's own build chooses and runs them,
# and its render against the Linux bundle's (the processor among it, so with
# JUCE alive around the tests).
add_executable(velmor_wide_lanes_tests JuceTestMain.cpp WideLanesTest.cpp)
target_link_libraries(velmor_wide_lanes_tests PRIVATE VelmorVol21Usage GTest::gtest)
velmor_warnings(velmor_wide_lanes_tests)
gtest_discover_tests(velmor_wide_lanes_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120)

# The module as a Windows host finds it: a PE32+ DLL exporting the VST3 entry
# points, importing only system DLLs, with its version record.
add_test(NAME velmor_windows_module
    COMMAND ${CMAKE_COMMAND}
        -DMODULE=$<TARGET_FILE:VelmorVol21_VST3>
        -DOBJDUMP=${CMAKE_OBJDUMP}
        -DWINDRES=${CMAKE_RC_COMPILER}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckWindowsModule.cmake)

# Its 256-bit code, with no aligned move that the Windows stack could fault.
add_test(NAME velmor_windows_vector_moves
    COMMAND ${CMAKE_COMMAND}
        -DMODULE=$<TARGET_FILE:VelmorVol21_VST3>
        -DOBJDUMP=${CMAKE_OBJDUMP}
        -P ${CMAKE_CURRENT_SOURCE_DIR}/CheckVectorMoves.cmake)

# Steinberg's validator for Windows, extensive mode, on the module under Wine.
if(VELMOR_WINE64)
    include(${PROJECT_SOURCE_DIR}/cmake/VelmorValidators.cmake)
    get_target_property(velmor_bundle VelmorVol21_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
    velmor_add_windows_validator_tests("${VELMOR_HOST_PATH_PREFIX}${velmor_bundle}" ${VELMOR_WINE64}
                                       ${VELMOR_WINE_PREFIX})
endif()
