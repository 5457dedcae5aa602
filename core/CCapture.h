#pragma once

#include "core/CEventProvider.h"
#include "core/ICapture.h"
#include "core/INotify.h"

namespace Orvex {
namespace Core {

/// The reusable edit-gesture state that widgets and viewers embed: free or captured. A second
/// begin during a capture is absorbed and the first end closes it. Used on its owner's thread;
/// takes no lock.
class CCapture : public virtual ICapture
{
public:
    CCapture() = default;

    IEventProvider& GetBeginCaptureEvent() override { return m_beginCaptureEvent; }
    IEventProvider& GetEndCaptureEvent() override { return m_endCaptureEvent; }
    bool IsCaptured() const override { return m_captured; }
    /// When free: becomes captured, then notifies the begin event.
    void BeginCapture() override;
    /// When captured: becomes free, then notifies the end event.
    void EndCapture() override;

    /// The step every capture object takes: when `captured` is not yet `capture`, sets it,
    /// then notifies `event` (its begin event when capturing, its end event when freeing).
    static void Change(bool& captured, bool capture, const INotify& event);

private:
    CEventProvider m_beginCaptureEvent;
    CEventProvider m_endCaptureEvent;
    bool m_captured = false;
};

} // namespace Core
} // namespace Orvex
