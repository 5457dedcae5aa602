#pragma once

namespace Orvex::GUI {

class ILightWidget;
class IWidget;
class IWindow;

/// Creation of a native object as a child of a light widget, a widget or a window; false when
/// it was not created.
class IChildCreate
{
public:
    virtual bool CreateInLightWidget(ILightWidget& parent) = 0;
    virtual bool CreateInWidget(IWidget& parent) = 0;
    virtual bool CreateInWindow(IWindow& parent) = 0;
    virtual ~IChildCreate() = default;
};

} // namespace Orvex::GUI
