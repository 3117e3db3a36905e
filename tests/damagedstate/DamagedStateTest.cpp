#include <gtest/gtest.h>

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "public.sdk/source/vst/hosting/module.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace
{
// Byte strings, so that a failed comparison prints readably.
using Bytes = std::string;

// The wrapper ends the component state with 8 zero bytes, its private tree, the
// tree's size as a little-endian int64 and this marker.
constexpr char marker[] = "JUCEPrivateData";
constexpr size_t markerSize = sizeof (marker) - 1;
constexpr size_t sizeFieldSize = 8;
constexpr size_t privateBlockOverhead = 8 + sizeFieldSize + markerSize;

size_t sizeFieldOffset (const Bytes& state) { return state.size() - markerSize - sizeFieldSize; }

uint64_t readPrivateSize (const Bytes& state)
{
    unsigned char field[sizeFieldSize];
    std::memcpy (field, state.data() + sizeFieldOffset (state), sizeFieldSize);

    uint64_t value = 0;

    for (size_t i = sizeFieldSize; i-- > 0;)
        value = (value << 8) | field[i];

    return value;
}

Bytes withPrivateSize (Bytes state, uint64_t value)
{
    for (size_t i = 0; i < sizeFieldSize; ++i)
        state[sizeFieldOffset (state) + i] = (char) (unsigned char) (value >> (8 * i));

    return state;
}

bool endsWithMarker (const Bytes& state)
{
    return state.size() >= privateBlockOverhead
        && std::memcmp (state.data() + state.size() - markerSize, marker, markerSize) == 0;
}

// The plug-in's own bytes: everything before the wrapper's private block, as a
// state the wrapper itself wrote says.
Bytes processorBlock (const Bytes& state)
{
    if (! endsWithMarker (state) || readPrivateSize (state) > state.size() - privateBlockOverhead)
        return {};

    return state.substr (0, state.size() - privateBlockOverhead - (size_t) readPrivateSize (state));
}

//==============================================================================
// One instance as a host makes it: component and edit controller from the bundle's
// factory, both given the host's context and connected to each other.
class HostedInstance
{
public:
    explicit HostedInstance (const VST3::Hosting::PluginFactory& factory)
    {
        for (const auto& info : factory.classInfos())
            if (info.category() == kVstAudioEffectClass)
                component = factory.createInstance<Steinberg::Vst::IComponent> (info.ID());

        if (component == nullptr || component->initialize (&hostContext) != Steinberg::kResultOk)
            return;

        Steinberg::TUID controllerId;

        if (component->getControllerClassId (controllerId) == Steinberg::kResultOk)
            controller = factory.createInstance<Steinberg::Vst::IEditController> (VST3::UID::fromTUID (controllerId));

        if (controller == nullptr || controller->initialize (&hostContext) != Steinberg::kResultOk)
            return;

        componentPoint = Steinberg::FUnknownPtr<Steinberg::Vst::IConnectionPoint> (component);
        controllerPoint = Steinberg::FUnknownPtr<Steinberg::Vst::IConnectionPoint> (controller);

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
            connected = true;
        }
    }

    ~HostedInstance()
    {
        if (connected)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }

        if (controller != nullptr)
            controller->terminate();

        if (component != nullptr)
            component->terminate();
    }

    bool isReady() const { return connected; }

    Bytes getState()
    {
        const auto stream = Steinberg::owned (new Steinberg::MemoryStream());

        if (component->getState (stream) != Steinberg::kResultOk)
            return {};

        return Bytes (stream->getData(), stream->getData() + stream->getSize());
    }

    void setState (const Bytes& state)
    {
        const auto stream = Steinberg::owned (new Steinberg::MemoryStream());
        stream->write (const_cast<char*> (state.data()), (Steinberg::int32) state.size(), nullptr);
        stream->seek (0, Steinberg::IBStream::kIBSeekSet, nullptr);
        component->setState (stream);
    }

    // Moves the first two parameters away from their defaults and switches the
    // wrapper's bypass on, so that the state has something to lose in both blocks.
    bool moveAwayFromDefaults()
    {
        int moved = 0;
        bool bypassed = false;

        for (Steinberg::int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Steinberg::Vst::ParameterInfo info {};

            if (controller->getParameterInfo (i, info) != Steinberg::kResultOk)
                return false;

            if ((info.flags & Steinberg::Vst::ParameterInfo::kIsBypass) != 0)
                bypassed = controller->setParamNormalized (info.id, 1.0) == Steinberg::kResultOk;
            else if (moved < 2 && controller->setParamNormalized (info.id, moved == 0 ? 0.8 : 0.1) == Steinberg::kResultOk)
                ++moved;
        }

        return moved == 2 && bypassed;
    }

private:
    // The SDK's host context counts no references: it lives as long as the instance.
    Steinberg::Vst::HostApplication hostContext;
    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentPoint, controllerPoint;
    bool connected = false;
};

//==============================================================================
// A private size to write over the true one: a fixed value, or an offset from the
// true size or from the largest size that fits the state.
struct SizeCase
{
    enum class From { zero, trueSize, largestFit };

    std::string name;
    From from;
    int64_t offset;
    bool fits;

    uint64_t valueFor (const Bytes& state) const
    {
        const auto base = from == From::trueSize   ? readPrivateSize (state)
                        : from == From::largestFit ? (uint64_t) (state.size() - privateBlockOverhead)
                                                   : uint64_t { 0 };
        return base + (uint64_t) offset;
    }
};

void PrintTo (const SizeCase& c, std::ostream* os) { *os << c.name; }

std::vector<SizeCase> sizeCases()
{
    using From = SizeCase::From;

    std::vector<SizeCase> cases {
        { "Zero",                 From::zero,       0,                          true },
        { "TrueSize",             From::trueSize,   0,                          true },
        { "TrueSizeMinusOne",     From::trueSize,   -1,                         true },
        { "TrueSizePlusOne",      From::trueSize,   1,                          true },
        // Just above the limit the unmended wrapper reads inside the data but hands the
        // plug-in a negative size; from 9 above it reads before the data's first byte.
        { "LargestFitPlusOne",    From::largestFit, 1,                          false },
        { "LargestFitPlusNine",   From::largestFit, 9,                          false },
        { "LargestFitPlus24",     From::largestFit, 24,                         false },
        { "Int32Max",             From::zero,       0x7fffffff,                 false },
        { "TwoTo31",              From::zero,       int64_t { 1 } << 31,        false },
        { "MinusTwoTo31MinusOne", From::zero,       -(int64_t { 1 } << 31) - 1, false },
        { "MinusOne",             From::zero,       -1,                         false },
    };

    std::mt19937_64 random (20240611);

    for (int i = 0; i < 3; ++i)
        cases.push_back ({ "Random" + std::to_string (i), From::zero, (int64_t) random(), false });

    return cases;
}

//==============================================================================
// Each size is a test of its own, so that a crash in one still lets the others report.
class DamagedPrivateSize : public ::testing::TestWithParam<SizeCase>
{
protected:
    void SetUp() override
    {
        std::string error;
        module = VST3::Hosting::Module::create (LUMOD_BUNDLE_PATH, error);
        ASSERT_NE (module, nullptr) << error;

        HostedInstance source (module->getFactory());
        ASSERT_TRUE (source.isReady());
        defaultState = source.getState();
        ASSERT_TRUE (source.moveAwayFromDefaults());
        saved = source.getState();

        ASSERT_TRUE (endsWithMarker (saved));
        ASSERT_GT (readPrivateSize (saved), 0u) << "the wrapper keeps its bypass in the private block";
        ASSERT_FALSE (processorBlock (saved).empty());
        ASSERT_NE (processorBlock (saved), processorBlock (defaultState));
    }

    VST3::Hosting::Module::Ptr module;
    Bytes defaultState, saved;
};

TEST_P (DamagedPrivateSize, RestoresOnlyWhatFitsTheData)
{
    const auto& c = GetParam();
    const auto size = c.valueFor (saved);
    SCOPED_TRACE ("private size " + std::to_string (size) + " in a state of " + std::to_string (saved.size()) + " bytes");
    const auto damaged = withPrivateSize (saved, size);

    HostedInstance target (module->getFactory());
    ASSERT_TRUE (target.isReady());

    if (c.fits)
    {
        // From the defaults, the plug-in's own block must come back whole.
        target.setState (damaged);
        const auto restored = target.getState();
        EXPECT_EQ (processorBlock (restored), processorBlock (saved));

        if (size == readPrivateSize (saved))
            EXPECT_EQ (restored, saved);
    }
    else
    {
        // From the saved state (bypass on, parameters moved), nothing may change.
        target.setState (saved);
        const auto before = target.getState();
        ASSERT_EQ (before, saved);

        target.setState (damaged);
        EXPECT_EQ (target.getState(), before);
    }
}

INSTANTIATE_TEST_SUITE_P (PrivateBlock, DamagedPrivateSize, ::testing::ValuesIn (sizeCases()),
                          [] (const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });
} // namespace
