#pragma once

namespace Orvex::Core {
class ICommand;
}
namespace Orvex::GUI {
class IChildCreate;
}

namespace Orvex::SkinEngine {

/// Where the element handlers report the widgets that wait for their native creation, each
/// with the command that creates it.
class ISkinWidgetOpenList
{
public:
    /// The list owns the command from now on.
    virtual void AddWidget(GUI::IChildCreate* widget, Core::ICommand* openCommand) = 0;
    /// Deletes the command of the widget's first entry unrun; nothing without one.
    virtual void RemoveWidget(GUI::IChildCreate* widget) = 0;
    virtual ~ISkinWidgetOpenList() = default;
};

} // namespace Orvex::SkinEngine
