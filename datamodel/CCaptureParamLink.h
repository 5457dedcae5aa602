#pragma once

#include "core/CEventProvider.h"
#include "core/TOwnership.h"
#include "datamodel/EParamValueCurve.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IReverse.h"
#include "datamodel/TCaptureObjectLink.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::Math {
class IFunction;
}

namespace Orvex::DataModel::Objects {

/// The parameter link: carries a source parameter's value into a target parameter through a
/// function, in raw or normalized units, optionally mirrored, optionally as a relative
/// change (diff mode). Both ends are borrowed; used on one thread, no lock.
class CCaptureParamLink
    : public TCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>, TICaptureObject<float, IConstParamInfo>>,
      public virtual IReverse
{
public:
    using TConstParam = TIConstCaptureObject<float, IConstParamInfo>;
    using TParam = TICaptureObject<float, IConstParamInfo>;

    /// The function starts as the shared identity.
    CCaptureParamLink(TConstParam* source = nullptr, TParam* target = nullptr);
    ~CCaptureParamLink() override;

    // Options. Each setter that changes the transfer updates the target at once unless
    // triggerOnModify, whether or not the link is enabled or paused.
    /// Installs the function (owned or borrowed), deleting an owned predecessor; null gives
    /// the shared identity.
    void SetFunction(Math::IFunction const* function, bool owned);
    /// The curve's shared function, not owned; its inverse is not used.
    void SetResponseCurve(EParamValueCurve curve);
    void SetReverse(bool reverse) override;
    bool IsReversed() const override { return reverse; }
    Core::IEventProvider& GetReverseChangedEvent() override { return reverseChangedEvent; }
    /// Normalized: the function maps the source's range onto the target's through [0, 1].
    void SetNormalized(bool normalized);
    bool IsNormalized() const { return normalized; }
    /// Diff mode moves the target by the transferred change of the source.
    void SetDiffMode(bool diffMode);
    bool GetDiffMode() const { return diffMode; }

protected:
    void Update() override;
    void OnEnabled() override;

private:
    /// The value for the target, with the ranges of both ends as they are now.
    float Transfer(float x) const;

    Core::TOwnership<Math::IFunction const> function;
    bool reverse = false;
    Core::CEventProvider reverseChangedEvent;
    bool normalized = false;
    bool diffMode = false;
    float lastSource = 0.0f;
};

} // namespace Orvex::DataModel::Objects
