/*
 * One table-driven test checks how ComposeSkinParseReport turns a message log and two display
 * flags into a kind, a title and a text. Every case fills a fresh log, composes the report and
 * also counts the log afterwards, because a successful outcome adds a message of its own.
 */
#include "SkinEngine/SkinParseReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex;
using Orvex::SkinEngine::CSkinParseReport;

namespace {

// In each message pair the number is the type, 0 for an error, 1 for a warning and 2 for an info,
// followed by the text.
struct CReportCase
{
    const char* what;
    std::vector<std::pair<int, const char*>> messages;
    bool showWarnings;
    bool showInfo;
    CSkinParseReport::EKind kind;
    const char* title;
    const char* text;
    int loggedAfter; // messages in the log afterwards
};

} // namespace

TEST(SkinParseReport, ListsTheMessagesOfTheWorstKindInTheOrderLogged)
{
    const std::vector<std::pair<int, const char*>> mixed = {{2, "i1"}, {1, "w1"}, {0, "e1"}, {2, "i2"}, {0, "e2"}};
    const std::vector<std::pair<int, const char*>> warnings = {{2, "i1"}, {1, "w1"}};
    // The flags filter the lines, and errors are listed whatever the flags say. With warnings
    // hidden, i1 and w1 count as a success: a success message is appended, so the log grows from 2
    // to 3.
    const std::vector<CReportCase> cases = {
        {"errors with everything asked", mixed, true, true, CSkinParseReport::kError, "Skin Parsing Error",
         "There were errors while parsing the skin:\n- info: i1\n- warning: w1\n- error: e1\n- info: i2\n- error: e2",
         5},
        {"errors only", mixed, false, false, CSkinParseReport::kError, "Skin Parsing Error",
         "There were errors while parsing the skin:\n- error: e1\n- error: e2", 5},
        {"warnings with infos", warnings, true, true, CSkinParseReport::kWarning, "Skin Parsing Warning",
         "There were warnings while parsing the skin:\n- info: i1\n- warning: w1", 2},
        {"warnings not shown take the successful way", warnings, false, true, CSkinParseReport::kInformation,
         "Skin Parsing Info", "Information logged during skin parsing:\n- i1\n- Skin parsing successful", 3},
        {"success without infos shows nothing", {}, true, false, CSkinParseReport::kNothing, "", "", 1},
    };
    for (const CReportCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        CoreUtilities::CMemMessageLog log;
        for (const auto& message : test.messages)
            log.AddMessage(message.first, message.second, 0);
        const CSkinParseReport report = SkinEngine::ComposeSkinParseReport(log, test.showWarnings, test.showInfo);
        EXPECT_EQ(test.kind, report.kind);
        EXPECT_STREQ(test.title, report.title.GetString());
        EXPECT_STREQ(test.text, report.text.GetString());
        EXPECT_EQ(test.loggedAfter, log.GetCount());
    }
}
