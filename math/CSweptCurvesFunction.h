#pragma once

#include "core/CStepGrowthStrategy.h"
#include "core/TDynamicVector.h"
#include "core/TEqualOperatorCopier.h"
#include "math/CSweptRing.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

namespace Orvex {
namespace Math {

/// The history of a curve over the last seconds as a surface: f(x, y) is the curve recorded
/// x seconds before the newest one (x from -duration to 0), evaluated at y and interpolated
/// between the two curves around that moment. Where no recorded curve applies it is the
/// default curve at y (a constant 0 unless set).
///
/// The object owns its default curve and a clone of every recorded curve. Call
/// SetPointsCount before the first AddCurve. Not synchronised: recording, SetPointsCount, the
/// setters, Clear and Deserialize must not overlap Evaluate, Serialize or Clone.
class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
    static const char* const ClassID;

    /// No slots, nothing recorded, default curve constant 0: the state the registry creates.
    CSweptCurvesFunction();
    /// Clones of the other's default curve and recorded curves.
    CSweptCurvesFunction(const CSweptCurvesFunction& other);
    CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;

    // Setup

    /// Deletes the recorded curves and makes room for about n curves, as
    /// CSweptValues::SetPointsCount. Duration, rate and default curve stay.
    void SetPointsCount(int n);
    /// The span of the history in seconds; stored and saved, not used by Evaluate.
    void SetDuration(float seconds) { m_Ring.SetDuration(seconds); }

    // Queries

    float GetDuration() const { return m_Ring.GetDuration(); }
    /// The ring size that the last SetPointsCount made.
    int GetSlotCount() const { return m_Ring.GetSlotCount(); }
    /// How many recorded points are kept (at most the slot count).
    int GetPointsCount() const { return m_Ring.GetPointsCount(); }
    /// Replaces the default curve by a clone of `curve`.
    void SetDefaultCurve(const IFunction& curve);
    /// Deletes every recorded curve and leaves no slots: Evaluate gives the default curve and
    /// nothing can be recorded until the next SetPointsCount.
    void Clear();

    // Recording

    /// Records a clone of `curve` at `time` (seconds), deleting the curve of the slot it
    /// reuses. False, changing nothing, when time does not exceed the newest curve's time or
    /// when there are no slots.
    bool AddCurve(float time, const IFunction& curve);

    // ITypeSerializable and IBinaryFunction

    /// As CSweptValues, with "values" a list of typed pointers (null for an empty slot) and
    /// "defaultValue" a typed pointer.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    ~CSweptCurvesFunction() override;
    const char* GetTypeID() const override { return ClassID; }
    /// [any-thread] while nothing records into the object.
    float Evaluate(float x, float y) const override;
    IBinaryFunction* Clone() const override { return new CSweptCurvesFunction(*this); }
    /// Replaces the history and the default curve by the stored ones; a default that cannot
    /// be read, or is stored as null, becomes a constant 0. A stream that does not describe a
    /// usable ring, or lacks the curve of a valid point, leaves no slots and gives false; a
    /// usable one with an entry that cannot be read keeps what was read and gives false. The
    /// "version" entry is not required.
    bool Deserialize(const Serialization::IReadDataStream& stream) override;

private:
    typedef Core::TDynamicVector<IFunction*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<IFunction*>> CCurves;

    void DeleteCurves();
    bool HasEveryValidCurve() const;

    IFunction* m_pDefaultValue;
    CCurves m_Values;
    CSweptRing m_Ring;
};

} // namespace Math
} // namespace Orvex
