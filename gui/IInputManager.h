#pragma once

namespace Orvex::GUI {

class ILightWidget;

/// The keyboard focus and the mouse capture of one light widget tree, kept by its host.
/// [main-thread]
class IInputManager
{
public:
    /// w may be null (no focus); returns the previous focus.
    virtual ILightWidget* SetFocus(ILightWidget* w) = 0;
    virtual ILightWidget* GetFocus() = 0;
    /// w may be null (releases); returns the previous capture.
    virtual ILightWidget* SetMouseCapture(ILightWidget* w) = 0;
    virtual ILightWidget* GetMouseCapture() = 0;
    virtual bool IsMouseCapture(ILightWidget* w) = 0;
    /// w and every widget below it leave the tree (deleted or removed): afterwards no focus,
    /// capture or hover names them. Nothing is notified, w may be half destroyed.
    virtual void ForgetWidget(ILightWidget* w) = 0;
    virtual ~IInputManager() = default;
};

} // namespace Orvex::GUI
