#include "gui/osx/CTabWidget.h"

#include "gui/IChildCreate.h"
#include "gui/osx/OSXSystemServices.h"
#include "gui/osx/RuntimeClasses.h"

namespace Orvex::GUI::Widgets {

namespace {

char const kDelegateClass[] = "CTabWidget_COSXTabWidgetTarget";
char const kCallbackMember[] = "m_callbackMember";
char const kArgCommandType[] = "^{TIArgCommand<int>=^^?}";
char const kTwoObjectsMethodTypes[] = "v@:@@"; // - (void)m:(id) n:(id)

SEL S(char const* name) { return sel_registerName(name); }

void DidSelectTabViewItem(id self, SEL, id tabView, id item)
{
    auto* command = static_cast<Core::TIArgCommand<int>*>(GetPointerVariable(self, kCallbackMember));
    if (tabView == nil || command == nullptr)
        return;
    command->Execute(static_cast<int>(objc_msgSend<NSInteger>(tabView, S("indexOfTabViewItem:"), item)));
}

Class DelegateClass()
{
    return GetCallbackClass(kDelegateClass, nullptr, [](Class cls) {
        ObjCAddMethod(cls, S("tabView:didSelectTabViewItem:"), objc_imp(DidSelectTabViewItem), kTwoObjectsMethodTypes);
        ObjCAddPointerVariable(cls, kCallbackMember, kArgCommandType);
    });
}

} // namespace

CTabWidget::CTabWidget() : m_selectionCommand(this, &CTabWidget::SetSelectedIndexField)
{
    m_delegate = class_createInstance(DelegateClass(), 0);
    SetPointerVariable(m_delegate, kCallbackMember, static_cast<Core::TIArgCommand<int>*>(&m_selectionCommand));
    SetSize(Core::C2DSize(200, 200));
    SetCanBecomeKeyView(true);
}

CTabWidget::~CTabWidget()
{
    // The tab view does not retain its delegate and may outlive this widget.
    objc_msgSend(View(), S("setDelegate:"), nil);
    SetPointerVariable(m_delegate, kCallbackMember, nullptr);
    objc_msgSend(m_delegate, S("release"));
}

void CTabWidget::AddTab(IWidget& page, char const* title)
{
    CAutoreleasePoolScope pool;
    id item =
        objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSTabViewItem"), S("alloc")), S("initWithIdentifier:"), nil);
    objc_msgSend(item, S("setLabel:"), objc_msgSend<id>(StringToNative(title), S("autorelease")));
    if (!page.IsCreated())
        if (auto* creatable = dynamic_cast<IChildCreate*>(&page))
            creatable->CreateInWidget(*this);
    // Kept alive while it changes superview.
    id pageView = objc_msgSend<id>(static_cast<id>(page.GetNativeView()), S("retain"));
    objc_msgSend(pageView, S("removeFromSuperview"));
    objc_msgSend(item, S("setView:"), pageView);
    objc_msgSend(pageView, S("release"));
    objc_msgSend(View(), S("addTabViewItem:"), item);
    if (ItemCount() == 1)
        objc_msgSend(View(), S("selectTabViewItem:"), item);
    page.SetPosition(Core::C2DPoint(0, 0));
    objc_msgSend(item, S("release"));
}

void CTabWidget::RemoveAllTabs()
{
    id view = View();
    if (view == nil)
        return;
    // Removing pages is no selection of the user's.
    objc_msgSend(view, S("setDelegate:"), nil);
    while (ItemCount() > 0)
        objc_msgSend(view, S("removeTabViewItem:"), objc_msgSend<id>(view, S("tabViewItemAtIndex:"), NSInteger(0)));
    objc_msgSend(view, S("setDelegate:"), m_delegate);
}

void CTabWidget::SelectTab(int index)
{
    m_selectedIndex = index;
    if (index >= 0 && index < ItemCount())
        objc_msgSend(View(), S("selectTabViewItemAtIndex:"), NSInteger(index));
}

int CTabWidget::GetSelectedIndex()
{
    id view = View();
    id selected = objc_msgSend<id>(view, S("selectedTabViewItem"));
    if (selected != nil)
        m_selectedIndex = static_cast<int>(objc_msgSend<NSInteger>(view, S("indexOfTabViewItem:"), selected));
    return m_selectedIndex;
}

bool CTabWidget::CreateNativeView(IWidget& parent)
{
    bool const created = CreateView(static_cast<id>(parent.GetNativeView()), objc_getClass("NSTabView"), "CTabWidget");
    if (!created)
        return false;
    objc_msgSend(View(), S("setDelegate:"), m_delegate);
    if (m_selectedIndex >= 0 && m_selectedIndex < ItemCount())
        objc_msgSend(View(), S("selectTabViewItemAtIndex:"), NSInteger(m_selectedIndex));
    return true;
}

int CTabWidget::ItemCount() const
{
    return static_cast<int>(objc_msgSend<NSInteger>(View(), S("numberOfTabViewItems")));
}

} // namespace Orvex::GUI::Widgets
