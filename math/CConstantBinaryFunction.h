#pragma once

#include "math/IBinaryFunction.h"

namespace Orvex {
namespace Math {

/// f(x, y) = one number for every (x, y), stored as "value".
class CConstantBinaryFunction : public virtual IBinaryFunction
{
public:
    static const char* const ClassID;

    explicit CConstantBinaryFunction(float value = 0.0f) : m_fValue(value) {}

    void SetValue(float value) { m_fValue = value; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CConstantBinaryFunction() override {}
    const char* GetTypeID() const override { return ClassID; }
    /// The number, whatever x and y are.
    float Evaluate(float, float) const override { return m_fValue; }
    IBinaryFunction* Clone() const override { return new CConstantBinaryFunction(m_fValue); }
    bool AssignFrom(const IBinaryFunction& other) override;
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    float m_fValue;
};

} // namespace Math
} // namespace Orvex
