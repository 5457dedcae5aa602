#pragma once
// Fixtures of the native widget tests: a stand-in window with a plain container widget over its
// content, a parameter whose every write and gesture lands in a journal, and bounded pumps of
// the main run loop.

#include <string>
#include <vector>

#include "core/ICommand.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "gui/osx/CFrameWindow.h"
#include "gui/osx/CWidget.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"

namespace WidgetsTest {

inline SEL S(char const* name) { return sel_registerName(name); }

/// A widget over a plain NSView, to create controls in.
class CContainerWidget : public Orvex::GUI::CWidget
{
public:
    bool CreateNativeView(Orvex::GUI::IWidget& parent) override { return CreateDefaultViewIn(parent); }
    bool CreateIn(id parentView) { return CreateDefaultView(parentView); }
};

/// An autorelease pool, one 1280 x 800 screen, and a framed key window at (100, 100) whose
/// content is a container widget of the given size. Declare the widgets under test after it.
class CNativeWindowFixture
{
public:
    explicit CNativeWindowFixture(int width = 320, int height = 200);
    ~CNativeWindowFixture();
    CNativeWindowFixture(CNativeWindowFixture const&) = delete;
    CNativeWindowFixture& operator=(CNativeWindowFixture const&) = delete;

    id NativeWindow() { return static_cast<id>(window.GetNativeHandle()); }
    /// The screen point of a point of the container (top-left container coordinates), taken as
    /// native y = height - y: the toolkit reads it back as row y - 1.
    NSPoint ScreenPoint(int x, int y);
    /// The same on the toolkit's rows (native y = height - 1 - y): the toolkit reads it back as
    /// (x, y) exactly.
    NSPoint PixelScreenPoint(int x, int y);

    id pool;
    Orvex::GUI::CFrameWindow window;
    CContainerWidget container;

private:
    NSPoint ToScreen(int x, int y, int rowOffset);
};

/// Runs the main run loop in the default mode for that long (at most a few seconds).
void PumpMainLoop(double seconds);

/// The text a native control shows ("stringValue"); "(nil)" for none.
std::string FieldText(id control);

/// Appends a word to a journal on every notification of one event while it lives.
class CJournalListener : public Orvex::Core::ICommand
{
public:
    CJournalListener(Orvex::Core::IEventProvider& event, std::vector<std::string>& journal, std::string word);
    ~CJournalListener() override;
    CJournalListener(CJournalListener const&) = delete;
    CJournalListener& operator=(CJournalListener const&) = delete;
    void Execute() override;
    /// Appended after the word when set, at each notification.
    std::string (*detail)(void const* context) = nullptr;
    void const* context = nullptr;

private:
    Orvex::Core::IEventProvider& m_event;
    std::vector<std::string>& m_journal;
    std::string m_word;
};

/// A float parameter that writes "begin", "end" and "set <value as %g>" (every write, also one
/// that changes nothing) into its journal.
class CJournalParam : public Orvex::DataModel::Objects::CCaptureParam
{
public:
    CJournalParam();
    std::vector<std::string> journal;

private:
    CJournalListener m_begin;
    CJournalListener m_end;
    CJournalListener m_set;
};

/// A string that writes "begin", "end" and "set <text>" into its journal.
class CJournalString : public Orvex::DataModel::Objects::CCaptureString
{
public:
    CJournalString();
    ~CJournalString() override;
    void SetValue(char const* text) override;
    std::vector<std::string> journal;

private:
    CJournalListener m_begin;
    CJournalListener m_end;
};

} // namespace WidgetsTest
