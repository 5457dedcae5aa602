#pragma once

#include "core/IEventProvider.h"
#include "gui/layout/EHAlign.h"
#include "gui/layout/EVAlign.h"

namespace Orvex::Layout {

/// What a group knows about one of its children: alignment, explicit position, size relative
/// to the group and flex share. Each group gives these their meaning.
class ILayoutOptions
{
public:
    virtual void SetVAlign(Core::Align::EVAlign align) = 0;
    virtual void SetHAlign(Core::Align::EHAlign align) = 0;
    /// Offset from the group's position; from the first call on it applies, even to 0.
    virtual void SetHPosition(int x) = 0;
    virtual void SetVPosition(int y) = 0;
    /// Fraction of the group's inner width; negative means none.
    virtual void SetRelativeWidth(float fraction) = 0;
    virtual void SetRelativeHeight(float fraction) = 0;
    /// Share of the group's free space along its direction.
    virtual void SetFlex(float flex) = 0;

    virtual Core::Align::EVAlign GetVAlign() const = 0;
    virtual Core::Align::EHAlign GetHAlign() const = 0;
    virtual int GetHPosition() const = 0;
    virtual int GetVPosition() const = 0;
    virtual float GetRelativeWidth() const = 0;
    virtual float GetRelativeHeight() const = 0;
    virtual float GetFlex() const = 0;
    /// Notified by every setter that changes a value.
    virtual Core::IEventProvider& GetChangedEvent() = 0;

    virtual ~ILayoutOptions() = default;
};

} // namespace Orvex::Layout
