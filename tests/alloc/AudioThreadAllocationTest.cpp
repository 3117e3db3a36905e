/*
 * Replaces the global allocation operators so that allocations can be counted, then requires that
 * no block after a processor's first one allocates on the test thread. Each case builds a fresh
 * processor and runs one uncounted block. It then sweeps both channels' parameters, with counting
 * on only around each processBlock call, so parameter writes and table copies made between blocks
 * stay out of the total.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "LumodAudioProcessor.h"
#include "LumodTestSupport.h"

//==============================================================================
// Every allocation in this executable goes through these; only those made on the
// thread that switched counting on are counted (the framework's timer thread allocates too).
namespace
{
    // Per thread, so allocations made by other threads while a block runs leave the count alone;
    // only the test thread ever sets it.
    thread_local bool counting = false;
    std::atomic<long> allocations { 0 };

    void* allocate (std::size_t size)
    {
        if (counting)
            allocations.fetch_add (1);

        // A zero-byte request still gets a distinct non-null block, as operator new must return
        // one; a failed malloc becomes std::bad_alloc.
        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        if (counting)
            allocations.fetch_add (1);

        const auto a = (std::size_t) alignment;
        // aligned_alloc takes a size that is a multiple of the alignment, so the size is rounded
        // up: 10 bytes at alignment 16 gives (10 + 15) / 16 * 16 = 16.
        if (auto* p = std::aligned_alloc (a, (size + a - 1) / a * a))
            return p;

        throw std::bad_alloc();
    }
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
// The nothrow forms count the same way and turn bad_alloc into a null return.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

//==============================================================================
TEST (AudioThreadAllocation, NoneAfterTheFirstBlockWhateverTheSettings)
{
    struct Case { int blockSize; int channels; };
    // Besides a common size, the cases cover one-sample, very large and zero-sample blocks and a
    // mono layout.
    const Case cases[] = { { 64, 2 }, { 1, 2 }, { 4096, 2 }, { 0, 2 }, { 512, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.blockSize) + " samples, " + juce::String (c.channels) + " channels");
        LumodAudioProcessor processor;

        if (c.channels == 1)
        {
            ASSERT_TRUE (processor.setBusesLayout (monoLayout()));
        }

        juce::AudioBuffer<float> buffer (c.channels, c.blockSize);
        juce::MidiBuffer midi;
        // The first block runs before counting starts, so whatever it allocates is allowed.
        processor.processBlock (buffer, midi);

        // Speed across its whole range, in both directions, with the other values moving too.
        long counted = 0;
        for (int step = 0; step <= 2 * 420; ++step)
        {
            // Left speed climbs from 60 at step 0 to 480 at step 420 and falls back to 60 at step
            // 840; step 421 gives 480 - 1 = 479.
            const auto speed = (float) (step <= 420 ? 60 + step : 480 - (step - 420));
            const auto code = (float) (1 + step % 3);

            for (int channel = 0; channel < 2; ++channel)
            {
                const auto ids = channelParameterIDs (channel);
                // The right channel mirrors it: 540 - 60 = 480 at step 0, so the channels sweep in
                // opposite directions, and the right function pair is reversed too.
                setParameter (processor, ids.speed, channel == 0 ? speed : 540.0f - speed);
                setParameter (processor, ids.depth, (float) (step % 41 - 20));
                setParameter (processor, ids.peakTime, 0.2f + 0.6f * (float) (step % 7) / 6.0f);
                setParameter (processor, ids.firstFunction, code);
                setParameter (processor, ids.secondFunction, channel == 0 ? code : 4.0f - code);
            }

            // Reset for each block; counted sums all 841 blocks of this case.
            allocations = 0;
            counting = true;
            processor.processBlock (buffer, midi);
            counting = false;
            counted += allocations.load();

            // The editor's copy allocates on its own thread, never on the audio thread's.
            if (step % 50 == 0)
                processor.getOscillatorTable (step % 2);
        }

        EXPECT_EQ (counted, 0);
    }
}
