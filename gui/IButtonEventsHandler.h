#pragma once

namespace Orvex::GUI {

/// The receiver of a check box's clicks, asked anew for every click.
class IButtonEventsHandler
{
public:
    /// After the native state changed: the new state is readable.
    virtual void OnClicked() = 0;
    virtual ~IButtonEventsHandler() = default;
};

} // namespace Orvex::GUI
