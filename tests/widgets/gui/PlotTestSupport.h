#pragma once
// Fixtures of the plot tests: functions given as plain function pointers, curves and surfaces
// with float axes over given ranges, parameter descriptions for the grid and scale axes, and a
// counter of redraw requests.

#include <functional>

#include "core/C2DRectangle.h"
#include "core/TIArgCommand.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureSurface.h"
#include "datamodel/CParamInfo.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace PlotTest {

/// f(x) given by a function pointer (copied with the object).
class CFunction : public virtual Orvex::Math::IFunction
{
public:
    explicit CFunction(float (*f)(float)) : m_f(f) {}
    char const* GetTypeID() const override { return "test.function"; }
    bool Serialize(Orvex::Serialization::IWriteDataStream&) const override { return false; }
    bool Deserialize(Orvex::Serialization::IReadDataStream const&) override { return false; }
    float Evaluate(float x) const override { return m_f(x); }
    Orvex::Math::IFunction* Clone() const override { return new CFunction(m_f); }

private:
    float (*m_f)(float);
};

/// f(x, y) given by a function pointer.
class CBinaryFunction : public virtual Orvex::Math::IBinaryFunction
{
public:
    explicit CBinaryFunction(float (*f)(float, float)) : m_f(f) {}
    char const* GetTypeID() const override { return "test.binary_function"; }
    bool Serialize(Orvex::Serialization::IWriteDataStream&) const override { return false; }
    bool Deserialize(Orvex::Serialization::IReadDataStream const&) override { return false; }
    float Evaluate(float x, float y) const override { return m_f(x, y); }
    Orvex::Math::IBinaryFunction* Clone() const override { return new CBinaryFunction(m_f); }

private:
    float (*m_f)(float, float);
};

/// A continuous float axis over min..max with that default.
inline Orvex::DataModel::Objects::CParamInfo Axis(float min, float max, float defaultValue)
{
    return Orvex::DataModel::Objects::CParamInfo(2, min, max, defaultValue, "axis", "", "", nullptr, true);
}

/// A curve with axes 0..1 (defaults at the minimum) and the function f.
inline void Describe(Orvex::DataModel::Objects::CCaptureCurve& curve, float (*f)(float))
{
    curve.GetCurveInfo().SetXInfo(Axis(0.0f, 1.0f, 0.0f));
    curve.GetCurveInfo().SetYInfo(Axis(0.0f, 1.0f, 0.0f));
    curve.SetValue(CFunction(f));
}

/// A surface with axes 0..1 (defaults at the minimum) and the function f.
inline void Describe(Orvex::DataModel::Objects::CCaptureSurface& surface, float (*f)(float, float))
{
    surface.GetSurfaceInfo().SetXInfo(Axis(0.0f, 1.0f, 0.0f));
    surface.GetSurfaceInfo().SetYInfo(Axis(0.0f, 1.0f, 0.0f));
    surface.GetSurfaceInfo().SetZInfo(Axis(0.0f, 1.0f, 0.0f));
    surface.SetValue(CBinaryFunction(f));
}

/// Counts the redraw requests it is connected to in a counter the test owns.
class CRedrawCounter : public Orvex::Core::TIArgCommand<Orvex::Core::C2DRectangle const&>
{
public:
    explicit CRedrawCounter(int& n) : n(n) {}
    void Execute(Orvex::Core::C2DRectangle const&) override { ++n; }

private:
    int& n;
};

} // namespace PlotTest
