/*
 * Turns an existing native view into a widget by changing the object's class in place, and changes
 * it back when the two part. GetOrAdaptWidget creates the adapter, whose constructor swaps the
 * class, starts observing and enters the view in the locked registry. Detach undoes this while the
 * view lives on, and DetachNativeView does it while the view is being deallocated.
 */
#include "gui/osx/CWidgetAdapter.h"

#include "core/CAutoLock.h"
#include "gui/osx/CObjectAdapterList.h"
#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/RuntimeClasses.h"

namespace Orvex::GUI {

namespace {

char const kAdapterClassName[] = "GUIWidgetAdapter";

// Built when the bundle loads, so that it outlives the adapter list, whose unload hook still
// takes adapters out of it.
CWidgetAdapterRegistry gRegistry;

} // namespace

CWidgetAdapterRegistry& GetWidgetAdapterRegistry() { return gRegistry; }

CWidgetBase* CWidgetAdapterRegistry::Find(id view)
{
    Core::CAutoLock guard(m_lock);
    auto const it = m_entries.find(view);
    return it != m_entries.end() ? it->second : nullptr;
}

void CWidgetAdapterRegistry::Insert(id view, CWidgetBase* widget)
{
    Core::CAutoLock guard(m_lock);
    m_entries.emplace(view, widget);
}

void CWidgetAdapterRegistry::Remove(id view)
{
    Core::CAutoLock guard(m_lock);
    m_entries.erase(view);
}

CWidgetAdapter::CWidgetAdapter(id view)
{
    Attach(view);
    // Gives the first frame change a base to compare with; starting from height 0, a 100-point
    // view would shift its subviews by 99.
    SetLastKnownSize(GetSize());
    GetObjectAdapterList().Add(this);
}

CWidgetAdapter::~CWidgetAdapter()
{
    if (View() != nil)
        Detach();
    GetObjectAdapterList().Remove(this);
}

void CWidgetAdapter::Attach(id object)
{
    if (GetWidgetBase(object) != nullptr)
        return;
    id view = AsNSView(object);
    if (view == nil)
        return;
    // Asked before the class swap, because afterwards the view answers this query from the very
    // flag being set here.
    SetCanBecomeKeyView(objc_msgSend<BOOL>(view, sel_registerName("canBecomeKeyView")) == YES);
    Class cls = GetOrCreateNativeClass(object_getClass(view), kAdapterClassName);
    if (cls == Nil || SetObjectClass(view, cls) == Nil)
    {
        SetNativeSuperclass(Nil);
        return;
    }
    SetView(view);
    BindThreadInvoker();
    AttachNativeObservers();
    gRegistry.Insert(view, this);
}

void CWidgetAdapter::Detach()
{
    DetachNativeObservers();
    id view = View();
    if (view == nil)
        return;
    SetObjectClass(view, NativeSuperclass());
    gRegistry.Remove(view);
    ForgetView();
}

void CWidgetAdapter::DetachNativeView(IEvent& event)
{
    id view = View();
    if (view != nil)
        SetObjectClass(view, NativeSuperclass());
    // The registry is keyed by address and Insert keeps an existing entry, so a leftover one would
    // claim a later view allocated at the same place.
    gRegistry.Remove(view);
    CWidgetBase::DetachNativeView(event); // the former class's dealloc runs here
    ForgetView();
    GetObjectAdapterList().Remove(this);
    delete this;
}

IWidget* GetOrAdaptWidget(id view)
{
    if (view == nil)
        return nullptr;
    if (CWidgetBase* widget = GetWidgetBase(view))
        return widget;
    return new CWidgetAdapter(view);
}

CWidgetBase* FindWidgetForNativeView(id view) { return view != nil ? gRegistry.Find(view) : nullptr; }

} // namespace Orvex::GUI
