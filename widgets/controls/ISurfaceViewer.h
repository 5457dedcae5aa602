#pragma once

#include "core/IConstCapture.h"
#include "datamodel/TIConstCaptureObject.h"

namespace Orvex::DataModel::Controls {

class IParamViewerConfig;

/// What a plot asks of a surface z = f(x, y): one display configuration per axis, the position
/// of the plotted value at a point of the x-y plane, and the events that call for a redraw.
/// The capture is the surface object's.
///
/// [main-thread] No locks; every event is notified synchronously.
class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
    using TConstSurface = TIConstCaptureObject<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>;

    /// The mapping of each axis; both forms are the same object. z is the value axis.
    virtual IParamViewerConfig const& GetXConfig() const = 0;
    virtual IParamViewerConfig& GetXConfig() = 0;
    virtual IParamViewerConfig const& GetYConfig() const = 0;
    virtual IParamViewerConfig& GetYConfig() = 0;
    virtual IParamViewerConfig const& GetZConfig() const = 0;
    virtual IParamViewerConfig& GetZConfig() = 0;
    /// The z position of the surface at an (x, y) position: both mapped to values, the surface
    /// evaluated there, the result mapped back (kept in 0..1 with clamp). Allocates nothing.
    virtual float GetSurfacePositionAt(float xPosition, float yPosition, bool clamp) const = 0;
    /// The three axes back to the positions count their descriptions give.
    virtual void ResetPositionsCounts() = 0;
    /// Anything that changes the picture: the function or an axis setting.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    /// An axis setting changed (notified before changed).
    virtual Core::IEventProvider& GetDisplayChangedEvent() = 0;
    /// The zoom of an axis changed (notified before display-changed).
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
    /// The bound surface; borrowed.
    virtual TConstSurface& GetSurface() = 0;
};

} // namespace Orvex::DataModel::Controls
