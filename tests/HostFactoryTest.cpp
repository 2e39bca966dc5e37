/*
 * Loads the built module file directly with juce::DynamicLibrary and drives it as a VST3 host does
 * before creating anything: the platform entry function, then GetPluginFactory, then queries on
 * the factory. The ModuleFactory fixture performs that sequence in SetUp and reverses it in
 * TearDown, releasing the factory before calling the module's exit function. The tests check the
 * factory's vendor information and that exactly two classes are offered, each with its category,
 * name, class ID bytes and extended info. Class IDs are built with classId from four 32-bit words
 * and compared as the raw 16 bytes the factory returns.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ipluginbase.h>

#include <array>
#include <cstring>

// The module's own entry points and factory, called the way a VST3 host calls
// them before it creates anything: no framework hosting in between.
namespace
{
using Steinberg::IPluginFactory;
using Steinberg::IPluginFactory2;
using Steinberg::PClassInfo;
using Steinberg::PClassInfo2;
using Steinberg::PFactoryInfo;

// The bundle path comes from a compile definition, VELMOR_BUNDLE_PATH.
const juce::File bundle { VELMOR_BUNDLE_PATH };

// On Windows the module sits at a fixed subfolder named like the bundle; elsewhere any file under
// Contents, searched recursively, named after the bundle with a ".so" extension is taken, and an
// empty File when none is found, which SetUp then rejects as not existing.
juce::File moduleFile()
{
    const auto contents = bundle.getChildFile ("Contents");
#if JUCE_WINDOWS
    return contents.getChildFile ("x86_64-win").getChildFile (bundle.getFileName());
#else
    const auto found =
        contents.findChildFiles (juce::File::findFiles, true, bundle.getFileNameWithoutExtension() + ".so");
    return found.isEmpty() ? juce::File() : found.getFirst();
#endif
}

// Class IDs as the bytes a host compares: four 32-bit words, the first three
// bytes groups little-endian on Windows (COM's GUID layout), all big-endian
// elsewhere.
using ClassId = std::array<unsigned char, 16>;

// Example with words 0x11223344 and 0x55667788: elsewhere the bytes start 11 22 33 44 55 66 77 88;
// on Windows they start 44 33 22 11 66 55 88 77, while the third and fourth words are big-endian
// on both platforms.
ClassId classId (juce::uint32 w1, juce::uint32 w2, juce::uint32 w3, juce::uint32 w4)
{
    auto byte = [] (juce::uint32 word, int shift) { return static_cast<unsigned char> ((word >> shift) & 0xff); };
#if JUCE_WINDOWS
    return { byte (w1, 0),  byte (w1, 8),  byte (w1, 16), byte (w1, 24), byte (w2, 16), byte (w2, 24),
             byte (w2, 0),  byte (w2, 8),  byte (w3, 24), byte (w3, 16), byte (w3, 8),  byte (w3, 0),
             byte (w4, 24), byte (w4, 16), byte (w4, 8),  byte (w4, 0) };
#else
    return { byte (w1, 24), byte (w1, 16), byte (w1, 8),  byte (w1, 0),  byte (w2, 24), byte (w2, 16),
             byte (w2, 8),  byte (w2, 0),  byte (w3, 24), byte (w3, 16), byte (w3, 8),  byte (w3, 0),
             byte (w4, 24), byte (w4, 16), byte (w4, 8),  byte (w4, 0) };
#endif
}

// Copies the factory's 16 raw ID bytes into a ClassId so that == and gtest's value printing work
// on them.
ClassId toClassId (const Steinberg::TUID& cid)
{
    ClassId result;
    std::memcpy (result.data(), cid, result.size());
    return result;
}

constexpr juce::uint32 manufacturerCode = 0x566c6d72; // 'Vlmr'
constexpr juce::uint32 pluginCode = 0x566d7834;       // 'Vmx4'
// The extended class flags must equal this value exactly, so no other flag bit may be set.
constexpr Steinberg::int32 simpleModeSupported = 1 << 1;

#if JUCE_WINDOWS
using EntryFunction = bool (PLUGIN_API*)();
using ExitFunction = bool (PLUGIN_API*)();
#else
using EntryFunction = bool (PLUGIN_API*) (void*);
using ExitFunction = bool (PLUGIN_API*)();
#endif
using FactoryFunction = IPluginFactory*(PLUGIN_API*) ();

// Each test gets a freshly loaded module and factory; library keeps the module mapped for as long
// as the fixture lives.
class ModuleFactory : public ::testing::Test
{
protected:
    // A failed ASSERT here returns from SetUp and gtest skips the test body, but TearDown still
    // runs, so it checks each pointer before using it.
    void SetUp() override
    {
        const auto file = moduleFile();
        ASSERT_TRUE (file.existsAsFile()) << "module not built in " << bundle.getFullPathName();
        ASSERT_TRUE (library.open (file.getFullPathName())) << "cannot load " << file.getFullPathName();

#if JUCE_WINDOWS
        auto entry = reinterpret_cast<EntryFunction> (library.getFunction ("InitDll"));
        // The exit function is looked up before the entry function is called, so TearDown calls it
        // whenever it exists, even if a later step here failed.
        exitModule = reinterpret_cast<ExitFunction> (library.getFunction ("ExitDll"));
        ASSERT_NE (entry, nullptr) << "no InitDll";
        ASSERT_TRUE (entry()) << "InitDll answered false";
#else
        auto entry = reinterpret_cast<EntryFunction> (library.getFunction ("ModuleEntry"));
        exitModule = reinterpret_cast<ExitFunction> (library.getFunction ("ModuleExit"));
        ASSERT_NE (entry, nullptr) << "no ModuleEntry";
        // On non-Windows platforms the entry function receives the library's native handle.
        ASSERT_TRUE (entry (library.getNativeHandle())) << "ModuleEntry answered false";
#endif
        ASSERT_NE (exitModule, nullptr) << "no module exit function";

        auto getFactory = reinterpret_cast<FactoryFunction> (library.getFunction ("GetPluginFactory"));
        ASSERT_NE (getFactory, nullptr) << "no GetPluginFactory";
        // The factory pointer carries a reference that this fixture owns and gives back in
        // TearDown.
        factory = getFactory();
        ASSERT_NE (factory, nullptr);
    }

    // Releases the factory first, because the module's exit function is the last call the module
    // receives.
    void TearDown() override
    {
        if (factory != nullptr)
            factory->release();

        if (exitModule != nullptr)
        {
            // EXPECT rather than ASSERT, so a false answer is reported without ending teardown
            // early.
            EXPECT_TRUE (exitModule()) << "the module exit function answered false";
        }
    }

    juce::DynamicLibrary library;
    ExitFunction exitModule = nullptr;
    IPluginFactory* factory = nullptr;
};
} // namespace

TEST_F (ModuleFactory, FactoryInformationNamesTheVendor)
{
    PFactoryInfo info;
    // The call must succeed before any field of info is read.
    ASSERT_EQ (factory->getFactoryInfo (&info), Steinberg::kResultOk);
    EXPECT_STREQ (info.vendor, "VELMOR");
    EXPECT_STREQ (info.email, "");
    // The factory must set the Unicode flag in its info.
    EXPECT_NE (info.flags & PFactoryInfo::kUnicode, 0) << "class information is not Unicode";
}

TEST_F (ModuleFactory, OffersTheComponentAndTheControllerClasses)
{
    struct ExpectedClass
    {
        const char* category;
        ClassId id;
    };

    // The two expected IDs share their first, third and fourth words and differ only in the
    // second.
    const ExpectedClass expected[] = {
        { "Audio Module Class", classId (0xabcdef01, 0x9182faeb, manufacturerCode, pluginCode) },
        { "Component Controller Class", classId (0xabcdef01, 0x1234abcd, manufacturerCode, pluginCode) },
    };

    // Exactly two classes; no further ones may be offered.
    ASSERT_EQ (factory->countClasses(), 2);

    IPluginFactory2* factory2 = nullptr;
    // Extended class info is only reachable through IPluginFactory2; the reference queryInterface
    // adds is given back at the end of the test.
    ASSERT_EQ (factory->queryInterface (Steinberg::IPluginFactory2_iid, reinterpret_cast<void**> (&factory2)),
               Steinberg::kResultOk);
    ASSERT_NE (factory2, nullptr);

    for (const auto& want : expected)
    {
        SCOPED_TRACE (want.category);
        // Each category must match exactly one class, so a missing or duplicated class both fail.
        int matches = 0;

        // Scans every class index rather than assuming an order, matching classes by category
        // string.
        for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info;
            ASSERT_EQ (factory->getClassInfo (i, &info), Steinberg::kResultOk);
            if (std::strcmp (info.category, want.category) != 0)
                continue;

            ++matches;
            EXPECT_STREQ (info.name, "VELMOR VOL 21");
            EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
            // Compares all 16 bytes, so a swap in the byte order of any word is caught.
            EXPECT_EQ (toClassId (info.cid), want.id) << "class ID bytes differ";

            PClassInfo2 info2;
            // Uses the same index i, so the extended info describes the class just matched.
            ASSERT_EQ (factory2->getClassInfo2 (i, &info2), Steinberg::kResultOk);
            EXPECT_STREQ (info2.subCategories, "Instrument|Synth");
            EXPECT_STREQ (info2.vendor, "VELMOR");
            EXPECT_STREQ (info2.version, "0.2.0");
            EXPECT_EQ (info2.classFlags, simpleModeSupported);
            EXPECT_TRUE (juce::String (info2.sdkVersion).startsWith ("VST 3.")) << info2.sdkVersion;
        }

        EXPECT_EQ (matches, 1);
    }

    factory2->release();
}
