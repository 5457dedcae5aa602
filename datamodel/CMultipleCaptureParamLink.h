#pragma once

#include "core/CEventProvider.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IReverse.h"
#include "datamodel/MuxFunctions.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TMultipleCaptureObjectLink.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Objects {

/// The float multiple link: reduces its sources' values (maximum by default), optionally on
/// values normalized to each object's range, bends the result through a value curve
/// (linear), optionally reverses it (1 - value) and writes it to every target but the source
/// that changed (denormalized to each target's range when normalized). Trigger bounds gate
/// the source changes that count.
class CMultipleCaptureParamLink : public TMultipleCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                                    TICaptureObject<float, IConstParamInfo>>,
                                  public virtual IReverse
{
public:
    using TSource = TIConstCaptureObject<float, IConstParamInfo>;

    /// Maximum, linear, not normalized, not reversed, no trigger bound.
    CMultipleCaptureParamLink();

    // Settings. SetMuxFunction, SetNormalized and SetReverse update the targets at once when
    // the link is enabled and not source changes only (paused or not).
    /// The reduce function; null makes the link write nothing.
    void SetMuxFunction(TMuxFunction function);
    void SetNormalized(bool normalized);
    /// Values compared with the bounds are normalized when the link is.
    void SetTriggerMin(float minimum) { triggerMin = minimum; }
    void SetTriggerMax(float maximum) { triggerMax = maximum; }
    void EnableTriggerMin(bool enable) { triggerMinEnabled = enable; }
    void EnableTriggerMax(bool enable) { triggerMaxEnabled = enable; }
    /// Notifies the reverse-changed event when the flag changes.
    void SetReverse(bool reverse) override;
    bool IsReversed() const override { return reversed; }
    Core::IEventProvider& GetReverseChangedEvent() override { return reverseChangedEvent; }

protected:
    void Update(TSource* changed) override;

private:
    /// Whether the object's value (normalized when the link is) lies within the enabled
    /// bounds; a null object passes.
    bool PassesTrigger(TSource const* object) const;
    float Combine() const;
    void UpdateAfterSetting();

    Math::IFunction const* valueCurve;
    bool reversed = false;
    TMuxFunction reduce;
    Core::CEventProvider reverseChangedEvent;
    bool normalized = false;
    float triggerMin = 0.0f;
    float triggerMax = 0.0f;
    bool triggerMinEnabled = false;
    bool triggerMaxEnabled = false;
};

} // namespace Orvex::DataModel::Objects
