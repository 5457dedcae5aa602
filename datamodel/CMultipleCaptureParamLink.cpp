/*
 * Reduces the source values to one number, shapes it and writes it to the targets. A source change
 * enters Update with the changed object and must pass the trigger; a changed setting enters with
 * null, which passes by itself but may narrow the targets written. Combine works either on raw
 * values or on values normalized per source, and Update undoes the normalization separately for
 * each target.
 */
#include "datamodel/CMultipleCaptureParamLink.h"

#include <list>

#include "core/TIdentityConverter.h"
#include "core/TStdConstIterator.h"
#include "core/TValue.h"
#include "datamodel/EParamValueCurve.h"
#include "math/FunctionsLibrary.h"

namespace Orvex::DataModel::Objects {

namespace {

using TFloatValue = Core::TIConstValue<float>;

/// Presents a source entry as its source's value.
template <class TItem>
struct TItemValueConverter
{
    // Lets the iterator walk the source entries directly, without copying their values.
    static const TFloatValue& Convert(const TItem& item) { return *item.source; }
};

float NormalizedValue(const CMultipleCaptureParamLink::TSource& object)
{
    const IConstParamInfo& info = object.GetInfo();
    return Math::FunctionsLibrary::Normalize(object.GetValue(), info.GetMin(), info.GetMax());
}

} // namespace

CMultipleCaptureParamLink::CMultipleCaptureParamLink() : reduce(&MuxFunctions::Max)
{
    // The call delivers a pair of functions, but the link applies only the forward one. It does
    // not delete valueCurve.
    Math::IFunction const* inverse = nullptr;
    GetValueCurveFunctions(eParamValueCurveLinear, valueCurve, inverse);
}

void CMultipleCaptureParamLink::SetMuxFunction(TMuxFunction function)
{
    reduce = function;
    UpdateAfterSetting();
}

void CMultipleCaptureParamLink::SetNormalized(bool normalize)
{
    if (normalize == normalized)
        return;
    normalized = normalize;
    UpdateAfterSetting();
}

void CMultipleCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == reversed)
        return;
    reversed = reverse;
    // Targets are written before the event, so its handlers find them already updated.
    UpdateAfterSetting();
    reverseChangedEvent.Notify();
}

void CMultipleCaptureParamLink::UpdateAfterSetting()
{
    if (enabled && !sourceChangesOnly)
        Update(nullptr);
}

bool CMultipleCaptureParamLink::PassesTrigger(TSource const* object) const
{
    if (object == nullptr)
        return true;
    const float value = normalized ? NormalizedValue(*object) : object->GetValue();
    // Both bounds are inclusive: with 0.2 and 0.8 enabled, exactly 0.2 and exactly 0.8 pass. NaN
    // fails an enabled minimum but passes when only the maximum is enabled.
    return (!triggerMinEnabled || value >= triggerMin) && (!triggerMaxEnabled || !(value > triggerMax));
}

float CMultipleCaptureParamLink::Combine() const
{
    float reduced;
    if (normalized)
    {
        // The reduce function reads value objects, and normalized values exist in none of the
        // sources, so they get temporary ones that live until the reduction is done.
        std::list<Core::TValue<float>> values;
        for (const CItem& item : sources)
        {
            values.emplace_back(0.0f);
            values.back().SetValue(NormalizedValue(*item.source));
        }
        Containers::TStdConstIterator<std::list<Core::TValue<float>>, TFloatValue,
                                      Containers::TIdentityConverter<Core::TValue<float>, TFloatValue>>
            iterator(values);
        reduced = reduce(iterator);
    }
    else
    {
        Containers::TStdConstIterator<std::list<CItem>, TFloatValue, TItemValueConverter<CItem>> iterator(sources);
        reduced = reduce(iterator);
    }
    float value = valueCurve->Evaluate(reduced);
    // Clamping comes before reversing, so a normalized result stays within 0 to 1 either way: 1.2
    // becomes 1, then 0 when reversed. Raw results are not clamped, and reversing turns 3 into -2.
    if (normalized)
        value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    if (reversed)
        value = 1.0f - value;
    return value;
}

void CMultipleCaptureParamLink::Update(TSource* changed)
{
    if (!PassesTrigger(changed))
        return;
    // Keeps the reduce function from being called without a value or through a null pointer.
    if (sources.empty() || reduce == nullptr)
        return;
    const float combined = Combine();
    // After a changed setting with a bound enabled, only targets now outside the bounds are
    // rewritten: with a minimum of 0.5, a target at 0.3 is written and one at 0.7 is left alone.
    const bool onlyFailingTargets = changed == nullptr && (triggerMinEnabled || triggerMaxEnabled);
    for (TICaptureObject<float, IConstParamInfo>* target : targets)
    {
        if (IsSame(target, changed))
            continue;
        if (onlyFailingTargets && PassesTrigger(target))
            continue;
        if (normalized)
        {
            // Each target has its own range, so the same combined value can reach two targets as
            // different numbers.
            const IConstParamInfo& info = target->GetInfo();
            target->SetValue(Math::FunctionsLibrary::Denormalize(combined, info.GetMin(), info.GetMax()));
        }
        else
        {
            target->SetValue(combined);
        }
    }
    updating = false;
}

} // namespace Orvex::DataModel::Objects
