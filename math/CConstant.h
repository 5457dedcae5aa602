#pragma once

#include "math/IConstant.h"

namespace Orvex {
namespace Math {

/// A constant that holds one number, stored as "value". Formula builders make it for number
/// literals; parametrized functions change its number when a named constant is bound.
class CConstant : public virtual IConstant
{
public:
    static const char* const ClassID;

    explicit CConstant(float value = 0.0f) : m_fValue(value) {}

    void SetValue(float value) { m_fValue = value; }

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CConstant() override {}
    const char* GetTypeID() const override { return ClassID; }
    float GetValue() const override { return m_fValue; }
    IConstant* Clone() const override { return new CConstant(m_fValue); }
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    float m_fValue;
};

} // namespace Math
} // namespace Orvex
