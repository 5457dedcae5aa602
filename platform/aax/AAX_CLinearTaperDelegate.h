#pragma once

#include "platform/aax/AAX_ITaperDelegate.h"

/// The linear taper over [minimum, maximum]. RealPrecision -1 means no rounding of real values;
/// that is the only precision this stand-in offers. A range with minimum == maximum divides by
/// zero in RealToNormalized.
template <typename T, int RealPrecision = -1>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
    static_assert(RealPrecision == -1, "only the unrounded linear taper is implemented");

public:
    AAX_CLinearTaperDelegate(T minimum, T maximum) : m_minimum(minimum), m_maximum(maximum) {}

    AAX_CLinearTaperDelegate* Clone() const override { return new AAX_CLinearTaperDelegate(*this); }
    T GetMaximumValue() const override { return m_maximum; }
    T GetMinimumValue() const override { return m_minimum; }
    T ConstrainRealValue(T value) const override
    {
        if (value > m_maximum)
            return m_maximum;
        if (value < m_minimum)
            return m_minimum;
        return value;
    }
    T NormalizedToReal(double normalized) const override
    {
        const double real = (static_cast<double>(m_maximum) - static_cast<double>(m_minimum)) * normalized +
                            static_cast<double>(m_minimum);
        return ConstrainRealValue(static_cast<T>(real));
    }
    double RealToNormalized(T value) const override
    {
        const T constrained = ConstrainRealValue(value);
        return (static_cast<double>(constrained) - static_cast<double>(m_minimum)) /
               (static_cast<double>(m_maximum) - static_cast<double>(m_minimum));
    }

private:
    T m_minimum;
    T m_maximum;
};
