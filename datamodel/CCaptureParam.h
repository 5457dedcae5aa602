#pragma once

#include "core/CEventProvider.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::DataModel::Objects {

/// The stand-alone writable float parameter: a value kept inside its own description's
/// range, with change events and edit gestures. Used on one thread; takes no lock.
class CCaptureParam : public virtual TICaptureObject<float, IConstParamInfo>
{
public:
    /// A float description from 0 to 0 with the default "%.2f" converter, value 0. The
    /// creator fills the description through GetParamInfo and then sets the default value.
    CCaptureParam();
    CCaptureParam(CCaptureParam const&) = delete;
    CCaptureParam& operator=(CCaptureParam const&) = delete;
    ~CCaptureParam() override;

    /// The description, for the creator to change. Changing the range does not move the
    /// stored value until the next SetValue.
    CParamInfo& GetParamInfo() { return info; }
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstParamInfo const& GetInfo() const override { return info; }

    float GetValue() const override { return value; }
    /// Raises the value to the minimum, then lowers it to the maximum (a NaN ends as the
    /// maximum); stores and notifies the value-changed event only on a real change; then
    /// notifies the value-set event in every case.
    void SetValue(float value) override;

    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    /// Notified on every SetValue, also when the range absorbs the write.
    Core::IEventProvider& GetValueSetEvent() { return valueSetEvent; }

    void BeginCapture() override;
    void EndCapture() override;
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return captured; }

private:
    CParamInfo info;
    float value = 0.0f;
    bool captured = false;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    Core::CEventProvider valueSetEvent;
};

} // namespace Orvex::DataModel::Objects
