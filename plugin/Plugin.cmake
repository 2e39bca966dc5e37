# The VST3 module. juce_add_plugin makes the static target VelmorVol21 (the
# shared code that tests and benchmarks link) and VelmorVol21_VST3 (the bundle).
juce_add_plugin(VelmorVol21
    PRODUCT_NAME "VELMOR VOL 21"
    COMPANY_NAME "VELMOR"
    COMPANY_WEBSITE "https://velmor.example.org"
    COMPANY_EMAIL ""
    PLUGIN_MANUFACTURER_CODE Vlmr
    PLUGIN_CODE Vmx4
    VERSION 0.2.0
    FORMATS VST3
    IS_SYNTH TRUE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES Instrument Synth
)

# Our sources, one object library per layer (cmake/VelmorLayers.cmake), all
# compiled into VelmorVol21. Each library's sources are one or two batches.
velmor_add_layer(VelmorEngine engine VelmorVol21
    engine/HoldRewrite.cpp
    engine/ParameterLayout.cpp
    engine/TextNumber.cpp
    engine/VelmorSynthesiser.cpp
    engine/VelmorVoice.cpp
)
velmor_unity_build(VelmorEngine)
velmor_no_vector_abi_notes(VelmorEngine)

set(velmor_preset_sources
    presets/FactoryPresets.cpp
    presets/FactoryPresetsAppended.cpp
    presets/FactoryPresetsLate.cpp
    presets/FactoryPresetsListed.cpp
    presets/PresetLibrary.cpp
    presets/PresetState.cpp
    presets/SafeXmlParse.cpp
    presets/UserBankStore.cpp
    presets/UserPresetFiles.cpp
    presets/BankPack.cpp
)
velmor_add_layer(VelmorPresets presets VelmorVol21 ${velmor_preset_sources})
velmor_unity_group(VelmorPresets presets ${velmor_preset_sources})

velmor_add_layer(VelmorPlugin plugin VelmorVol21
    plugin/EditorFactory.h
    plugin/PluginConfig.h
    plugin/PluginEntry.cpp
    plugin/HeldChangeAnnouncer.cpp
    plugin/VelmorAudioProcessor.cpp
    plugin/VelmorAudioProcessorPrograms.cpp
)
velmor_unity_build(VelmorPlugin)

set(velmor_window_sources
    editor/EditorFactory.cpp
    editor/VelmorAudioProcessorEditor.cpp
    editor/ChildImageCache.cpp
    editor/SpectrumImageCache.cpp
    editor/VelmorLookAndFeel.cpp
    editor/TitlePath.cpp
    editor/ControlText.cpp
    editor/ParamKnob.cpp
    editor/ParamCombo.cpp
    editor/ParamToggle.cpp
    editor/GoldKeyboard.cpp
    editor/FftTables.cpp
    editor/SpectrumView.cpp
    editor/SparkleLayer.cpp
)
set(velmor_dialog_sources
    editor/PresetDialogs.cpp
    editor/PresetBrowser.cpp
    editor/PresetBrowserViewport.cpp
    editor/BankManager.cpp
    editor/PackTransfer.cpp
)
velmor_add_layer(VelmorEditor editor VelmorVol21 ${velmor_window_sources} ${velmor_dialog_sources})
velmor_unity_group(VelmorEditor window ${velmor_window_sources})
velmor_unity_group(VelmorEditor dialogs ${velmor_dialog_sources})

target_compile_definitions(VelmorVol21
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=0
        JUCE_STRICT_REFCOUNTEDPOINTER=1)

target_link_libraries(VelmorVol21
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_gui_extra
        juce::juce_audio_devices
        juce::juce_audio_formats
        juce::juce_recommended_warning_flags
    PUBLIC
        VelmorDsp
        juce::juce_recommended_config_flags)

# Outside XML is read with expat: the system's on Linux, for Windows a static
# one built from Debian's source package (plugin/Windows.cmake).
if(NOT WIN32)
    find_package(EXPAT REQUIRED)
    target_link_libraries(VelmorVol21 PRIVATE EXPAT::EXPAT)
endif()

# The window's modules see no outside data: the instrumented build leaves
# them plain and instruments the loaders, the state and the audio path.
velmor_leave_uninstrumented(juce_graphics juce_gui_basics juce_gui_extra
                            juce_audio_devices juce_audio_formats juce_audio_utils)
velmor_module_uses_host_runtime(VelmorVol21_VST3)
velmor_warnings_as_errors(VelmorVol21)
velmor_framework_sources_quiet()

# Tests and benchmarks link the shared code and need to see the same headers
# and definitions that it was compiled with, without compiling JUCE again.
# They see every layer from the top of the repository.
add_library(VelmorVol21Usage INTERFACE)
target_include_directories(VelmorVol21Usage INTERFACE
    ${CMAKE_CURRENT_SOURCE_DIR}
    $<TARGET_PROPERTY:VelmorVol21,INCLUDE_DIRECTORIES>)
target_compile_definitions(VelmorVol21Usage INTERFACE
    $<TARGET_PROPERTY:VelmorVol21,COMPILE_DEFINITIONS>)
target_link_libraries(VelmorVol21Usage INTERFACE VelmorVol21)

set(VELMOR_VST3_BUNDLE "$<TARGET_FILE_DIR:VelmorVol21_VST3>/../..")
