#pragma once

#include <juce_events/juce_events.h>

// The framework's own message pump; with modal loops off it offers no public one.
namespace juce::detail
{
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

// Delivers what is already queued, such as the sliders' asynchronous notifications.
inline void deliverPendingMessages()
{
    for (int i = 0; i < 1000 && juce::detail::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// Runs the message loop for a while, as the host's event loop would between user
// actions: queued notifications are delivered and timers get the chance to fire.
inline void runMessageLoop (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    do
    {
        deliverPendingMessages();
        juce::Thread::sleep (1);
    }
    while (juce::Time::getMillisecondCounter() < end);
}
