#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunTool.h"

using namespace Orvex::SkinEngine::Testing;

namespace {

// Runs the tool with the given arguments (no shell); its standard output and exit status.
OrvexTest::CToolResult RunSkinExpand(std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.begin(), ORVEX_SKIN_EXPAND);
    return OrvexTest::RunTool(arguments);
}

} // namespace

TEST(SkinExpand, PrintsTheExpandedStreamThenTheMessages)
{
    const OrvexTest::CToolResult run = RunSkinExpand({DataFile("expand/skin.xml")});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("SKIN\n"
              "  COLUMN\n"
              "    TEXT text=\"Gain 1\"\n"
              "    /TEXT\n"
              "    KNOB base_type=\"KNOB\" image=\"knob.png\" param=\"Gain 1\" unit=\"dB\"\n"
              "    /KNOB\n"
              "  /COLUMN\n"
              "  COLUMN\n"
              "    TEXT text=\"Gain 2\"\n"
              "    /TEXT\n"
              "    KNOB base_type=\"KNOB\" image=\"knob.png\" param=\"Gain 2\" unit=\"dB\"\n"
              "    /KNOB\n"
              "  /COLUMN\n"
              "/SKIN\n"
              "warning: SCRIPT: current engine does not supports scripts.\n",
              run.out);
}

TEST(SkinExpand, ExitsWithOneWhenTheParseFailsAndTwoWithoutAFile)
{
    const OrvexTest::CToolResult failed = RunSkinExpand({DataFile("broken/main.xml")});
    EXPECT_EQ(1, failed.status);
    EXPECT_NE(std::string::npos,
              failed.out.find("error: Fatal error line 7: expected end of tag 'DEFINE' (broken-define.xml)\n"));

    const OrvexTest::CToolResult missing = RunSkinExpand({DataFile("none.xml")});
    EXPECT_EQ(1, missing.status);
    EXPECT_EQ("error: " + DataFile("none.xml") + ": file does not exist\n", missing.out);

    EXPECT_EQ(2, RunSkinExpand().status);
}
