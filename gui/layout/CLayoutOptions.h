#pragma once

#include "core/CEventProvider.h"
#include "gui/layout/ILayoutOptions.h"

namespace Orvex::Layout {

/// Layout options with their change event. Defaults: centred both ways, no explicit position,
/// no relative size, flex 0.
///
/// Setters notify only when they change a value. The float setters treat a comparison with NaN
/// as equal: a NaN never replaces a number and a stored NaN is never replaced.
class CLayoutOptions : public virtual ILayoutOptions
{
public:
    CLayoutOptions() = default;
    /// Copies the values; the copy has its own event, without the source's listeners.
    CLayoutOptions(const CLayoutOptions& source);
    CLayoutOptions& operator=(const CLayoutOptions&) = delete;
    /// Listeners are not told.
    ~CLayoutOptions() override;

    void SetVAlign(Core::Align::EVAlign align) override;
    void SetHAlign(Core::Align::EHAlign align) override;
    void SetHPosition(int x) override;
    void SetVPosition(int y) override;
    void SetRelativeWidth(float fraction) override;
    void SetRelativeHeight(float fraction) override;
    void SetFlex(float flex) override;

    Core::Align::EVAlign GetVAlign() const override;
    Core::Align::EHAlign GetHAlign() const override;
    int GetHPosition() const override;
    int GetVPosition() const override;
    float GetRelativeWidth() const override;
    float GetRelativeHeight() const override;
    float GetFlex() const override;
    Core::IEventProvider& GetChangedEvent() override;

    /// Whether an explicit position was given; there is no way to take it back.
    bool IsHPositionSet() const { return m_hPositionSet; }
    bool IsVPositionSet() const { return m_vPositionSet; }

private:
    void SetFloat(float& field, float value);

    Core::Align::EHAlign m_hAlign = Core::Align::eHAlignCenter;
    Core::Align::EVAlign m_vAlign = Core::Align::eVAlignCenter;
    int m_hPosition = 0;
    int m_vPosition = 0;
    bool m_hPositionSet = false;
    bool m_vPositionSet = false;
    float m_relativeWidth = -1.0f;
    float m_relativeHeight = -1.0f;
    float m_flex = 0.0f;
    Core::CEventProvider m_changedEvent;
};

} // namespace Orvex::Layout
