#pragma once

#include <atomic>
#include <cstdint>
#include <map>

#include "aaxplugin/AAXExtString.h"
#include "platform/aax/AAX_IDisplayDelegate.h"
#include "platform/aax/AAX_IParameter.h"
#include "platform/aax/AAX_ITaperDelegate.h"

namespace OrvexExt::AAXPlugin {

template <typename T>
class AAXExtParameter;

/// The program's AAX parameter over float values: ID, names, real value and default, steps,
/// type, orientation, an owned taper and display delegate, and the host's automation delegate
/// (borrowed, set by the parameter manager).
///
/// Value protocol: a change made by the plug-in (SetValue) goes to the host as a set-value
/// request inside a touch and a release and is stored only when the host answers through
/// UpdateNormalizedValue. Without an automation delegate, or when the host does not take the
/// request, the parameter updates itself at once. NaN values are ignored.
///
/// [any-thread] No lock: host threads, the editor and the real-time thread (through the
/// adapters) call it; value and dirty flag are atomic so that readers see whole values.
template <>
class AAXExtParameter<float> : public AAX_IParameter
{
public:
    /// The ID is cut to 31 characters. The default is kept as given; the value starts at the
    /// default constrained by the taper. taper and display are cloned.
    AAXExtParameter(AAX_CParamID id, const AAXExtString& name, float defaultValue,
                    const AAX_ITaperDelegate<float>& taper, const AAX_IDisplayDelegate<float>& display,
                    bool automatable);
    AAXExtParameter(const AAXExtParameter&) = delete;
    AAXExtParameter& operator=(const AAXExtParameter&) = delete;
    /// Unregisters the ID from the automation delegate, if one is set.
    ~AAXExtParameter() override;

    /// The plug-in's own change of the real value (constrained by the taper).
    void SetValue(float value);
    /// The taper that maps this parameter's real values.
    const AAX_ITaperDelegate<float>& GetTaper() const { return *m_taper; }

    AAX_CParamID Identifier() const override;
    void SetName(const AAX_IString& name) override;
    const AAX_IString& Name() const override;
    /// Keyed by length: a second name of the same length replaces the first.
    void AddShortenedName(const AAX_IString& name) override;
    /// The full name when it fits or there are no shortened names, else the longest shortened
    /// name that fits, else the shortest one. Never longer than numCharacters: a text that
    /// does not fit gives its longest line-break-separated alternative that fits, or else its
    /// first numCharacters characters.
    const AAX_IString& ShortenedName(int32_t numCharacters) const override;
    void ClearShortenedNames() override;
    bool Automatable() const override;
    void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) override;
    void Touch() override;
    void Release() override;
    void SetNormalizedValue(double value) override;
    double GetNormalizedValue() const override;
    /// Changes only the default; posts nothing.
    void SetNormalizedDefaultValue(double value) override;
    double GetNormalizedDefaultValue() const override;
    void SetToDefaultValue() override;
    void SetNumberOfSteps(uint32_t steps) override;
    uint32_t GetNumberOfSteps() const override;
    /// The step nearest to the normalised value; 0 with fewer than 2 steps.
    uint32_t GetStepValue() const override;
    /// Does nothing with fewer than 2 steps.
    void SetStepValue(uint32_t step) override;
    bool GetValueString(AAX_IString* out) const override;
    bool GetValueString(int32_t maxChars, AAX_IString* out) const override;
    /// Writes the clamped normalised value of a number text; true only when the number lies
    /// within the range.
    bool GetNormalizedValueFromString(const AAX_IString& text, double* out) const override;
    bool GetStringFromNormalizedValue(double normalized, AAX_IString& out) const override;
    bool GetStringFromNormalizedValue(double normalized, int32_t maxChars, AAX_IString& out) const override;
    bool SetValueFromString(const AAX_IString& text) override;
    /// Only the float accessors succeed; the others return false and leave everything as it was.
    bool GetValueAsBool(bool* out) const override;
    bool GetValueAsInt32(int32_t* out) const override;
    bool GetValueAsFloat(float* out) const override;
    bool GetValueAsDouble(double* out) const override;
    bool SetValueWithBool(bool value) override;
    bool SetValueWithInt32(int32_t value) override;
    bool SetValueWithFloat(float value) override;
    bool SetValueWithDouble(double value) override;
    void SetType(AAX_EParameterType type) override;
    AAX_EParameterType GetType() const override;
    void SetOrientation(AAX_EParameterOrientation orientation) override;
    AAX_EParameterOrientation GetOrientation() const override;
    /// taper must be an AAX_ITaperDelegate<float>. preserveValue keeps the real value (sent as
    /// a full request), otherwise the normalised position stays.
    void SetTaperDelegate(AAX_ITaperDelegateBase& taper, bool preserveValue) override;
    /// display must be an AAX_IDisplayDelegate<float>.
    void SetDisplayDelegate(AAX_IDisplayDelegateBase& display) override;
    /// Stores the host's value and posts it as the current value; an unchanged value does
    /// nothing unless the parameter is dirty.
    void UpdateNormalizedValue(double value) override;

private:
    bool IsInRange(float value) const;

    char m_id[32];
    AAXExtString m_name;
    std::map<int32_t, AAXExtString> m_shortNames;
    bool m_automatable;
    uint32_t m_steps;
    AAX_EParameterType m_type;
    AAX_EParameterOrientation m_orientation;
    AAX_ITaperDelegate<float>* m_taper;
    AAX_IDisplayDelegate<float>* m_display;
    AAX_IAutomationDelegate* m_automation;
    std::atomic<bool> m_dirty;
    std::atomic<float> m_value;
    float m_default;
    /// The answer of ShortenedName when no stored name fits.
    mutable AAXExtString m_fittedName;
};

} // namespace OrvexExt::AAXPlugin
