#pragma once

#include "core/CEventProvider.h"
#include "core/TOwnershipWithClone.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "math/IConstant.h"

namespace Orvex::DataModel::Objects {

/// A formula constant seen as a read-only float parameter: its value is the constant's,
/// read at each call; never captured. The base of the parametrized formula parameter, which
/// fills the description and drives the events. Used on one thread; takes no lock.
class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<float, IConstParamInfo>
{
public:
    /// The constant is deleted with the adapter when owned; null gives an owned constant 0.
    CConstantToCaptureParamAdapter(Math::IConstant const* constant, bool owned);
    CConstantToCaptureParamAdapter(CConstantToCaptureParamAdapter const&) = delete;
    CConstantToCaptureParamAdapter& operator=(CConstantToCaptureParamAdapter const&) = delete;
    ~CConstantToCaptureParamAdapter() override;

    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    float GetValue() const override { return constant.GetPointer()->GetValue(); }
    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstParamInfo const& GetInfo() const override { return info; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return captured; }

    /// The description: the default one (a float from 0 to 0) until its owner fills it in.
    CParamInfo& GetParamInfo() { return info; }

protected:
    CParamInfo info;
    /// Never null.
    Core::TOwnershipWithClone<Math::IConstant const> constant;
    bool captured = false;
    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    /// Free for the deriving parametrized object.
    Core::CEventProvider extraEvent;
};

} // namespace Orvex::DataModel::Objects
