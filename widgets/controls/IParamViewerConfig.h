#pragma once

#include <cmath>

#include "datamodel/IReverse.h"

namespace Orvex::Core {
class IEventProvider;
}

namespace Orvex::Math {
class IFunction;
}

namespace Orvex::DataModel::Objects {
class IConstParamInfo;
}

namespace Orvex::DataModel::Controls {

/// The display mapping between a float parameter's value and a normalized position in 0..1
/// (0: the start of a knob's travel, a slider's bottom or left end, an axis' origin), with
/// reverse, log scale, a response curve, discrete positions and a zoom window.
///
/// [main-thread] No locks; every event is notified synchronously inside the setter.
class IParamViewerConfig : public virtual IReverse
{
public:
    /// The bound description; borrowed.
    virtual Objects::IConstParamInfo const& GetParamInfo() const = 0;

    /// The pair of the value-curve table at that index (Linear outside 0 to 12): its curve
    /// maps positions to values, its inverse values to positions. Always notifies
    /// config-changed.
    virtual void SetResponseCurve(int index) = 0;
    /// Both functions are borrowed and must outlive the configuration (or be replaced first).
    /// Always notifies config-changed.
    virtual void SetResponseFunction(Math::IFunction const& positionToValue,
                                     Math::IFunction const& valueToPosition) = 0;
    virtual void SetLogScale(bool logScale) = 0;

    /// Zoom factor: below 1 stores 1; NaN or the stored value changes nothing. Notifies
    /// zoom-changed, then config-changed.
    virtual void SetZoom(float zoom) = 0;
    virtual float GetZoom() const = 0;
    /// Where the zoomed window sits in the hidden part of the range (0 start, 1 end); not
    /// clamped. NaN or the stored value changes nothing. Notifies zoom-offset-changed, then
    /// config-changed.
    virtual void SetZoomOffset(float offset) = 0;
    virtual float GetZoomOffset() const = 0;
    /// Whether the positions count covers the whole range (true) or the visible window.
    virtual void SetZoomPositions(bool zoomPositions) = 0;
    virtual bool GetZoomPositions() const = 0;

    /// Number of discrete positions, -1 continuous; corrected to what the parameter's type
    /// allows (0 stores 1). Notifies config-changed only when the stored count changed.
    virtual void SetPositionsCount(int count) = 0;
    /// Positions over the whole range; negative means continuous. At most INT_MAX.
    virtual int GetTotalPositionsCount() const = 0;
    /// Sets the stored count whose total is total, so that writing back what
    /// GetTotalPositionsCount read keeps it: total itself with zoom positions on (or for a
    /// continuous count), else round((total - 1) / zoom) + 1.
    void SetTotalPositionsCount(int total)
    {
        if (total < 0 || GetZoomPositions())
        {
            SetPositionsCount(total);
            return;
        }
        // The zoom is at least 1, so the stored count is at most total: no overflow.
        const double stored = std::round((static_cast<double>(total) - 1.0) / static_cast<double>(GetZoom())) + 1.0;
        SetPositionsCount(static_cast<int>(stored));
    }
    /// Positions inside the zoomed window, not rounded; -1 when continuous.
    virtual float GetVisiblePositionsCount() const = 0;
    /// Back to the count the parameter's type gives.
    virtual void ResetPositionsCount() = 0;

    virtual float GetDefaultPosition(bool clamp) const = 0;
    /// The lowest position of the range: that of the maximum when reversed.
    virtual float GetMinPosition(bool clamp) const = 0;
    /// The highest position of the range: that of the minimum when reversed.
    virtual float GetMaxPosition(bool clamp) const = 0;
    /// Inside the zoomed window a position lies in 0..1; with clamp, outside values give 0 or
    /// 1 and a NaN gives 0. Allocates nothing.
    virtual float ValueToPosition(float value, bool clamp) const = 0;
    /// The value shown at a position (not clamped), snapped to the positions and rounded as
    /// the parameter's type asks. Allocates nothing.
    virtual float PositionToValue(float position) const = 0;

    /// Notified by every change that moves positions; viewers recompute on it.
    virtual Core::IEventProvider& GetConfigChangedEvent() = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
    virtual Core::IEventProvider& GetZoomOffsetChangedEvent() = 0;
    /// Notified after the configuration is bound to another description.
    virtual Core::IEventProvider& GetParamInfoChangedEvent() = 0;
};

} // namespace Orvex::DataModel::Controls
