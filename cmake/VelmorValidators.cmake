# The outside validators as tests of the built bundle: Steinberg's validator
# in extensive mode and pluginval at its highest strictness with its editor
# tests, over a few fixed seeds. scripts/run-validator.sh finds them (or
# reports the test as skipped); a failing pluginval test names its seed.
# Only plain builds: an instrumented module needs a host with the sanitizer's
# runtime, which the validators are not.

set(VELMOR_PLUGINVAL_SEEDS 1 2 3 CACHE STRING "pluginval's random seeds, one test each")

set(velmor_run_validator ${PROJECT_SOURCE_DIR}/scripts/run-validator.sh)

# The Linux bundle: the VST3 validator and pluginval.
function(velmor_add_linux_validator_tests bundle)
    add_test(NAME validator_extensive COMMAND bash ${velmor_run_validator} validator -e "${bundle}")
    set_tests_properties(validator_extensive PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)

    foreach(seed IN LISTS VELMOR_PLUGINVAL_SEEDS)
        # A home of its own: pluginval keeps settings there, and runs at the
        # same time as the other seeds. Mostly waiting, it starts early.
        set(home ${CMAKE_CURRENT_BINARY_DIR}/pluginval-home-${seed})
        file(MAKE_DIRECTORY ${home})
        add_test(NAME pluginval_strict_seed_${seed}
            COMMAND bash ${velmor_run_validator} pluginval --strictness-level 10 --random-seed ${seed}
                    --timeout-ms 600000 --validate "${bundle}")
        set_tests_properties(pluginval_strict_seed_${seed} PROPERTIES
            SKIP_RETURN_CODE 77 TIMEOUT 1200 COST 500 ENVIRONMENT HOME=${home})
    endforeach()
endfunction()

# The Windows module: the VST3 validator's Windows build under Wine, given
# the bundle as Windows sees it (drive Z:) and the tests' Wine settings.
function(velmor_add_windows_validator_tests bundle wine prefix)
    add_test(NAME validator_windows_extensive
        COMMAND bash ${velmor_run_validator} validator.exe -e "${bundle}")
    set_tests_properties(validator_windows_extensive PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900
        ENVIRONMENT "VELMOR_WINE=${wine};WINEPREFIX=${prefix};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
endfunction()
