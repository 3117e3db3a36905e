/*
 * Loads the built plug-in bundle through the VST 3 SDK's hosting module and checks what its
 * factory reports: the factory information, three class records in a fixed order, agreement
 * between the plain, extended and Unicode record forms, that an interface ID creates no instance,
 * and that the compatibility class answers with an empty JSON list. Each test loads its own module
 * with loadBundle and must stop on a null module, since every later call goes through its factory.
 * The expected records sit in one table in factory order, so tests reach the component at index 0
 * and the compatibility class at index 2.
 */
#include <gtest/gtest.h>

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/module.h"
#include "pluginterfaces/base/iplugincompatibility.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstring>
#include <string>

namespace
{
// A failed load records the loader's error text but still returns the null pointer, so every
// caller asserts on it before use.
VST3::Hosting::Module::Ptr loadBundle()
{
    std::string error;
    auto module = VST3::Hosting::Module::create (LUMOD_BUNDLE_PATH, error);
    EXPECT_NE (module, nullptr) << error;
    return module;
}

struct ExpectedClass { const char* category; const char* subCategories; const char* id; };
const ExpectedClass expectedClasses[] = {
    { "Audio Module Class",         "Fx", "ABCDEF019182FAEB4D616E7552623474" },
    { "Component Controller Class", "Fx", "ABCDEF011234ABCD4D616E7552623474" },
    { "Plugin Compatibility Class", "",   "ABCDEF01C0DEF00D4D616E7552623474" },
};

// The framework's processor interface: the component answers it, but no class has it as its ID.
const char* const processorInterfaceId = "0101ABABABCDEF014D616E7552623474";

// Unparsable text fails the test and yields a default UID, so the caller still has a value to pass
// on.
VST3::UID uidFromText (const char* text)
{
    auto uid = VST3::UID::fromString (std::string (text));
    EXPECT_TRUE (uid) << text;
    return uid ? *uid : VST3::UID();
}

// Pass false for a plain PClassInfo, which carries only the ID, cardinality, category and name;
// the later fields exist only in the extended and Unicode forms, so checking them on a plain
// record would compare against empty values.
void expectClass (const VST3::Hosting::ClassInfo& info, const ExpectedClass& expected, bool hasFullRecord)
{
    EXPECT_EQ (info.ID().toString(), expected.id);
    EXPECT_EQ (info.category(), expected.category);
    EXPECT_EQ (info.name(), "Lumod");
    EXPECT_EQ (info.cardinality(), Steinberg::PClassInfo::kManyInstances);

    if (! hasFullRecord)
        return;

    EXPECT_EQ (info.subCategoriesString(), expected.subCategories);
    EXPECT_EQ (info.vendor(), "Orvel Audio");
    EXPECT_EQ (info.version(), "1.0.0");
    EXPECT_EQ (info.sdkVersion(), "VST 3.7.12");
    EXPECT_EQ (info.classFlags(), 0u);
}
}

TEST (Factory, InformationNamesTheVendorWithNoEmail)
{
    const auto module = loadBundle();
    ASSERT_NE (module, nullptr);

    const auto info = module->getFactory().info();
    EXPECT_EQ (info.vendor(), "Orvel Audio");
    EXPECT_EQ (info.email(), "");
    EXPECT_FALSE (info.url().empty());
    EXPECT_EQ (info.flags(), 16);
}

TEST (Factory, ThreeClassesInOrder)
{
    const auto module = loadBundle();
    ASSERT_NE (module, nullptr);

    const auto classes = module->getFactory().classInfos();
    // Checked first so the loop's index into expectedClasses stays in bounds.
    ASSERT_EQ (classes.size(), std::size (expectedClasses));

    for (size_t i = 0; i < classes.size(); ++i)
    {
        SCOPED_TRACE ("class " + std::to_string (i));
        expectClass (classes[i], expectedClasses[i], true);
    }
}

// A host may read each class in any of the three record forms; all must agree.
TEST (Factory, PlainExtendedAndUnicodeRecordsAgree)
{
    const auto module = loadBundle();
    ASSERT_NE (module, nullptr);

    const auto& factory = module->getFactory().get();
    // Each FUnknownPtr queries the factory for that interface and stays null if the factory lacks
    // it, hence the asserts below before use.
    Steinberg::FUnknownPtr<Steinberg::IPluginFactory2> factory2 (factory);
    Steinberg::FUnknownPtr<Steinberg::IPluginFactory3> factory3 (factory);
    ASSERT_TRUE (factory2);
    ASSERT_TRUE (factory3);
    ASSERT_EQ (factory->countClasses(), (Steinberg::int32) std::size (expectedClasses));

    for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
    {
        const auto& expected = expectedClasses[i];

        Steinberg::PClassInfo plain {};
        Steinberg::PClassInfo2 extended {};
        Steinberg::PClassInfoW unicode {};
        ASSERT_EQ (factory->getClassInfo (i, &plain), Steinberg::kResultOk);
        ASSERT_EQ (factory2->getClassInfo2 (i, &extended), Steinberg::kResultOk);
        ASSERT_EQ (factory3->getClassInfoUnicode (i, &unicode), Steinberg::kResultOk);

        SCOPED_TRACE ("class " + std::to_string (i));
        { SCOPED_TRACE ("plain");    expectClass (VST3::Hosting::ClassInfo (plain), expected, false); }
        { SCOPED_TRACE ("extended"); expectClass (VST3::Hosting::ClassInfo (extended), expected, true); }
        { SCOPED_TRACE ("unicode");  expectClass (VST3::Hosting::ClassInfo (unicode), expected, true); }

        // An empty subcategory field is all zero bytes, not stray text after a terminator.
        if (std::strlen (expected.subCategories) == 0)
        {
            // Sized to the whole field, so memcmp looks at every byte, including any after a
            // leading terminator that the string comparison in expectClass would stop at.
            const char zeros[sizeof (extended.subCategories)] {};
            EXPECT_EQ (std::memcmp (extended.subCategories, zeros, sizeof (zeros)), 0);
        }
    }
}

TEST (Factory, ProcessorInterfaceIdCreatesNothingButTheComponentAnswersIt)
{
    const auto module = loadBundle();
    ASSERT_NE (module, nullptr);
    const auto& factory = module->getFactory().get();

    const auto processorId = uidFromText (processorInterfaceId);
    void* object = nullptr;
    // The processor interface ID is not a class ID, so creation must fail and leave the out
    // pointer null.
    EXPECT_NE (factory->createInstance (processorId.data(), Steinberg::FUnknown::iid, &object), Steinberg::kResultOk);
    EXPECT_EQ (object, nullptr);

    // The same request with the component's class ID does create, and the
    // component hands out the framework's processor object under that ID.
    const auto componentId = uidFromText (expectedClasses[0].id);
    Steinberg::Vst::IComponent* component = nullptr;
    ASSERT_EQ (factory->createInstance (componentId.data(), Steinberg::Vst::IComponent::iid,
                                        reinterpret_cast<void**> (&component)),
               Steinberg::kResultOk);
    ASSERT_NE (component, nullptr);

    Steinberg::FUnknown* processor = nullptr;
    // A successful queryInterface adds a reference to the returned object, which is why it is
    // released below.
    EXPECT_EQ (component->queryInterface (processorId.data(), reinterpret_cast<void**> (&processor)), Steinberg::kResultOk);

    if (processor != nullptr)
        processor->release();

    // Drops the reference that createInstance handed out.
    component->release();
}

// The compatibility class builds a temporary processor to answer; Lumod
// replaces no older plug-in, so the answer is an empty list.
TEST (Factory, CompatibilityClassNamesNoOlderPlugIn)
{
    const auto module = loadBundle();
    ASSERT_NE (module, nullptr);

    const auto compatibility = module->getFactory().createInstance<Steinberg::IPluginCompatibility> (
        uidFromText (expectedClasses[2].id));
    ASSERT_TRUE (compatibility);

    // owned takes the new stream's single reference, so the stream is released when this pointer
    // goes out of scope.
    const auto stream = Steinberg::owned (new Steinberg::MemoryStream());
    ASSERT_EQ (compatibility->getCompatibilityJSON (stream), Steinberg::kResultOk);

    // Built from the byte count rather than as a C string, because the stream's data need not end
    // in a terminator.
    const std::string json (stream->getData(), static_cast<size_t> (stream->getSize()));
    EXPECT_EQ (json, "[]");
}
