#pragma once

#include "core/IEnable.h"
#include "datamodel/EParamValueCurve.h"

namespace Orvex::Audio::Plugin {

/// The control-change mapping of one parameter in one direction: channel (0 any, 1 to 16),
/// controller number (0 to 127), whether it is on, the value curve that bends the range and
/// the parameter values that the ends of the controller range stand for.
class IMIDICCSetting : public virtual Core::IEnable
{
public:
    virtual int GetChannel() const = 0;
    virtual void SetChannel(int channel) = 0;
    virtual int GetController() const = 0;
    virtual void SetController(int controller) = 0;
    virtual DataModel::Objects::EParamValueCurve GetCurve() const = 0;
    virtual void SetCurve(DataModel::Objects::EParamValueCurve curve) = 0;
    /// SetCurve with the curve's index, for callers that hold it as an integer; an index
    /// that names no curve is the setting's to refuse.
    void SetCurveIndex(int curve) { SetCurve(static_cast<DataModel::Objects::EParamValueCurve>(curve)); }
    /// The parameter value of controller value 0.
    virtual float GetMin() const = 0;
    virtual void SetMin(float minimum) = 0;
    /// The parameter value of controller value 127.
    virtual float GetMax() const = 0;
    virtual void SetMax(float maximum) = 0;
    /// Notified once for every change of any field (after the enabled-changed event).
    virtual Core::IEventProvider& GetSettingsChangedEvent() = 0;
};

} // namespace Orvex::Audio::Plugin
