#pragma once

#include "core/CCharString.h"
#include "core/CMemMessageLog.h"

namespace Orvex {
namespace SkinEngine {

/// What the end of a skin load shows of its message log: an alert kind, its title and text.
struct CSkinParseReport
{
    enum EKind
    {
        kNothing,
        kError,
        kWarning,
        kInformation
    };

    EKind kind;
    Core::CCharString title;
    Core::CCharString text;
};

/// Composes the report of the log, messages in the order logged: with errors an error report
/// (warnings and infos listed when asked), else with warnings (and showWarnings) a warning
/// report, else it logs the info "Skin parsing successful" and, with showInfo, gives an
/// information report of the infos. The native alert that shows it belongs to the GUI layer.
CSkinParseReport ComposeSkinParseReport(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo);

} // namespace SkinEngine
} // namespace Orvex
