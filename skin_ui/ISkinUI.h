#pragma once

#include "core/IConstCapture.h"
#include "core/IDisconnect.h"

namespace Orvex::GUI {
class IChildCreate;
class ILightWidget;
} // namespace Orvex::GUI
namespace Orvex::Layout {
class ILayoutCell;
class ITableLayoutRow;
} // namespace Orvex::Layout

namespace Orvex::SkinEngine {

class ISkinModel;

/// What the element handlers register while they build a skin, and the one edit gesture of
/// everything registered. Disconnect is Unload.
class ISkinUI : public virtual Core::IConstCapture, public virtual Core::IDisconnect
{
public:
    ~ISkinUI() override = default;

    /// A font file loaded by the skin; unloaded when the skin goes.
    virtual void AddFontFile(const char* path) = 0;
    /// A native widget or tool tip; owned from now on.
    virtual void AddWidget(GUI::IChildCreate* widget) = 0;
    /// A light widget; owned from now on, and taken out of its parent at unload.
    virtual void AddLightWidget(GUI::ILightWidget* widget) = 0;
    /// A top-level layout cell; owned from now on.
    virtual void AddLayoutCell(Layout::ILayoutCell* cell) = 0;
    /// A row added to a table the skin does not own; it removes itself when the skin goes.
    virtual void AddObject(Layout::ITableLayoutRow* row) = 0;
    /// Disconnected and deleted at unload; owned from now on.
    virtual void AddDisconnectable(Core::IDisconnect* disconnectable) = 0;
    /// Borrowed: the object's begin and end events count towards IsCaptured until it is
    /// unregistered or the skin is cleared.
    virtual void RegisterCaptureObject(Core::IConstCapture* object) = 0;
    /// Every entry of the object goes.
    virtual void UnregisterCaptureObject(Core::IConstCapture* object) = 0;
    /// 0, 1 normal or 2 high.
    virtual int GetRefreshMode() const = 0;
    virtual void SetRefreshMode(int mode) = 0;
    virtual ISkinModel& GetModel() = 0;
    /// Stops the skin without deleting its widgets.
    virtual void Unload() = 0;
};

} // namespace Orvex::SkinEngine
