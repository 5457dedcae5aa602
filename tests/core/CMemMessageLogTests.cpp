/*
 * Checks an in-memory list of messages, each with a type, a text and a level. The tests add
 * messages, then read them back by index or count them by type; Contents flattens type and text
 * into one string, so a single comparison covers both content and order.
 */
#include "core/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <string>

using Orvex::CoreUtilities::CMemMessageLog;

namespace {

std::string Contents(const CMemMessageLog& log)
{
    std::string text;
    for (int i = 0; i < log.GetCount(); ++i)
        text += std::to_string(log.GetMessage(i).type) + ":" + log.GetMessage(i).text.GetString() + ";";
    return text;
}

} // namespace

TEST(CMemMessageLog, AFreshLogIsEmpty)
{
    const CMemMessageLog log;
    EXPECT_EQ(log.GetCount(), 0);
    EXPECT_EQ(log.GetMessageCount(0), 0);
}

TEST(CMemMessageLog, KeepsMessagesInOrderAcrossRemovals)
{
    CMemMessageLog log;
    log.AddMessage(0, "e1", 0);
    log.AddMessage(1, "w1", 0);
    log.AddMessage(0, "e2", 0);
    log.AddMessage(2, "i1", 0);
    log.AddMessage(0, "e3", 0);
    // Type numbers beyond the first few are stored and counted like the rest.
    log.AddMessage(7, "odd", 0);
    EXPECT_EQ(Contents(log), "0:e1;1:w1;0:e2;2:i1;0:e3;7:odd;");
    EXPECT_EQ(log.GetMessageCount(0), 3);
    EXPECT_EQ(log.GetMessageCount(7), 1);

    // Removes all three matches, including the first entry, and closes the gaps without reordering
    // the others.
    log.RemoveMessagesOfType(0);
    EXPECT_EQ(Contents(log), "1:w1;2:i1;7:odd;");
    EXPECT_EQ(log.GetMessageCount(1), 1);
    EXPECT_EQ(log.GetMessageCount(0), 0);

    log.Clear();
    EXPECT_EQ(log.GetCount(), 0);
}

TEST(CMemMessageLog, StoresEveryLevelAndCopiesTheText)
{
    CMemMessageLog log;
    std::string text = "line 3: bad value";
    log.AddMessage(1, text.c_str(), 4294967295u);
    log.AddMessage(2, nullptr, 5);
    // Changing the source string before the log is read exposes a log that had kept only the
    // pointer.
    text = "changed";
    EXPECT_EQ(log.GetCount(), 2);
    EXPECT_STREQ(log.GetMessage(0).text.GetString(), "line 3: bad value");
    EXPECT_EQ(log.GetMessage(0).level, 4294967295u);
    EXPECT_STREQ(log.GetMessage(1).text.GetString(), "");
}
