#pragma once

#include <unordered_map>

#include "core/CCriticalSection.h"
#include "gui/osx/CWidgetBase.h"
#include "gui/osx/IObjectAdapter.h"

namespace Orvex::GUI {

/// A view the framework did not create, treated as a widget: its class is swapped for a run-time
/// subclass carrying the framework's methods, so that its events, frame changes and dealloc
/// reach the adapter, and everything the adapter does not take goes to the former class. The
/// adapter never owns the view; it ends with it (dealloc), when deleted (the view gets its
/// class back where it is) or when the bundle unloads. [main-thread]
class CWidgetAdapter : public CWidgetBase, public IObjectAdapter
{
public:
    /// Adopts the view, unless it has a widget already or is no view: the adapter then holds
    /// none and is only listed until it is deleted.
    explicit CWidgetAdapter(id view);
    /// Gives a view it still holds its class back and leaves the bundle's adapter list.
    ~CWidgetAdapter() override;

    // IWidget
    void OnCreated() override {}
    void SetOffscreenMode(int) override {}

    // CWidgetBase
    /// The adopted view is being deallocated: it gets its former class back, whose dealloc
    /// runs, and the adapter deletes itself. Nothing may touch the adapter afterwards.
    void DetachNativeView(IEvent& event) override;

    // IObjectAdapter
    /// Stops observing the view, gives it its former class back and forgets it; the adapter
    /// stays alive.
    void Detach() override;

private:
    void Attach(id view);
};

/// The views adopted by this bundle and their adapters; every operation holds the lock.
/// [any-thread]
class CWidgetAdapterRegistry
{
public:
    /// The widget of the view, or null.
    CWidgetBase* Find(id view);
    /// Keeps an entry the view already has.
    void Insert(id view, CWidgetBase* widget);
    void Remove(id view);

private:
    System::CCriticalSection m_lock;
    std::unordered_map<id, CWidgetBase*> m_entries;
};

/// The registry of the calling code's bundle, built when the bundle loads.
CWidgetAdapterRegistry& GetWidgetAdapterRegistry();

/// The widget of any native view: null for nil, the view's own widget when it has one, else a
/// new adapter adopting it. The caller does not own the result.
IWidget* GetOrAdaptWidget(id view);
/// The adapter registered for the view, or null. [any-thread]
CWidgetBase* FindWidgetForNativeView(id view);

} // namespace Orvex::GUI
