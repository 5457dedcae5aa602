#pragma once

#include "core/TCommand.h"
#include "core/TConnectablePointer.h"

namespace Orvex::Core {
class IEnable;
}

namespace Orvex::DataModel::Objects {
class IConstAction;
}

namespace Orvex::DataModel::GUIWidgets {

/// Keeps a widget enabled exactly when the action of its holder is: it listens to the current
/// action's enabled-changed event and moves over to the new action when the holder is
/// rebound, so the old action's changes no longer reach the widget. Shared by the action
/// buttons.
///
/// [main-thread] Holder and widget are borrowed and outlive the binding.
class CActionBinding
{
public:
    using THolder = Core::TConnectablePointer<Objects::IConstAction>;

    CActionBinding(THolder& holder, Core::IEnable& widget);
    ~CActionBinding();
    CActionBinding(CActionBinding const&) = delete;
    CActionBinding& operator=(CActionBinding const&) = delete;

    /// Listens to the current action, takes its enabled state and follows the holder; the
    /// widget calls it at the end of its constructor, after ConnectGraphicsEvents.
    void Start();
    /// Stops every listening; the widget calls it in its destructor, after
    /// DisconnectGraphicsEvents.
    void Stop();

    void OnActionAboutToChange();
    void OnActionChanged();
    void OnActionEnabledChanged();

private:
    THolder& m_holder;
    Core::IEnable& m_widget;
    Core::TCommand<CActionBinding> m_changedCommand{this, &CActionBinding::OnActionChanged};
    Core::TCommand<CActionBinding> m_aboutToChangeCommand{this, &CActionBinding::OnActionAboutToChange};
    Core::TCommand<CActionBinding> m_enabledCommand{this, &CActionBinding::OnActionEnabledChanged};
    bool m_started = false;
};

} // namespace Orvex::DataModel::GUIWidgets
