#pragma once

namespace Orvex::CoreUtilities {
class CMemMessageLog;
}
namespace Orvex::GUI {
class IWidget;
}

namespace Orvex::SkinEngine {

/// Composes the report of the log (ComposeSkinParseReport) and shows it in a modal alert of
/// its kind over the window's native window; window may be null (an alert without parent).
/// Nothing is shown for a report of nothing.
void ShowSkinParseReport(CoreUtilities::CMemMessageLog& log, GUI::IWidget* window, bool showWarnings, bool showInfo);

} // namespace Orvex::SkinEngine
