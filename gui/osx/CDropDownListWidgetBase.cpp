/*
 * Drives a native pop-up button and reports the user's picks. The constructor makes the target for
 * menu items, CreateNativeView gives it the pop-up's menu, and AddItem connects items to it. A
 * pick arrives through m_selectionCommand in OnNativeItemSelected, which updates the display
 * before it calls the handlers. Font choices made before creation are held and applied later.
 */
#include "gui/osx/CDropDownListWidgetBase.h"

#include "graphics/IFont.h"
#include "gui/osx/NativeControlSetup.h"
#include "gui/osx/OSXSystemServices.h"
#include "platform/foundation/Foundation.h"

namespace Orvex::GUI::Widgets {

namespace {

SEL Sel(char const* name) { return sel_registerName(name); }

void ApplyFont(id popUp, Graphics::IFont& font)
{
    // CTFont and NSFont are toll-free bridged, so the Core Text pointer can be passed to setFont:
    // as an object.
    objc_msgSend(popUp, Sel("setFont:"), reinterpret_cast<id>(const_cast<OrvexCTFont*>(font.GetNativeFont())));
}

} // namespace

CDropDownListWidgetBase::CDropDownListWidgetBase()
    : m_selectionCommand(this, &CDropDownListWidgetBase::OnNativeItemSelected)
{
    // No menu exists before the native control does, so the target starts with nil.
    m_menuItemTarget = CreateMenuItemTarget(&m_selectionCommand, nil);
    SetSize(Core::C2DSize(80, 25));
    SetCanBecomeKeyView(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase() { objc_msgSend(m_menuItemTarget, Sel("release")); }

int CDropDownListWidgetBase::ReserveItems(int count, int) { return count; }

int CDropDownListWidgetBase::AddItem(char const* title)
{
    id popUp = View();
    if (popUp == nil)
        return 0;
    CAutoreleasePoolScope pool;
    NSInteger const index = objc_msgSend<NSInteger>(popUp, Sel("numberOfItems"));
    NSString* text = StringToNative(title);
    id item = objc_msgSend<id>(popUp, Sel("addItemWithTitle:"), static_cast<id>(text));
    // StringToNative hands over a reference, dropped here once the pop-up has taken the title.
    objc_msgSend(static_cast<id>(text), Sel("release"));
    SetControlAction(item, m_menuItemTarget, Sel("menuItemSelected:"));
    return static_cast<int>(index);
}

int CDropDownListWidgetBase::GetItemCount() const
{
    return View() != nil ? static_cast<int>(objc_msgSend<NSInteger>(View(), Sel("numberOfItems"))) : 0;
}

void CDropDownListWidgetBase::SelectItem(int index)
{
    objc_msgSend(View(), Sel("selectItemAtIndex:"), NSInteger(index));
}

void CDropDownListWidgetBase::SetFont(Graphics::IFont const& font)
{
    // Cloned before the held copy goes: the font given may be that copy.
    m_font.reset(font.Clone());
    // Without a control the clone just waits in m_font for CreateNativeView.
    if (View() != nil && m_font)
        ApplyFont(View(), *m_font);
}

bool CDropDownListWidgetBase::CreateNativeView(IWidget& parent)
{
    bool const created =
        CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSPopUpButton"), "CDropDownListWidgetBase");
    id popUp = View();
    if (popUp == nil)
        return created;
    // A pull-down list uses its first item as the title; as a pop-up, index 0 stays an item the
    // user can pick.
    objc_msgSend(popUp, Sel("setPullsDown:"), NO);
    // With auto-enabling on, AppKit would decide by itself which items can be picked.
    objc_msgSend(popUp, Sel("setAutoenablesItems:"), NO);
    if (m_font)
        ApplyFont(popUp, *m_font);
    SetMenuItemTargetMenu(m_menuItemTarget, objc_msgSend<id>(popUp, Sel("menu")));
    return created;
}

void CDropDownListWidgetBase::OnNativeItemSelected(int index)
{
    // With three items, 0 to 2 pass while -1 and 3 are dropped. Without a control the count is 0,
    // so no index passes and popUp below is not nil.
    if (index < 0 || index >= GetItemCount())
        return;
    id popUp = View();
    {
        CAutoreleasePoolScope pool;
        // A pop-up button's object value is the index of its selected item.
        objc_msgSend(popUp, Sel("setObjectValue:"),
                     objc_msgSend<id>(objc_getClass("NSNumber"), Sel("numberWithInt:"), index));
    }
    objc_msgSend(popUp, Sel("synchronizeTitleAndSelectedItem"));
    // Each handler may delete the list: nothing of it is touched after that.
    CDeletionWatch const watch(GetDeletionWatches());
    // The handler is fetched again before each call, so one replaced during a callback is not used
    // further. If the list is deleted on the way, the remaining calls are left out.
    if (IDropDownListEventsHandler* handler = GetEventsHandler())
        handler->OnSelectionBegin();
    if (watch.IsDeleted())
        return;
    if (IDropDownListEventsHandler* handler = GetEventsHandler())
        handler->OnItemSelected(index);
    if (watch.IsDeleted())
        return;
    if (IDropDownListEventsHandler* handler = GetEventsHandler())
        handler->OnSelectionEnd(index);
}

} // namespace Orvex::GUI::Widgets
