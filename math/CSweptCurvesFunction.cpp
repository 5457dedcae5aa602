/*
 * Records clones of curves over time and evaluates the history as a surface of time and y. Curves
 * sit in m_Values and their times in m_Ring under the same slot number, so both are resized to
 * match. AddCurve asks the ring for a slot and fills it; Evaluate asks the ring where x falls,
 * then evaluates one curve, two neighbours or the default curve. Evaluate does not test for null,
 * so each point the ring counts must have a curve and the default must exist.
 */
#include "math/CSweptCurvesFunction.h"

#include "core/TObjectRegistration.h"
#include "math/CConstantFunction.h"
#include "serialization/CTypeSerializer.h"
#include "serialization/IReadDataStream.h"
#include "serialization/IWriteDataStream.h"
#include "serialization/TDynamicVectorDeSerializer.h"
#include "serialization/TRuntimeDeSerializer.h"
#include "serialization/TVectorSerializer.h"

namespace Orvex {
namespace Math {

const char* const CSweptCurvesFunction::ClassID = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";

static const Runtime::TObjectRegistration<CSweptCurvesFunction, IBinaryFunction> registration;

namespace {

typedef Core::TDynamicVector<Serialization::CTypeSerializer, Core::CStepGrowthStrategy,
                             Core::TEqualOperatorCopier<Serialization::CTypeSerializer>>
    CCurveWriters;
typedef Core::TDynamicVector<Serialization::TRuntimeDeSerializer<IFunction>, Core::CStepGrowthStrategy,
                             Core::TEqualOperatorCopier<Serialization::TRuntimeDeSerializer<IFunction>>>
    CCurveReaders;

} // namespace

CSweptCurvesFunction::CSweptCurvesFunction() : m_pDefaultValue(new CConstantFunction(0.0f)) {}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : IBinaryFunction(other), m_pDefaultValue(other.m_pDefaultValue->Clone()), m_Values(other.m_Values.GetCount()),
      m_Ring(other.m_Ring)
{
    for (int i = 0; i < m_Values.GetCount(); ++i)
    {
        // Empty slots stay null so that slot numbers still match those of the copied ring.
        const IFunction* curve = other.m_Values.GetData()[i];
        m_Values.GetData()[i] = curve != nullptr ? curve->Clone() : nullptr;
    }
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    Clear();
    delete m_pDefaultValue;
}

// Slots are set to null after deletion, so a repeated call deletes nothing twice. The array keeps
// its size; callers that drop the slots resize it afterwards, as the raw pointers would otherwise
// leak.
void CSweptCurvesFunction::DeleteCurves()
{
    for (int i = 0; i < m_Values.GetCount(); ++i)
    {
        delete m_Values.GetData()[i];
        m_Values.GetData()[i] = nullptr;
    }
}

void CSweptCurvesFunction::Clear()
{
    DeleteCurves();
    m_Values.Resize(0, true);
    m_Ring.DropSlots();
}

void CSweptCurvesFunction::SetPointsCount(int n)
{
    Clear();
    const int slots = CSweptRing::SlotCountFor(n);
    m_Values.Resize(slots, true);
    // AddCurve deletes what a slot holds before filling it, so new slots must start as null.
    for (int i = 0; i < slots; ++i)
        m_Values.GetData()[i] = nullptr;
    m_Ring.MakeSlots(slots);
}

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve)
{
    // Cloned first: the curve may be the present default.
    IFunction* copy = curve.Clone();
    delete m_pDefaultValue;
    m_pDefaultValue = copy;
}

bool CSweptCurvesFunction::AddCurve(float time, const IFunction& curve)
{
    const int slot = m_Ring.Record(time);
    if (slot < 0)
        return false;
    // In a freshly made ring this is null until the ring has gone round once, and from then on the
    // oldest curve.
    delete m_Values.GetData()[slot];
    m_Values.GetData()[slot] = curve.Clone();
    return true;
}

float CSweptCurvesFunction::Evaluate(float x, float y) const
{
    const CSweptRing::SPosition position = m_Ring.Locate(x);
    IFunction* const* curves = m_Values.GetData();
    switch (position.kind)
    {
        case CSweptRing::SPosition::eNewest:
            return curves[position.slot]->Evaluate(y);
        case CSweptRing::SPosition::eBetween:
        {
            const float after = curves[position.next]->Evaluate(y);
            const float before = curves[position.slot]->Evaluate(y);
            // Linear blend: with before = 2, after = 4 and ratio = 0.25 the result is 2.5.
            return (after - before) * position.ratio + before;
        }
        case CSweptRing::SPosition::eDefault:
            break;
    }
    return m_pDefaultValue->Evaluate(y);
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 1);
    const int count = m_Values.GetCount();
    CCurveWriters writers(count);
    // Empty slots get a writer as well, so list positions stay equal to slot numbers on loading.
    for (int i = 0; i < count; ++i)
        writers.GetData()[i].SetObject(m_Values.GetData()[i]);
    // The write stands before && ok, so later entries are still written after one fails.
    ok = stream.WriteObject("values", Serialization::TVectorSerializer<CCurveWriters>(writers, "value")) && ok;
    ok = m_Ring.Serialize(stream) && ok;
    ok = stream.WriteObject("defaultValue", Serialization::CTypeSerializer(m_pDefaultValue)) && ok;
    return ok;
}

// Checks just the points the ring counts, as unused slots may be null. Deserialize calls it after
// IsValidFor has passed, since until then the ring's counts and indexes may point outside the
// arrays.
bool CSweptCurvesFunction::HasEveryValidCurve() const
{
    for (int age = 0; age < m_Ring.GetPointsCount(); ++age)
    {
        if (m_Values.GetData()[m_Ring.GetSlotOfPoint(age)] == nullptr)
            return false;
    }
    return true;
}

bool CSweptCurvesFunction::Deserialize(const Serialization::IReadDataStream& stream)
{
    DeleteCurves();
    m_Values.Resize(0, true);
    delete m_pDefaultValue;
    m_pDefaultValue = nullptr;

    int version = 0;
    stream.ReadInt("version", version);

    CCurveReaders readers;
    Serialization::TDynamicVectorDeSerializer<CCurveReaders> list(readers, "value");
    bool ok = stream.ReadObject("values", list);
    const int count = readers.GetCount();
    // The size comes from the curve list alone; whether the ring's times agree is checked by
    // IsValidFor once both are read.
    m_Values.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_Values.GetData()[i] = readers.GetData()[i].GetObject();

    ok = m_Ring.Deserialize(stream) && ok;

    Serialization::TRuntimeDeSerializer<IFunction> defaultReader;
    const bool defaultRead = stream.ReadObject("defaultValue", defaultReader);
    ok = defaultRead && ok;
    m_pDefaultValue = defaultRead ? defaultReader.GetObject() : nullptr;
    if (m_pDefaultValue == nullptr)
        m_pDefaultValue = new CConstantFunction(0.0f);

    // A valid point without its curve would be evaluated through a null pointer.
    if (!m_Ring.IsValidFor(m_Values.GetCount()) || !HasEveryValidCurve())
    {
        // The curves are deleted while the array still lists them, and the default is reset too,
        // so that no curve of a rejected history stays.
        DeleteCurves();
        m_Values.Resize(0, true);
        m_Ring.MakeEmptyAfterInvalidRead();
        delete m_pDefaultValue;
        m_pDefaultValue = new CConstantFunction(0.0f);
        return false;
    }
    return ok;
}

} // namespace Math
} // namespace Orvex
