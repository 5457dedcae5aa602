#include "gui/osx/CPopupMenu.h"

#include "gui/IWidget.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/OSXSystemServices.h"
#include "platform/appkit/AppKit.h"

namespace Orvex::GUI {

namespace {

SEL S(char const* name) { return sel_registerName(name); }

} // namespace

void CPopupMenu::ExecuteItem(int index)
{
    ExecuteAction(index);
    m_chosenIndex = index;
}

int CPopupMenu::Popup(IWidget& widget, Core::C2DPoint const& position)
{
    m_chosenIndex = -1;
    CAutoreleasePoolScope pool;
    id view = static_cast<id>(widget.GetNativeView());
    Core::C2DPoint at = position;
    ScreenPointToView(view, at);
    NSRect const anchor = ViewRectangleToNative(view, Core::C2DRectangle(at.x, at.y, 10, 10));

    id cell = objc_msgSend<id>(objc_getClass("NSPopUpButtonCell"), S("alloc"));
    cell = objc_msgSend<id>(cell, S("initTextCell:pullsDown:"), objc_msgSend<id>(StringToNative(""), S("autorelease")),
                            BOOL(NO));
    // A choice must not move the check marks the menu's owner set.
    objc_msgSend(cell, S("setAltersStateOfSelectedItem:"), BOOL(NO));
    objc_msgSend(cell, S("setAutoenablesItems:"), BOOL(NO));
    objc_msgSend(cell, S("setMenu:"), static_cast<id>(GetNativeMenu()));
    objc_msgSend(cell, S("selectItemAtIndex:"), NSInteger(0));
    // Tracks the menu modally; a choice runs ExecuteItem before this returns.
    objc_msgSend(cell, S("performClickWithFrame:inView:"), anchor, view);
    objc_msgSend(cell, S("release"));
    return m_chosenIndex;
}

} // namespace Orvex::GUI
