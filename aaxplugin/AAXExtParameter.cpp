/*
 * Implements a float parameter that stores its real value and converts to and from the normalized
 * form through its own clone of a taper, with a cloned display delegate for text. With an
 * automation delegate, SetValue posts a request and leaves the stored value alone until
 * UpdateNormalizedValue is called; with no delegate, or when the request is refused, it calls
 * UpdateNormalizedValue itself. Setters for normalized values, steps, defaults and text all end in
 * SetValue, so they follow the same path.
 */
#include "aaxplugin/AAXExtParameter.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/aax/AAX_IAutomationDelegate.h"

namespace OrvexExt::AAXPlugin {

AAXExtParameter<float>::AAXExtParameter(AAX_CParamID id, const AAXExtString& name, float defaultValue,
                                        const AAX_ITaperDelegate<float>& taper,
                                        const AAX_IDisplayDelegate<float>& display, bool automatable)
    : m_name(name), m_automatable(automatable), m_steps(0), m_type(AAX_eParameterType_Continuous),
      m_orientation(AAX_eParameterOrientation_Default), m_taper(taper.Clone()), m_display(display.Clone()),
      m_automation(nullptr), m_dirty(true), m_value(0.0f), m_default(defaultValue)
{
    // Zeroing first and copying one character less than the array holds keeps the ID terminated
    // even when it is cut; a null ID becomes an empty one.
    std::memset(m_id, 0, sizeof m_id);
    if (id)
        std::strncpy(m_id, id, sizeof m_id - 1);
    // No automation delegate yet: the parameter stores the constrained default itself.
    SetValue(defaultValue);
}

AAXExtParameter<float>::~AAXExtParameter()
{
    if (m_automation)
        m_automation->UnregisterParameter(m_id);
    delete m_taper;
    delete m_display;
}

void AAXExtParameter<float>::SetValue(float value)
{
    if (std::isnan(value))
        return;
    const double normalized = m_taper->RealToNormalized(value);
    if (m_automation)
    {
        // The request is enclosed by a touch and a release, and the release follows even when the
        // request is refused.
        Touch();
        const AAX_Result accepted = m_automation->PostSetValueRequest(m_id, normalized);
        Release();
        // A host that has no automation interface, or refuses the request, never answers:
        // store the value now so that parameter, adapter and saved state stay in step.
        if (accepted == AAX_SUCCESS)
            return;
    }
    // Forces the store below even for an unchanged value, so the delegate still gets the current
    // value after a refused request.
    m_dirty = true;
    UpdateNormalizedValue(normalized);
}

void AAXExtParameter<float>::UpdateNormalizedValue(double value)
{
    if (std::isnan(value))
        return;
    const float real = m_taper->NormalizedToReal(value);
    // An equal value is neither stored nor posted again unless m_dirty asks for it, as it does for
    // the first store after construction.
    if (!m_dirty && real == m_value)
        return;
    m_value = real;
    if (m_automation)
        m_automation->PostCurrentValue(m_id, value);
    m_dirty = false;
}

AAX_CParamID AAXExtParameter<float>::Identifier() const { return m_id; }

void AAXExtParameter<float>::SetName(const AAX_IString& name) { m_name = name; }

const AAX_IString& AAXExtParameter<float>::Name() const { return m_name; }

void AAXExtParameter<float>::AddShortenedName(const AAX_IString& name)
{
    // The length of the whole text is the key, so a second name of equal length replaces the
    // first.
    m_shortNames[static_cast<int32_t>(name.Length())] = name;
}

const AAX_IString& AAXExtParameter<float>::ShortenedName(int32_t numCharacters) const
{
    const AAXExtString* chosen = &m_name;
    // Compared as signed 64-bit numbers, so a negative numCharacters counts as shorter than every
    // name.
    if (static_cast<int64_t>(m_name.Length()) > numCharacters && !m_shortNames.empty())
    {
        // Picks the longest short name that fits, or the shortest one when none does. With "Reso"
        // and "Res" stored for "Resonance", a limit of 5 gives "Reso"; a limit of 2 picks "Res",
        // which is then cut to "Re" below.
        auto fit = m_shortNames.upper_bound(numCharacters);
        chosen = fit == m_shortNames.begin() ? &fit->second : &std::prev(fit)->second;
    }
    if (static_cast<int64_t>(chosen->Length()) <= numCharacters)
        return *chosen;

    // Too long: the longest alternative that fits (the first of equal length), else a cut.
    const std::string text = chosen->Get();
    const size_t limit = numCharacters > 0 ? static_cast<size_t>(numCharacters) : 0;
    std::string best;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const size_t length = end - start;
        // The strict comparison keeps the first of equally long pieces. For "Frequency\nFreq\nFrq"
        // and a limit of 4, the first piece is too long, "Freq" is taken and "Frq" is not longer.
        if (length > best.size() && length <= limit)
            best = text.substr(start, length);
        start = end + 1;
    }
    // Kept in a member because the method returns a reference; the next call that has to split or
    // cut overwrites the text.
    m_fittedName.Set(best.empty() ? text.substr(0, limit).c_str() : best.c_str());
    return m_fittedName;
}

void AAXExtParameter<float>::ClearShortenedNames() { m_shortNames.clear(); }

bool AAXExtParameter<float>::Automatable() const { return m_automatable; }

void AAXExtParameter<float>::SetAutomationDelegate(AAX_IAutomationDelegate* delegate)
{
    // The old delegate forgets the ID before the new one learns it. A null delegate detaches the
    // parameter, after which SetValue stores directly.
    if (m_automation)
        m_automation->UnregisterParameter(m_id);
    m_automation = delegate;
    if (m_automation)
        m_automation->RegisterParameter(m_id);
}

void AAXExtParameter<float>::Touch()
{
    if (m_automation)
        m_automation->PostTouchRequest(m_id);
}

void AAXExtParameter<float>::Release()
{
    if (m_automation)
        m_automation->PostReleaseRequest(m_id);
}

void AAXExtParameter<float>::SetNormalizedValue(double value) { SetValue(m_taper->NormalizedToReal(value)); }

double AAXExtParameter<float>::GetNormalizedValue() const { return m_taper->RealToNormalized(m_value); }

void AAXExtParameter<float>::SetNormalizedDefaultValue(double value)
{
    if (std::isnan(value))
        return;
    // Changes only the default; the current value stays until SetToDefaultValue is called.
    m_default = m_taper->ConstrainRealValue(m_taper->NormalizedToReal(value));
}

double AAXExtParameter<float>::GetNormalizedDefaultValue() const { return m_taper->RealToNormalized(m_default); }

void AAXExtParameter<float>::SetToDefaultValue() { SetValue(m_default); }

void AAXExtParameter<float>::SetNumberOfSteps(uint32_t steps) { m_steps = steps; }

uint32_t AAXExtParameter<float>::GetNumberOfSteps() const { return m_steps; }

uint32_t AAXExtParameter<float>::GetStepValue() const
{
    const double steps = static_cast<double>(m_steps);
    if (steps < 2.0)
        return 0;
    // Adding 0.5 before the truncating cast rounds to the nearest step: with 5 steps, 0.6 gives
    // 0.6 / 0.25 + 0.5 = 2.9, hence step 2.
    double step = GetNormalizedValue() / (1.0 / (steps - 1.0)) + 0.5;
    // Written as a negation so that NaN also ends here and never reaches the cast to an integer.
    if (!(step >= 0.0))
        return 0;
    if (step > steps - 1.0)
        step = steps - 1.0;
    return step >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(step);
}

void AAXExtParameter<float>::SetStepValue(uint32_t step)
{
    const double steps = static_cast<double>(m_steps);
    if (steps < 2.0)
        return;
    // Steps are spread evenly with both ends included: of 5 steps, step 3 gives 0.75, while step 9
    // gives 2.25 and is limited to 1.0.
    double normalized = (1.0 / (steps - 1.0)) * static_cast<double>(step);
    if (normalized < 0.0)
        normalized = 0.0;
    if (normalized > 1.0)
        normalized = 1.0;
    SetNormalizedValue(normalized);
}

bool AAXExtParameter<float>::GetValueString(AAX_IString* out) const { return m_display->ValueToString(m_value, out); }

bool AAXExtParameter<float>::GetValueString(int32_t maxChars, AAX_IString* out) const
{
    return m_display->ValueToString(m_value, maxChars, out);
}

bool AAXExtParameter<float>::IsInRange(float value) const
{
    // Both bounds belong to the range, and NaN fails the comparison.
    return m_taper->GetMinimumValue() <= value && value <= m_taper->GetMaximumValue();
}

bool AAXExtParameter<float>::GetNormalizedValueFromString(const AAX_IString& text, double* out) const
{
    float value = 0.0f;
    if (!m_display->StringToValue(text, &value))
        return false;
    // Written before the range check, so a false return can still come with a changed *out; text
    // that does not parse leaves it untouched.
    if (out)
        *out = m_taper->RealToNormalized(value);
    return IsInRange(value);
}

bool AAXExtParameter<float>::GetStringFromNormalizedValue(double normalized, AAX_IString& out) const
{
    const float value = m_taper->NormalizedToReal(normalized);
    if (!m_display->ValueToString(value, &out))
        return false;
    // False here means out of range, although the text has already been written.
    return IsInRange(value);
}

bool AAXExtParameter<float>::GetStringFromNormalizedValue(double normalized, int32_t maxChars, AAX_IString& out) const
{
    const float value = m_taper->NormalizedToReal(normalized);
    if (!m_display->ValueToString(value, maxChars, &out))
        return false;
    return IsInRange(value);
}

bool AAXExtParameter<float>::SetValueFromString(const AAX_IString& text)
{
    float value = 0.0f;
    if (!m_display->StringToValue(text, &value))
        return false;
    // The true result below says that the text was parsed; with a delegate the new value may so
    // far only be requested.
    SetValue(value);
    return true;
}

// Only the float getter and setter of the typed accessors succeed, which leads
// GenerateSingleValuePacket to its float branch.
bool AAXExtParameter<float>::GetValueAsBool(bool*) const { return false; }

bool AAXExtParameter<float>::GetValueAsInt32(int32_t*) const { return false; }

bool AAXExtParameter<float>::GetValueAsFloat(float* out) const
{
    if (out)
        *out = m_value;
    return true;
}

bool AAXExtParameter<float>::GetValueAsDouble(double*) const { return false; }

bool AAXExtParameter<float>::SetValueWithBool(bool) { return false; }

bool AAXExtParameter<float>::SetValueWithInt32(int32_t) { return false; }

bool AAXExtParameter<float>::SetValueWithFloat(float value)
{
    // Success means that the type fits, since SetValue silently ignores NaN.
    SetValue(value);
    return true;
}

bool AAXExtParameter<float>::SetValueWithDouble(double) { return false; }

void AAXExtParameter<float>::SetType(AAX_EParameterType type) { m_type = type; }

AAX_EParameterType AAXExtParameter<float>::GetType() const { return m_type; }

void AAXExtParameter<float>::SetOrientation(AAX_EParameterOrientation orientation) { m_orientation = orientation; }

AAX_EParameterOrientation AAXExtParameter<float>::GetOrientation() const { return m_orientation; }

void AAXExtParameter<float>::SetTaperDelegate(AAX_ITaperDelegateBase& taper, bool preserveValue)
{
    auto* typed = dynamic_cast<AAX_ITaperDelegate<float>*>(&taper);
    assert(typed && "a float parameter takes only float tapers");
    if (!typed)
        return;
    // Read before the swap, because the position has to be computed with the old taper.
    const double normalized = GetNormalizedValue();
    AAX_ITaperDelegate<float>* old = m_taper;
    // Cloned before the old taper is deleted, so passing in the parameter's own taper works.
    m_taper = typed->Clone();
    delete old;
    m_dirty = true;
    // Either the real value or the position survives. Going from a linear 0 to 10 taper at 5 to a
    // linear 0 to 20 one, preserving requests 5 at position 0.25; otherwise position 0.5 is kept
    // and the value becomes 10, stored without a request.
    if (preserveValue)
        SetValue(m_value);
    else
        UpdateNormalizedValue(normalized);
}

void AAXExtParameter<float>::SetDisplayDelegate(AAX_IDisplayDelegateBase& display)
{
    auto* typed = dynamic_cast<AAX_IDisplayDelegate<float>*>(&display);
    assert(typed && "a float parameter takes only float display delegates");
    if (!typed)
        return;
    AAX_IDisplayDelegate<float>* old = m_display;
    m_display = typed->Clone();
    delete old;
    // Posted directly because the value itself has not changed, and UpdateNormalizedValue skips
    // unchanged values unless m_dirty is set.
    if (m_automation)
        m_automation->PostCurrentValue(m_id, GetNormalizedValue());
}

} // namespace OrvexExt::AAXPlugin
