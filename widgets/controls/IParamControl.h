#pragma once

#include "core/ICapture.h"
#include "core/IEnable.h"
#include "datamodel/TICaptureObject.h"
#include "widgets/controls/IParamViewer.h"

namespace Orvex::DataModel::Controls {

/// A parameter viewer that also changes its parameter, inside an edit gesture: BeginEdit,
/// SetPosition once per move or key step, EndEdit. The displayed position always comes back
/// from the parameter's value-changed event, never from what the control wrote.
///
/// [main-thread] No locks; notifications are synchronous.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
    using TParam = TICaptureObject<float, Objects::IConstParamInfo>;

    /// Begins this widget's gesture (its begin-capture listeners first), then the parameter's
    /// capture. A second BeginEdit is ignored. Works while disabled.
    virtual void BeginEdit() = 0;
    /// Ends the gesture (its end-capture listeners first), then the parameter's capture.
    /// Without a gesture it is ignored. Works while disabled.
    virtual void EndEdit() = 0;
    /// While enabled: writes the value at the position, clamped to 0..1 (NaN counts as 1).
    virtual void SetPosition(float position) = 0;
    /// While enabled: writes the description's default.
    virtual void ResetToDefault() = 0;
    /// Fine adjustment: a discrete configuration splits each step into fine-ratio steps, a
    /// continuous one leaves the step scaling to the widget. Refused (stays off) when the
    /// parameter's type allows no more positions.
    virtual void SetFineMode(bool fineMode) = 0;
    virtual bool IsFineMode() const = 0;
    /// How many fine steps one step is split into; 0 or less stores 1.
    virtual void SetFineRatio(int ratio) = 0;
    virtual int GetFineRatio() const = 0;
    /// The bound parameter; borrowed.
    virtual TParam& GetParam() = 0;
    /// How many steps a large keyboard step makes.
    virtual float GetLargeStepFactor() const = 0;
};

} // namespace Orvex::DataModel::Controls
