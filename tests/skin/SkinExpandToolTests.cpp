/*
 * Runs the expansion tool and checks what it prints and how it exits. The output holds the
 * expanded elements first and the messages after them. The status is 0 for a successful parse, 1
 * for a failed one and 2 when no file is given.
 */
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
    // The program's path goes in front, since RunTool takes it and the arguments as one list.
    arguments.insert(arguments.begin(), ORVEX_SKIN_EXPAND);
    return OrvexTest::RunTool(arguments);
}

} // namespace

TEST(SkinExpand, PrintsTheExpandedStreamThenTheMessages)
{
    const OrvexTest::CToolResult run = RunSkinExpand({DataFile("expand/skin.xml")});
    // A warning alone, here the one for SCRIPT, does not change the status.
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
    // The error names broken-define.xml, not the main.xml that was passed; the search allows for
    // other output around it.
    EXPECT_NE(std::string::npos,
              failed.out.find("error: Fatal error line 7: expected end of tag 'DEFINE' (broken-define.xml)\n"));

    const OrvexTest::CToolResult missing = RunSkinExpand({DataFile("none.xml")});
    EXPECT_EQ(1, missing.status);
    EXPECT_EQ("error: " + DataFile("none.xml") + ": file does not exist\n", missing.out);

    EXPECT_EQ(2, RunSkinExpand().status);
}

TEST(SkinExpand, AppliesTheRootCheckOfTheSkinWindow)
{
    TempFolder folder;
    const std::string skin = folder.Write("skin.xml", "<SKIN><ROW><SKIN/></ROW></SKIN>");
    const std::string model = folder.Write("model.xml", "<MODEL><SKIN/></MODEL>");
    struct CRow
    {
        const char* what;
        std::vector<std::string> arguments;
        std::string output;
        int status;
    };
    // In the last row two checks fail for one file: MODEL is not the named root, and the SKIN
    // inside it bears the root's name. Nothing is expanded, so the output holds messages alone.
    const CRow rows[] = {
        {"SKIN by default when the top element is SKIN", {skin},
         "SKIN\n  ROW\n  /ROW\n/SKIN\nerror: Invalid file: 'SKIN' is reserved for root element\n", 1},
        {"no check for another top element", {model}, "MODEL\n  SKIN\n  /SKIN\n/MODEL\n", 0},
        {"the root that --root names", {"--root", "SKIN", model},
         "error: Invalid file: root element must be 'SKIN'\n"
         "error: Invalid file: 'SKIN' is reserved for root element\n",
         1},
    };
    for (const CRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const OrvexTest::CToolResult run = RunSkinExpand(row.arguments);
        EXPECT_EQ(row.output, run.out);
        EXPECT_EQ(row.status, run.status);
    }
    // The option takes the path as its root name, so no file is left to read.
    EXPECT_EQ(2, RunSkinExpand({"--root", skin}).status);
}
