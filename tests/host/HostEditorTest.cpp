/*
 * Opens the hosted plug-in's editor as a host would and checks it reports 800 by 600 both before
 * and after it is shown in a desktop window of its own. It then destroys the editor and checks
 * that the instance no longer reports an active editor.
 */
#include <gtest/gtest.h>

#include "HostedLumod.h"
#include "MessageLoop.h"

TEST (HostEditor, ViewOpensAt800By600AndClosesCleanly)
{
    auto instance = HostedLumod::createPreparedInstance();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 600);

    // Shown in a window of its own, as a host shows the plug-in's view.
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    deliverPendingMessages();
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 600);

    // The test owns the editor, so the reset destroys it, and the instance must then drop its
    // active-editor pointer.
    editor.reset();
    deliverPendingMessages();
    EXPECT_EQ (instance->getActiveEditor(), nullptr);

    instance->releaseResources();
}
