#pragma once
// Widgets for the native widget tests: a Cocoa class that counts what reaches it, input targets
// that log what they get, and a widget over that class whose graphics and targets a test picks.

#include <string>
#include <vector>

#include "NativeViewsSupport.h"
#include "gui/IKeyboardTarget.h"
#include "gui/IMouseTarget.h"
#include "gui/osx/CWidget.h"

namespace WidgetsSupport {

/// An NSView subclass that counts (NativeViews::Sent) mouseDown:, mouseUp:, rightMouseDown:,
/// rightMouseUp:, otherMouseDown:, otherMouseUp:, keyDown:, displayIfNeeded, drawRect: and
/// dealloc, and accepts first responder; the flipped one also answers YES to isFlipped.
Class CocoaViewClass(bool flipped = false);

/// Logs every call as one word ("down", "up", "click", "double", "rdown", "rup", "rclick",
/// "rdouble", "enter", "hover", "move", "leave", "drag", "wheel").
class LoggingMouseTarget : public Orvex::GUI::IMouseTarget
{
public:
    void OnLeftButtonDown(Orvex::GUI::IMouseEvent const&) override { log.push_back("down"); }
    void OnLeftButtonUp(Orvex::GUI::IMouseEvent const&) override { log.push_back("up"); }
    void OnLeftClick(Orvex::GUI::IMouseEvent const&) override { log.push_back("click"); }
    void OnLeftDoubleClick(Orvex::GUI::IMouseEvent const&) override { log.push_back("double"); }
    void OnRightButtonDown(Orvex::GUI::IMouseEvent const&) override { log.push_back("rdown"); }
    void OnRightButtonUp(Orvex::GUI::IMouseEvent const&) override { log.push_back("rup"); }
    void OnRightClick(Orvex::GUI::IMouseEvent const&) override { log.push_back("rclick"); }
    void OnRightDoubleClick(Orvex::GUI::IMouseEvent const&) override { log.push_back("rdouble"); }
    void OnMouseEnter(Orvex::GUI::IMouseEvent const&) override { log.push_back("enter"); }
    void OnMouseHover(Orvex::GUI::IMouseEvent const&) override { log.push_back("hover"); }
    void OnMouseMove(Orvex::GUI::IMouseEvent const&) override { log.push_back("move"); }
    void OnMouseLeave(Orvex::GUI::IEvent const&) override { log.push_back("leave"); }
    void OnMouseDrag(Orvex::GUI::IMouseEvent const&) override { log.push_back("drag"); }
    void OnMouseWheel(Orvex::GUI::IMouseWheelEvent const&) override { log.push_back("wheel"); }
    std::vector<std::string> log;
};

/// Deletes a widget once, when a handler reports the entry named: the part of a test's handlers
/// that deletes their widget or another one.
template <class TWidget>
struct TDeleteOnEntry
{
    void Seen(char const* entry)
    {
        if (on != entry || doomed == nullptr)
            return;
        TWidget* const w = doomed;
        doomed = nullptr;
        delete w;
    }
    std::string on;
    TWidget* doomed = nullptr;
};

/// Logs key calls as "down <code>" and "up <code>"; takes keys while accepts is true.
class LoggingKeyboardTarget : public Orvex::GUI::IKeyboardTarget
{
public:
    void OnKeyDown(Orvex::GUI::IKeyEvent const& event) override;
    void OnKeyUp(Orvex::GUI::IKeyEvent const& event) override;
    void OnModifierKey(Orvex::GUI::IKeyEvent const&) override { log.push_back("modifier"); }
    bool AcceptsKey() override { return accepts; }
    void OnFocusGained(Orvex::GUI::IEvent const&) override { log.push_back("gained"); }
    void OnFocusLost(Orvex::GUI::IEvent const&) override { log.push_back("lost"); }
    bool accepts = true;
    std::vector<std::string> log;
};

/// A widget over CocoaViewClass; graphics and targets are the test's (borrowed) when set.
class TestWidget : public Orvex::GUI::CWidget
{
public:
    explicit TestWidget(bool flipped = false) : flipped(flipped) {}
    bool CreateNativeView(Orvex::GUI::IWidget& parent) override
    {
        return CreateView(static_cast<id>(parent.GetNativeView()), CocoaViewClass(flipped), "TestWidget");
    }
    /// Creates the view in any native view.
    bool CreateIn(id parentView) { return CreateView(parentView, CocoaViewClass(flipped), "TestWidget"); }
    Orvex::Graphics::I2DGraphics* GetGraphics() override { return graphics; }
    Orvex::GUI::IMouseTarget& GetMouseTarget() override { return mouse ? *mouse : CWidget::GetMouseTarget(); }
    Orvex::GUI::IKeyboardTarget& GetKeyboardTarget() override
    {
        return keyboard ? *keyboard : CWidget::GetKeyboardTarget();
    }
    Orvex::GUI::IWidgetEventsTarget& GetEventsTarget() override
    {
        return events ? *events : CWidget::GetEventsTarget();
    }

    bool flipped;
    Orvex::Graphics::I2DGraphics* graphics = nullptr;
    Orvex::GUI::IMouseTarget* mouse = nullptr;
    Orvex::GUI::IKeyboardTarget* keyboard = nullptr;
    Orvex::GUI::IWidgetEventsTarget* events = nullptr;
};

/// The content view of a window.
id ContentView(id window);
/// The screen point of a point of the view (top-left view coordinates).
NSPoint ScreenPoint(id view, int x, int y);
/// A new event of that type at the view's point (top-left view coordinates), in its window;
/// the caller releases it.
id NewMouseEvent(id view, NSUInteger type, int x, int y, NSInteger clicks = 1);

} // namespace WidgetsSupport
