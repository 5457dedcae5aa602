#pragma once
// A stand-in window to build settings panes in, without the dialog.

#include <string>

#include "gui/osx/CFrameWindow.h"
#include "gui/osx/CWidget.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"

namespace SettingsPanesTest {

inline SEL S(char const* name) { return sel_registerName(name); }

class CContainerWidget : public Orvex::GUI::CWidget
{
public:
    bool CreateNativeView(Orvex::GUI::IWidget& parent) override { return CreateDefaultViewIn(parent); }
    bool CreateIn(id parentView) { return CreateDefaultView(parentView); }
};

/// An autorelease pool, one screen, and a key window whose content is a container of the given
/// size. Declare the panes under test after it.
class CPaneWindow
{
public:
    explicit CPaneWindow(int width = 600, int height = 400)
    {
        NSApplicationLoad();
        pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
        NSRect const screen = NSMakeRect(0, 0, 1280, 800);
        OrvexSetScreens(&screen, 1);
        OrvexModalScriptClear();
        window.SetPosition(Orvex::Core::C2DPoint(100, 100));
        window.SetSize(Orvex::Core::C2DSize(width, height + 22));
        window.CreateWithNativeParent(nullptr);
        container.SetSize(Orvex::Core::C2DSize(width, height));
        container.CreateIn(objc_msgSend<id>(NativeWindow(), S("contentView")));
        window.SetFocus(true);
    }
    ~CPaneWindow()
    {
        window.Destroy();
        objc_msgSend(pool, S("release"));
        OrvexSetScreens(nullptr, 0);
        OrvexModalScriptClear();
    }
    CPaneWindow(CPaneWindow const&) = delete;
    CPaneWindow& operator=(CPaneWindow const&) = delete;

    id NativeWindow() { return static_cast<id>(window.GetNativeHandle()); }

    id pool;
    Orvex::GUI::CFrameWindow window;
    CContainerWidget container;
};

inline id Native(Orvex::GUI::IWidget& widget) { return static_cast<id>(widget.GetNativeView()); }

/// A user's click on the control's view.
inline void Click(Orvex::GUI::IWidget& widget) { OrvexUserClickView(static_cast<NSView*>(Native(widget))); }

/// The text a native control shows ("stringValue"); "(nil)" for none.
inline std::string FieldText(Orvex::GUI::IWidget& widget)
{
    id value = objc_msgSend<id>(Native(widget), S("stringValue"));
    char const* text = value != nil ? objc_msgSend<char const*>(value, S("UTF8String")) : nullptr;
    return text != nullptr ? text : "(nil)";
}

/// Whether the native control takes the user's input.
inline bool NativeEnabled(Orvex::GUI::IWidget& widget)
{
    return objc_msgSend<BOOL>(Native(widget), S("isEnabled")) == YES;
}

} // namespace SettingsPanesTest
