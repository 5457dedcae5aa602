#pragma once

#include "core/C2DRectangle.h"
#include "gui/IObject.h"

namespace Orvex::GUI {

class ICursor;

/// What native and light widgets share.
class IWidgetBase : public virtual IObject
{
public:
    /// A widget's state, recomputed on every enable, focus and mouse-over change: disabled
    /// whatever else, else mouse over, else focused, else normal.
    enum EWidgetState
    {
        kDisabled = 0,
        kNormal = 1,
        kFocused = 2,
        kMouseOver = 3,
    };

    /// Take the focus when the mouse enters.
    virtual void SetAutoFocus(bool autoFocus) = 0;
    virtual bool IsAutoFocus() const = 0;
    virtual bool IsMouseOver() const = 0;
    /// The point, in the widget's coordinates, hits the widget.
    virtual bool HitTest(Core::C2DPoint const& point) = 0;
    virtual Core::TIArgEventProvider<Core::C2DPoint const&>& GetMouseMoveEvent() = 0;
    virtual Core::IEventProvider& GetMouseOverChangedEvent() = 0;
    virtual void SetAcceptsMouse(bool accepts) = 0;
    virtual bool AcceptsMouse() const = 0;
    /// The rectangle is in the widget's coordinates.
    virtual void InvalidateRect(Core::C2DRectangle const& rectangle) = 0;
    virtual void Invalidate() = 0;
    /// Holds a clone of the cursor (null for none).
    virtual void SetCursor(ICursor* cursor) = 0;
    virtual ICursor* GetCursor() = 0;
    virtual Core::C2DPoint GetPositionInWindow() = 0;
};

} // namespace Orvex::GUI
