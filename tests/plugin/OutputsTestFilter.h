/*
 * Provides a filter whose outputs are plain stored values, so a test can decide exactly what a
 * reader of filter outputs sees. The constructor sizes the value vectors and points each curve and
 * surface slot at a constant owned by the filter. The setters then change the constants or the
 * slots and raise the matching dirty flag, while texts are kept as copies and have no flag here.
 * The slots hold raw pointers into the filter's own vectors, which must therefore keep their size
 * after construction.
 */
#pragma once

#include "audio/dsp/CBaseCoreDSPFilter.h"
#include "audio/dsp/CDirty.h"
#include "audio/dsp/CProcessInfo.h"
#include "core/TPointersValueVector.h"
#include "datamodel/CProductInfo.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantFunction.h"

#include <string>
#include <vector>

namespace Orvex::Audio::Plugin::Testing {

/// Texts by index, each a copy or null, as a filter's output strings.
class CTestTexts : public Containers::IValueVector<const char*>
{
public:
    explicit CTestTexts(int count) : m_Texts(count), m_Null(count, true) {}
    int GetCount() const override { return static_cast<int>(m_Texts.size()); }
    // The null flag keeps a null text apart from an empty one: after setting "" this returns an
    // empty string, after setting null it returns null. The pointer refers to the stored copy, so
    // it holds only until that index is set again.
    const char* GetValueAt(int index) const override { return m_Null[index] ? nullptr : m_Texts[index].c_str(); }
    void SetValueAt(int index, const char* value) override
    {
        m_Null[index] = value == nullptr;
        // A std::string cannot be assigned from null, so null stores an empty text and the flag
        // alone carries the difference.
        m_Texts[index] = value != nullptr ? value : "";
    }

private:
    std::vector<std::string> m_Texts;
    std::vector<bool> m_Null;
};

/// A filter with `curves` constant curves, `strings` texts and `surfaces` constant
/// surfaces as outputs, which a test sets directly; every output starts at 0 or null.
class COutputsTestFilter : public DSP::CBaseCoreDSPFilter
{
public:
    typedef CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty> CDirtyFlags;

    COutputsTestFilter(int curves, int strings, int surfaces)
        : m_ProcessInfo(1, 1), m_Curves(curves), m_Surfaces(surfaces), m_CurvesDirty(curves), m_SurfacesDirty(surfaces),
          m_Texts(strings)
    {
        m_OutputCurvesInfo.GetElements().Resize(curves, true);
        m_OutputStringsInfo.GetElements().Resize(strings, true);
        m_OutputSurfacesInfo.GetElements().Resize(surfaces, true);
        m_CurveValues.GetVector().Resize(curves, true);
        m_SurfaceValues.GetVector().Resize(surfaces, true);
        for (int i = 0; i < curves; ++i)
        {
            // Names count from zero, so two curves are called curve0 and curve1; strings and
            // surfaces are given no names here.
            m_OutputCurvesInfo.GetElements().GetData()[i].SetName(("curve" + std::to_string(i)).c_str());
            m_CurveValues.GetVector().GetData()[i] = &m_Curves[i];
        }
        for (int i = 0; i < surfaces; ++i)
            m_SurfaceValues.GetVector().GetData()[i] = &m_Surfaces[i];
    }

    // Gives no copy, so this filter suits only callers that never need a clone.
    IFilter* Clone() const override { return nullptr; }
    const DataModel::Objects::IConstProductInfo& GetInfo() const override
    {
        // Static, so the returned reference stays valid after the filter is gone and all instances
        // share it.
        static const DataModel::Objects::CProductInfo info("Outputs", "1", "", "");
        return info;
    }
    const DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }

    ICurves& GetOutputCurves() override { return m_CurveValues; }
    IDirtyFlags& GetOutputCurvesDirty() override { return m_CurvesDirty; }
    ISurfaces& GetOutputSurfaces() override { return m_SurfaceValues; }
    IDirtyFlags& GetOutputSurfacesDirty() override { return m_SurfacesDirty; }
    Containers::IValueVector<const char*>& GetOutputStringsValues() override { return m_Texts; }

    /// Sets curve i to the constant `value` and marks it dirty.
    void SetCurve(int i, float value)
    {
        m_Curves[i].SetValue(value);
        // Points the slot back at the filter's own constant, since SetCurveFunction may have aimed
        // it elsewhere. SetSurface needs no such step, as no setter redirects a surface slot.
        m_CurveValues.GetVector().GetData()[i] = &m_Curves[i];
        m_CurvesDirty.GetElements().GetData()[i].SetDirty();
    }
    void SetSurface(int i, float value)
    {
        m_Surfaces[i].SetValue(value);
        m_SurfacesDirty.GetElements().GetData()[i].SetDirty();
    }
    /// Makes curve i show `function` (borrowed; back to its constant with SetCurve) and marks
    /// it dirty.
    void SetCurveFunction(int i, const Math::IFunction& function)
    {
        // The slots hold non-const pointers, hence the cast. The function is not copied, so it
        // must outlive its use in the slot.
        m_CurveValues.GetVector().GetData()[i] = const_cast<Math::IFunction*>(&function);
        m_CurvesDirty.GetElements().GetData()[i].SetDirty();
    }
    void SetText(int i, const char* text) { m_Texts.SetValueAt(i, text); }
    bool IsCurveDirty(int i) const { return m_CurvesDirty.GetAt(i).IsDirty(); }

private:
    DSP::CProcessInfo m_ProcessInfo;
    std::vector<Math::CConstantFunction> m_Curves;
    std::vector<Math::CConstantBinaryFunction> m_Surfaces;
    Containers::TPointersValueVector<Math::IFunction> m_CurveValues;
    Containers::TPointersValueVector<Math::IBinaryFunction> m_SurfaceValues;
    CDirtyFlags m_CurvesDirty;
    CDirtyFlags m_SurfacesDirty;
    CTestTexts m_Texts;
};

} // namespace Orvex::Audio::Plugin::Testing
