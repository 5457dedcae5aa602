/*
 * Chooses one report from the counts in the message log, trying errors, then warnings, then
 * information, and walks the log by index to list messages as dashed lines. The message type and
 * the two show flags decide what is listed, so the text can hold fewer lines than the log. Only
 * the path that makes neither an error nor a warning report writes to the log.
 */
#include "SkinEngine/SkinParseReport.h"

namespace Orvex {
namespace SkinEngine {

namespace {

// Each message starts with its own line break, so the headings need none at their end.
void AppendLine(Core::CCharString& text, const char* prefix, const Core::CCharString& message)
{
    text.Append("\n- ");
    text.Append(prefix);
    text.Append(message);
}

} // namespace

CSkinParseReport ComposeSkinParseReport(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo)
{
    using Core::IMessageLog;
    CSkinParseReport report;
    report.kind = CSkinParseReport::kNothing;

    // Errors are reported whatever the flags say.
    if (log.GetMessageCount(IMessageLog::kError) != 0)
    {
        report.kind = CSkinParseReport::kError;
        report.title = "Skin Parsing Error";
        report.text = "There were errors while parsing the skin:";
        for (int i = 0; i < log.GetCount(); ++i)
        {
            const CoreUtilities::CMemMessageLog::CMessage& message = log.GetMessage(i);
            if (message.type == IMessageLog::kError)
                AppendLine(report.text, "error: ", message.text);
            else if (message.type == IMessageLog::kWarning && showWarnings)
                AppendLine(report.text, "warning: ", message.text);
            else if (message.type == IMessageLog::kInformation && showInfo)
                AppendLine(report.text, "info: ", message.text);
        }
        return report;
    }

    if (log.GetMessageCount(IMessageLog::kWarning) != 0 && showWarnings)
    {
        report.kind = CSkinParseReport::kWarning;
        report.title = "Skin Parsing Warning";
        report.text = "There were warnings while parsing the skin:";
        for (int i = 0; i < log.GetCount(); ++i)
        {
            const CoreUtilities::CMemMessageLog::CMessage& message = log.GetMessage(i);
            if (message.type == IMessageLog::kWarning)
                AppendLine(report.text, "warning: ", message.text);
            else if (message.type == IMessageLog::kInformation && showInfo)
                AppendLine(report.text, "info: ", message.text);
        }
        return report;
    }

    // Also reached when there are warnings but showWarnings is false. The message is added before
    // the loop below reads the count, so with showInfo it is listed after the infos already
    // logged.
    log.AddMessage(IMessageLog::kInformation, "Skin parsing successful", 0);
    if (!showInfo)
        return report;
    report.kind = CSkinParseReport::kInformation;
    report.title = "Skin Parsing Info";
    report.text = "Information logged during skin parsing:";
    for (int i = 0; i < log.GetCount(); ++i)
    {
        const CoreUtilities::CMemMessageLog::CMessage& message = log.GetMessage(i);
        if (message.type == IMessageLog::kInformation)
            AppendLine(report.text, "", message.text);
    }
    return report;
}

} // namespace SkinEngine
} // namespace Orvex
