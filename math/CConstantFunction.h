#pragma once

#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// f(x) = one number for every x, stored as "value". Default curve of curve descriptions and
/// the gain filter's gain curve, whose number changes in place with SetValue.
class CConstantFunction : public virtual IFunction
{
public:
    static const char* const ClassID;

    explicit CConstantFunction(float value = 0.0f) : m_fValue(value) {}

    void SetValue(float value) { m_fValue = value; }
    float GetValue() const { return m_fValue; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CConstantFunction() override {}
    const char* GetTypeID() const override { return ClassID; }
    /// The number, whatever x is (NaN and infinities included).
    float Evaluate(float) const override { return m_fValue; }
    IFunction* Clone() const override { return new CConstantFunction(m_fValue); }
    bool AssignFrom(const IFunction& other) override;
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    float m_fValue;
};

} // namespace Math
} // namespace Orvex
