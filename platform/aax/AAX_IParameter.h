#pragma once

#include <cstdint>

#include "platform/aax/AAX.h"

class AAX_IString;
class AAX_IAutomationDelegate;
class AAX_ITaperDelegateBase;
class AAX_IDisplayDelegateBase;

/// One parameter as the host sees it: ID, names, normalised and real value, steps, text
/// conversions and the edit gesture. Normalised values lie in [0, 1]. Operations with a bool
/// result return true on success.
class AAX_IParameter
{
public:
    virtual ~AAX_IParameter() = default;

    virtual AAX_CParamID Identifier() const = 0;
    virtual void SetName(const AAX_IString& name) = 0;
    virtual const AAX_IString& Name() const = 0;
    virtual void AddShortenedName(const AAX_IString& name) = 0;
    /// A name of at most numCharacters characters; valid until the next name call.
    virtual const AAX_IString& ShortenedName(int32_t numCharacters) const = 0;
    virtual void ClearShortenedNames() = 0;
    virtual bool Automatable() const = 0;
    /// delegate is borrowed and may be null.
    virtual void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) = 0;
    virtual void Touch() = 0;
    virtual void Release() = 0;
    virtual void SetNormalizedValue(double value) = 0;
    virtual double GetNormalizedValue() const = 0;
    virtual void SetNormalizedDefaultValue(double value) = 0;
    virtual double GetNormalizedDefaultValue() const = 0;
    virtual void SetToDefaultValue() = 0;
    virtual void SetNumberOfSteps(uint32_t steps) = 0;
    virtual uint32_t GetNumberOfSteps() const = 0;
    virtual uint32_t GetStepValue() const = 0;
    virtual void SetStepValue(uint32_t step) = 0;
    virtual bool GetValueString(AAX_IString* out) const = 0;
    virtual bool GetValueString(int32_t maxChars, AAX_IString* out) const = 0;
    virtual bool GetNormalizedValueFromString(const AAX_IString& text, double* out) const = 0;
    virtual bool GetStringFromNormalizedValue(double normalized, AAX_IString& out) const = 0;
    virtual bool GetStringFromNormalizedValue(double normalized, int32_t maxChars, AAX_IString& out) const = 0;
    virtual bool SetValueFromString(const AAX_IString& text) = 0;
    virtual bool GetValueAsBool(bool* out) const = 0;
    virtual bool GetValueAsInt32(int32_t* out) const = 0;
    virtual bool GetValueAsFloat(float* out) const = 0;
    virtual bool GetValueAsDouble(double* out) const = 0;
    virtual bool SetValueWithBool(bool value) = 0;
    virtual bool SetValueWithInt32(int32_t value) = 0;
    virtual bool SetValueWithFloat(float value) = 0;
    virtual bool SetValueWithDouble(double value) = 0;
    virtual void SetType(AAX_EParameterType type) = 0;
    virtual AAX_EParameterType GetType() const = 0;
    virtual void SetOrientation(AAX_EParameterOrientation orientation) = 0;
    virtual AAX_EParameterOrientation GetOrientation() const = 0;
    /// The parameter keeps a clone of a taper of its own value type.
    virtual void SetTaperDelegate(AAX_ITaperDelegateBase& taper, bool preserveValue) = 0;
    /// The parameter keeps a clone of a display delegate of its own value type.
    virtual void SetDisplayDelegate(AAX_IDisplayDelegateBase& display) = 0;
    /// The value the host decided on.
    virtual void UpdateNormalizedValue(double value) = 0;
};
