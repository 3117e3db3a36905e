#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

#include "LumodAudioProcessor.h"

// An editor opened as a host opens it, and closed as a host's wrapper closes it: the
// processor hears of the deletion first, so it holds no dangling active editor.
struct EditorCloser
{
    void operator() (juce::AudioProcessorEditor* editor) const
    {
        editor->processor.editorBeingDeleted (editor);
        delete editor;
    }
};

using OpenedEditor = std::unique_ptr<juce::AudioProcessorEditor, EditorCloser>;

inline OpenedEditor openEditor (LumodAudioProcessor& processor)
{
    return OpenedEditor (processor.createEditorIfNeeded());
}
