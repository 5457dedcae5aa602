#pragma once

#include <cstdint>

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "widgets/controls/EParamBinding.h"
#include "widgets/controls/IParamViewerConfig.h"

namespace Orvex::DataModel::Controls {

/// The display mapping of one parameter description, with everything the per-frame mapping
/// needs cached (range, reciprocals, zoom shift) and recomputed only when the description or
/// a setting changes. Used as a complete object by the axes of grids, rulers and plots, and
/// as a virtual base of the parameter viewers and controls (one configuration per control).
///
/// [main-thread] No locks. The description is borrowed: it must outlive the configuration
/// or be replaced with SetParamInfo first.
class CParamViewerConfig : public virtual IParamViewerConfig
{
public:
    /// Continuous, not reversed, linear, zoom 1 at offset 0, zoom positions on; then bound
    /// to info (an integer or boolean description gets its own count). Unbound, it reads
    /// info without listening to its change event until the first SetParamInfo.
    explicit CParamViewerConfig(Objects::IConstParamInfo const& info,
                                EParamBinding binding = EParamBinding::kListening);
    CParamViewerConfig(CParamViewerConfig const&) = delete;
    CParamViewerConfig& operator=(CParamViewerConfig const&) = delete;
    ~CParamViewerConfig() override;

    // Binding.
    /// Follows another description: its change event from now on, its range and the count its
    /// type allows; then notifies config-changed and param-info-changed.
    void SetParamInfo(Objects::IConstParamInfo const& info);
    /// Stops listening to the description; rest is the one it refers to afterwards, without
    /// listening to it. The range stays and nothing is notified.
    void ReleaseParamInfo(Objects::IConstParamInfo const& rest);
    /// Recomputes the positions count and the cached range from the description, then
    /// notifies config-changed. Runs on every change event of the description.
    void UpdateRange();
    /// The count the description's type allows: -1 for floats, 2 for the two-state types,
    /// maximum + 1 - minimum for integers (saturated to the int range).
    int GetParamPositionsCount() const;
    /// Stores the count corrected for the description's type without notifying.
    virtual void ClampPositionsCount(int count);

    // IReverse
    void SetReverse(bool reverse) override;
    bool IsReversed() const override { return m_reverse; }
    Core::IEventProvider& GetReverseChangedEvent() override { return m_reverseChangedEvent; }

    // IParamViewerConfig
    Objects::IConstParamInfo const& GetParamInfo() const override { return *m_info; }
    void SetResponseCurve(int index) override;
    /// The curve index last set, as given (6, Linear, at first); -1 after SetResponseFunction.
    int GetResponseCurve() const { return m_responseCurve; }
    void SetResponseFunction(Math::IFunction const& positionToValue, Math::IFunction const& valueToPosition) override;
    void SetLogScale(bool logScale) override;
    void SetZoom(float zoom) override;
    float GetZoom() const override { return m_zoom; }
    void SetZoomOffset(float offset) override;
    float GetZoomOffset() const override { return m_zoomOffset; }
    void SetZoomPositions(bool zoomPositions) override;
    bool GetZoomPositions() const override { return m_zoomPositions; }
    void SetPositionsCount(int count) override;
    int GetTotalPositionsCount() const override;
    float GetVisiblePositionsCount() const override;
    void ResetPositionsCount() override;
    float GetDefaultPosition(bool clamp) const override;
    float GetMinPosition(bool clamp) const override;
    float GetMaxPosition(bool clamp) const override;
    float ValueToPosition(float value, bool clamp) const override;
    float PositionToValue(float position) const override;
    Core::IEventProvider& GetConfigChangedEvent() override { return m_configChangedEvent; }
    Core::IEventProvider& GetZoomChangedEvent() override { return m_zoomChangedEvent; }
    Core::IEventProvider& GetZoomOffsetChangedEvent() override { return m_zoomOffsetChangedEvent; }
    Core::IEventProvider& GetParamInfoChangedEvent() override { return m_paramInfoChangedEvent; }

protected:
    /// The stored count (-1 continuous, never 0), for the fine mode of the controls.
    int GetStoredPositionsCount() const { return m_positionsCount; }

private:
    int32_t m_positionsCount = -1;
    bool m_reverse = false;
    bool m_logScale = false;
    int m_responseCurve = 6;
    Objects::IConstParamInfo const* m_info;
    Core::CEventProvider m_reverseChangedEvent;
    Core::CEventProvider m_zoomChangedEvent;
    Core::CEventProvider m_zoomOffsetChangedEvent;
    Core::CEventProvider m_configChangedEvent;
    Core::CEventProvider m_paramInfoChangedEvent;
    Math::IFunction const* m_positionToValue;
    Math::IFunction const* m_valueToPosition;
    float m_zoom = 1.0f;
    float m_zoomOffset = 0.0f;
    float m_min = 0.0f;
    float m_max = 0.0f;
    float m_inverseRange = 0.0f;
    float m_inverseLogRange = 0.0f;
    float m_ratio = 0.0f;
    float m_zoomShift = 0.0f;
    float m_inverseZoom = 1.0f;
    Core::TCommand<CParamViewerConfig> m_infoChangedCommand;
    bool m_zoomPositions = true;
    bool m_listening = false; ///< connected to m_info's change event
};

} // namespace Orvex::DataModel::Controls
