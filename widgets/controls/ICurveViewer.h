#pragma once

#include "core/IConstCapture.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::DataModel::Controls {

class IParamViewerConfig;

/// What a plot asks of a curve y = f(x): one display configuration per axis, the position of
/// the plotted value at a horizontal position, and the events that call for a redraw. The
/// capture is the curve object's.
///
/// [main-thread] No locks; every event is notified synchronously.
class ICurveViewer : public virtual Core::IConstCapture
{
public:
    using TConstCurve = TIConstCaptureObject<Math::IFunction const&, Objects::IConstCurveInfo>;

    /// Whether x runs along the vertical axis; a change notifies display-changed, then changed.
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;
    /// The mapping of the curve's x axis (and of y below); both forms are the same object.
    virtual IParamViewerConfig const& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual IParamViewerConfig const& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    /// The bound curve; borrowed.
    virtual TConstCurve& GetCurve() = 0;
    /// The y position of the curve at an x position: x mapped to a value, the curve evaluated
    /// there, the result mapped back (kept in 0..1 with clamp). Allocates nothing.
    virtual float GetCurvePositionAt(float xPosition, bool clamp) const = 0;
    /// Both axes back to the positions count their descriptions give.
    virtual void ResetPositionsCounts() = 0;
    /// Anything that changes the picture: the function, an axis setting, the orientation.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    /// An axis setting or the orientation changed (notified before changed).
    virtual Core::IEventProvider& GetDisplayChangedEvent() = 0;
    /// The zoom of an axis changed (notified before display-changed).
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
};

} // namespace Orvex::DataModel::Controls
