/*
 * Turns the outcome of a skin parse into at most one alert: the log and the two flags settle kind,
 * title and text in one step, then the kind alone picks the native message function.
 */
#include "skin_ui/ShowSkinParseReport.h"

#include "SkinEngine/SkinParseReport.h"
#include "gui/IWidget.h"
#include "gui/NativeServices.h"

namespace Orvex::SkinEngine {

void ShowSkinParseReport(CoreUtilities::CMemMessageLog& log, GUI::IWidget* window, bool showWarnings, bool showInfo)
{
    // Held in a local for the whole function, so the text and title outlive the alert that reads
    // them.
    const CSkinParseReport report = ComposeSkinParseReport(log, showWarnings, showInfo);
    void* parent = window != nullptr ? window->GetNativeWindow() : nullptr;
    switch (report.kind)
    {
        case CSkinParseReport::kError:
            GUI::ShowErrorMessage(parent, report.text.GetString(), report.title.GetString());
            break;
        case CSkinParseReport::kWarning:
            GUI::ShowWarningMessage(parent, report.text.GetString(), report.title.GetString());
            break;
        case CSkinParseReport::kInformation:
            GUI::ShowInfoMessage(parent, report.text.GetString(), report.title.GetString());
            break;
        case CSkinParseReport::kNothing:
            break;
    }
}

} // namespace Orvex::SkinEngine
