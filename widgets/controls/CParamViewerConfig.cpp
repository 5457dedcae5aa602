/*
 * Maps between a parameter's value and a widget position. ValueToPosition normalizes the value
 * over the range, bends it by the response function, mirrors it, snaps it to the positions count
 * and applies the zoom; PositionToValue undoes these steps in the opposite order and rounds for
 * the parameter's type. UpdateRange caches what both need from the description whenever that
 * changes or is replaced. Setters finish their derived fields before firing config-changed,
 * because listeners map again at once.
 */
#include "widgets/controls/CParamViewerConfig.h"

#include <climits>
#include <cmath>

#include "datamodel/EParamValueCurve.h"
#include "datamodel/IConstParamInfo.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Controls {

namespace {

// Counts are computed in float from ranges and zooms that skins and published values write
// without bound; a float outside the int range has no defined int conversion, so it saturates
// (a NaN gives 0).
int32_t SaturatedTruncation(float x)
{
    if (std::isnan(x))
        return 0;
    // The limit is 2^31 because a float can't hold INT32_MAX exactly; the next float below it,
    // 2147483520, still converts.
    if (x >= 2147483648.0f)
        return INT32_MAX;
    if (x <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(x);
}

} // namespace

CParamViewerConfig::CParamViewerConfig(Objects::IConstParamInfo const& info, EParamBinding binding)
    : m_info(&info), m_infoChangedCommand(this, &CParamViewerConfig::UpdateRange)
{
    Objects::GetValueCurveFunctions(Objects::eParamValueCurveLinear, m_positionToValue, m_valueToPosition);
    if (binding == EParamBinding::kListening)
        SetParamInfo(info);
    else
        UpdateRange();
}

CParamViewerConfig::~CParamViewerConfig()
{
    if (m_listening)
        m_info->GetChangedEvent().Disconnect(&m_infoChangedCommand);
}

void CParamViewerConfig::SetParamInfo(Objects::IConstParamInfo const& info)
{
    if (m_listening)
        m_info->GetChangedEvent().Disconnect(&m_infoChangedCommand);
    m_info = &info;
    m_info->GetChangedEvent().ConnectRef(m_infoChangedCommand);
    m_listening = true;
    UpdateRange();
    m_paramInfoChangedEvent.Notify();
}

void CParamViewerConfig::ReleaseParamInfo(Objects::IConstParamInfo const& rest)
{
    if (m_listening)
        m_info->GetChangedEvent().Disconnect(&m_infoChangedCommand);
    // The cached range and positions count stay those of the old description until UpdateRange
    // next runs.
    m_listening = false;
    m_info = &rest;
}

void CParamViewerConfig::UpdateRange()
{
    const int stored = m_positionsCount;
    const int allowed = GetParamPositionsCount();
    int requested = stored;
    // A stored -1 takes whatever the parameter allows; a real count is only ever lowered here.
    // With 5 allowed, 11 becomes 5, but a stored 5 stays 5 when 11 are allowed.
    if (stored == -1 || (allowed != -1 && allowed < stored))
        requested = allowed;
    ClampPositionsCount(requested);

    m_min = m_info->GetMin();
    m_max = m_info->GetMax();
    // Zero stands for an empty range, so a finite value normalizes to 0 instead of dividing by
    // zero.
    m_inverseRange = 0.0f;
    m_inverseLogRange = 0.0f;
    if (m_max - m_min != 0.0f)
        m_inverseRange = 1.0f / (m_max - m_min);
    if (m_min != 0.0f)
    {
        // For 20 to 20000 the ratio is 1000, and a value of 200 normalizes to ln 10 / ln 1000, a
        // third of the way.
        m_ratio = m_max / m_min;
        if (m_ratio != 1.0f)
            m_inverseLogRange = 1.0f / logf(m_ratio);
    }
    m_configChangedEvent.Notify();
}

int CParamViewerConfig::GetParamPositionsCount() const
{
    switch (m_info->GetType())
    {
        case 1:
            // Both ends count: 0 to 4 gives 5 positions.
            return SaturatedTruncation(m_info->GetMax() + 1.0f - m_info->GetMin());
        case 0:
        case 3:
            return 2;
        default:
            return -1;
    }
}

void CParamViewerConfig::ClampPositionsCount(int count)
{
    // Type 2 takes a count of its own choosing; the others fall back to the parameter's count when
    // the request is negative or too large. Nothing is notified here, so callers do that.
    if (m_info->GetType() != 2)
    {
        const int allowed = GetParamPositionsCount();
        if (count > allowed || count < 0)
            count = allowed;
    }
    if (count == m_positionsCount)
        return;
    if (count == 0)
        count = 1;
    else if (count < 0)
        count = -1;
    m_positionsCount = count;
}

void CParamViewerConfig::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    m_reverseChangedEvent.Notify();
    m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetResponseCurve(int index)
{
    Objects::GetValueCurveFunctions(static_cast<Objects::EParamValueCurve>(index), m_positionToValue,
                                    m_valueToPosition);
    m_responseCurve = index;
    m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetResponseFunction(Math::IFunction const& positionToValue,
                                             Math::IFunction const& valueToPosition)
{
    // Kept by address: both functions must outlive this object or be replaced first. The index -1
    // marks that no numbered curve is in use.
    m_positionToValue = &positionToValue;
    m_valueToPosition = &valueToPosition;
    m_responseCurve = -1;
    m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetLogScale(bool logScale)
{
    if (logScale == m_logScale)
        return;
    m_logScale = logScale;
    m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetZoom(float zoom)
{
    if (zoom == m_zoom || std::isnan(zoom))
        return;
    m_zoom = zoom >= 1.0f ? zoom : 1.0f;
    // The shift depends on zoom and offset, so both setters recompute it. Zoom 4 with offset 0.5
    // gives 1.5, which shows the positions from 0.375 to 0.625.
    m_zoomShift = (m_zoom - 1.0f) * m_zoomOffset;
    m_inverseZoom = 1.0f / m_zoom;
    m_zoomChangedEvent.Notify();
    m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetZoomOffset(float offset)
{
    if (offset == m_zoomOffset || std::isnan(offset))
        return;
    m_zoomOffset = offset;
    m_zoomShift = offset * (m_zoom - 1.0f);
    m_zoomOffsetChangedEvent.Notify();
    m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetZoomPositions(bool zoomPositions)
{
    if (zoomPositions == m_zoomPositions)
        return;
    m_zoomPositions = zoomPositions;
    m_configChangedEvent.Notify();
}

void CParamViewerConfig::SetPositionsCount(int count)
{
    const int before = m_positionsCount;
    ClampPositionsCount(count);
    // Compares what was stored, not what was asked for, so a request clamped back to the old count
    // stays silent.
    if (m_positionsCount != before)
        m_configChangedEvent.Notify();
}

int CParamViewerConfig::GetTotalPositionsCount() const
{
    if (m_zoomPositions)
        return m_positionsCount;
    // Zoom multiplies the steps, not the positions: 11 at zoom 4 gives 10 * 4 + 1 = 41. A
    // continuous -1 stays negative, but becomes -7 at that zoom.
    return SaturatedTruncation(static_cast<float>(m_positionsCount - 1) * m_zoom + 1.0f);
}

float CParamViewerConfig::GetVisiblePositionsCount() const
{
    if (m_positionsCount < 0)
        return -1.0f;
    return static_cast<float>(GetTotalPositionsCount() - 1) * m_inverseZoom + 1.0f;
}

void CParamViewerConfig::ResetPositionsCount() { SetPositionsCount(GetParamPositionsCount()); }

float CParamViewerConfig::GetDefaultPosition(bool clamp) const { return ValueToPosition(m_info->GetDefault(), clamp); }

float CParamViewerConfig::GetMinPosition(bool clamp) const
{
    // Reversed, the parameter's maximum sits at the low end.
    return ValueToPosition(m_reverse ? m_info->GetMax() : m_info->GetMin(), clamp);
}

float CParamViewerConfig::GetMaxPosition(bool clamp) const
{
    return ValueToPosition(m_reverse ? m_info->GetMin() : m_info->GetMax(), clamp);
}

float CParamViewerConfig::ValueToPosition(float value, bool clamp) const
{
    float normalized;
    if (m_logScale)
        normalized = m_min != 0.0f ? logf(value / m_min) * m_inverseLogRange : 0.0f;
    else
        normalized = (value - m_min) * m_inverseRange;

    // The reverse mirrors the bent position, not the value.
    float position = m_valueToPosition->Evaluate(normalized);
    if (m_reverse)
        position = 1.0f - position;

    if (m_positionsCount != -1)
    {
        const int total = GetTotalPositionsCount();
        // A single position has no steps to divide by and maps to 0.
        if (total >= 2)
        {
            // Truncated in float: a position far outside 0..1 has no int to round to.
            const float steps = static_cast<float>(total - 1);
            // With 5 positions, 0.3 becomes trunc(1.7) / 4 = 0.25.
            position = std::trunc(steps * position + 0.5f) / steps;
        }
        else
        {
            position = 0.0f;
        }
    }

    // Zoomed after snapping, so the steps stay fixed to the value range while the view moves.
    position = position * m_zoom - m_zoomShift;

    if (clamp)
    {
        // The negated test below also sends NaN to 0, such as the logarithm of a negative ratio.
        if (position >= 1.0f)
            position = 1.0f;
        else if (!(position > 0.0f))
            position = 0.0f;
    }
    return position;
}

float CParamViewerConfig::PositionToValue(float position) const
{
    // At zoom 4 with offset 0.5, position 0 comes back as 1.5 / 4 = 0.375.
    float q = (position + m_zoomShift) * m_inverseZoom;

    const int total = GetTotalPositionsCount();
    if (total >= 2)
    {
        const float steps = static_cast<float>(total - 1);
        q = std::trunc(q * steps + 0.5f) / steps;
    }
    else if (total == 1)
    {
        q = 0.0f;
    }

    const float r = m_positionToValue->Evaluate(m_reverse ? 1.0f - q : q);
    const float value = m_logScale ? powf(m_ratio, r) * m_min : m_min + (m_max - m_min) * r;

    switch (m_info->GetType())
    {
        case 2:
            return value;
        case 0:
        case 3:
            // Half the span, not the midpoint of the range.
            return value > (m_max - m_min) * 0.5f ? m_info->GetMax() : m_info->GetMin();
        default:
            // Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3; adding 0.5 on both
            // sides would turn -2.7 into -2.
            return value > 0.0f ? std::trunc(value + 0.5f) : std::trunc(value - 0.5f);
    }
}

} // namespace Orvex::DataModel::Controls
