#include "widgets/controls/CParamControl.h"

#include <cmath>
#include <cstdint>

#include "datamodel/IConstParamInfo.h"

namespace Orvex::DataModel::Controls {

namespace {

int32_t SaturatedCount(int64_t count)
{
    if (count > INT32_MAX)
        return INT32_MAX;
    if (count < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(count);
}

} // namespace

CParamControl::CParamControl(TParam& param, EParamBinding binding)
    : CParamViewerConfig(param.GetInfo(), binding), CBaseParamViewer(param, binding), m_writableParam(&param)
{
}

CParamControl::~CParamControl() = default;

void CParamControl::Connect(TParam& param)
{
    m_writableParam = &param;
    SetParam(param);
}

void CParamControl::Release(TParam& rest)
{
    m_writableParam = &rest;
    ReleaseParam(rest);
}

void CParamControl::BeginEdit()
{
    if (m_editing)
        return;
    m_editing = true;
    m_beginCaptureEvent.Notify();
    m_writableParam->BeginCapture();
}

void CParamControl::EndEdit()
{
    if (!m_editing)
        return;
    m_editing = false;
    m_endCaptureEvent.Notify();
    m_writableParam->EndCapture();
}

void CParamControl::SetPosition(float position)
{
    if (!IsEnabled())
        return;
    if (std::isnan(position) || position > 1.0f)
        position = 1.0f;
    else if (position < 0.0f)
        position = 0.0f;
    // The stored position follows through the parameter's value-changed event.
    m_writableParam->SetValue(PositionToValue(position));
}

void CParamControl::ResetToDefault()
{
    if (IsEnabled())
        m_writableParam->SetValue(m_writableParam->GetInfo().GetDefault());
}

void CParamControl::SetFineMode(bool fineMode)
{
    if (fineMode == m_fineMode)
        return;
    m_fineMode = fineMode;

    if (!fineMode)
    {
        // Give back exactly the count that was split: recomputing it from the total would
        // grow a count that zoom positions spread over the range. A count set while fine mode
        // was on is the newer setting and stays.
        if (m_countBeforeFine != -1 && GetStoredPositionsCount() == m_countInFine)
            ClampPositionsCount(m_countBeforeFine);
        m_countBeforeFine = -1;
        m_countInFine = -1;
        return;
    }

    const int stored = GetStoredPositionsCount();
    if (stored != -1)
    {
        const int64_t split = (int64_t(stored) - 1) * m_fineRatio + 1;
        SetPositionsCount(SaturatedCount(split));
        if (GetStoredPositionsCount() == split)
        {
            m_countBeforeFine = stored;
            m_countInFine = int32_t(split);
            return;
        }
        SetPositionsCount(stored);
        m_fineMode = false;
        return;
    }

    // Continuous: the widgets scale their own steps, unless zoom positions off makes the
    // total a number that no count can split.
    const int total = GetTotalPositionsCount();
    if (total == -1)
        return;
    const int64_t split = (int64_t(total) - 1) * m_fineRatio + 1;
    SetPositionsCount(SaturatedCount(split));
    if (GetTotalPositionsCount() != split)
    {
        SetPositionsCount(total);
        m_fineMode = false;
    }
}

void CParamControl::SetFineRatio(int ratio)
{
    if (ratio <= 0)
        ratio = 1;
    if (ratio == m_fineRatio)
        return;
    if (!m_fineMode)
    {
        m_fineRatio = ratio;
        return;
    }
    SetFineMode(false);
    m_fineRatio = ratio;
    SetFineMode(true);
}

void CParamControl::BeginCapture() { m_paramCapture.BeginCapture(); }

void CParamControl::EndCapture() { m_paramCapture.EndCapture(); }

} // namespace Orvex::DataModel::Controls
