/*
 * Carries values one way: Update reads the source, converts with Transfer and writes the target.
 * The last source value seen is the starting point for diff mode and, with triggerOnModify,
 * decides whether there is anything to write. Setters that alter the conversion call Update
 * themselves unless triggerOnModify is set.
 */
#include "datamodel/CCaptureParamLink.h"

#include "math/FunctionsLibrary.h"
#include "math/IFunction.h"
#include "math/TFunction.h"

namespace Orvex::DataModel::Objects {

namespace FunctionsLibrary = Math::FunctionsLibrary;

namespace {

Math::IFunction const* Identity() { return &Math::TFunction<&FunctionsLibrary::Identity>::GetInstance(); }

} // namespace

CCaptureParamLink::CCaptureParamLink(TConstParam* source, TParam* target)
    : TCaptureObjectLink(source, target), function(Identity(), 0)
{
}

CCaptureParamLink::~CCaptureParamLink() = default;

void CCaptureParamLink::SetFunction(Math::IFunction const* newFunction, bool owned)
{
    if (newFunction == nullptr)
    {
        // The identity is a shared instance, so it must never be installed as owned, whatever the
        // caller passed.
        newFunction = Identity();
        owned = false;
    }
    // Installing the same pointer again could delete the very function being installed, so for an
    // unchanged pointer only a step from borrowed to owned is passed on. A borrowed request does
    // not take ownership away.
    if (newFunction != function.GetPointer())
        function.Set(newFunction, owned ? 1 : 0);
    else if (owned && !function.IsOwned())
        function.Set(newFunction, 1);
    if (!triggerOnModify)
        Update();
}

void CCaptureParamLink::SetResponseCurve(EParamValueCurve curve)
{
    Math::IFunction const* curveFunction = nullptr;
    Math::IFunction const* inverse = nullptr;
    GetValueCurveFunctions(curve, curveFunction, inverse);
    SetFunction(curveFunction, false);
}

void CCaptureParamLink::SetReverse(bool newReverse)
{
    if (newReverse == reverse)
        return;
    reverse = newReverse;
    if (!triggerOnModify)
        Update();
    reverseChangedEvent.Notify();
}

void CCaptureParamLink::SetNormalized(bool newNormalized)
{
    if (newNormalized == normalized)
        return;
    normalized = newNormalized;
    if (!triggerOnModify)
        Update();
}

void CCaptureParamLink::SetDiffMode(bool newDiffMode)
{
    if (newDiffMode == diffMode)
        return;
    diffMode = newDiffMode;
    if (!diffMode && !triggerOnModify)
        Update();
}

void CCaptureParamLink::OnEnabled()
{
    // Changes made before enabling thus do not count as movement.
    if (source != nullptr)
        lastSource = source->GetValue();
}

void CCaptureParamLink::Update()
{
    if (source == nullptr)
        return;
    const float a = source->GetValue();
    // In diff mode, with a function that returns its input, a source going from 2 to 5 moves a
    // target from 10 to 13.
    if (target != nullptr && (!triggerOnModify || a != lastSource))
    {
        if (!diffMode)
            target->SetValue(Transfer(a));
        else
            target->SetValue((target->GetValue() + Transfer(a)) - Transfer(lastSource));
    }
    // Recorded even if no target was there to write, so the next movement is measured from here.
    lastSource = a;
}

float CCaptureParamLink::Transfer(float x) const
{
    // Needs a target, and in normalized mode a source too; Update tests both before calling.
    const IConstParamInfo& to = target->GetInfo();
    if (normalized)
    {
        const IConstParamInfo& from = source->GetInfo();
        float y = function.GetPointer()->Evaluate(FunctionsLibrary::Normalize(x, from.GetMin(), from.GetMax()));
        if (reverse)
            y = 1.0f - y;
        if (y > 1.0f)
            y = 1.0f;
        if (!(y >= 0.0f))
            y = 0.0f;
        return FunctionsLibrary::Denormalize(y, to.GetMin(), to.GetMax());
    }
    float y = function.GetPointer()->Evaluate(x);
    if (reverse)
        y = to.GetMin() + (to.GetMax() - y);
    return y;
}

} // namespace Orvex::DataModel::Objects
