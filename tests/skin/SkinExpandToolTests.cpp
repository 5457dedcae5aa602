#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

using namespace Orvex::SkinEngine::Testing;

namespace {

struct CRun
{
    std::string output;
    int status;
};

// Runs skin-expand with the argument (already quoted) and collects its standard output.
CRun RunSkinExpand(const std::string& arguments)
{
    CRun run;
    const std::string command = std::string("'") + ORVEX_SKIN_EXPAND + "' " + arguments + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {"<popen failed>", -1};
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(SkinExpand, PrintsTheExpandedStreamThenTheMessages)
{
    const CRun run = RunSkinExpand("'" + DataFile("expand/skin.xml") + "'");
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
              run.output);
}

TEST(SkinExpand, ExitsWithOneWhenTheParseFailsAndTwoWithoutAFile)
{
    const CRun failed = RunSkinExpand("'" + DataFile("broken/main.xml") + "'");
    EXPECT_EQ(1, failed.status);
    EXPECT_NE(std::string::npos,
              failed.output.find("error: Fatal error line 7: expected end of tag 'DEFINE' (broken-define.xml)\n"));

    const CRun missing = RunSkinExpand("'" + DataFile("none.xml") + "'");
    EXPECT_EQ(1, missing.status);
    EXPECT_EQ("error: " + DataFile("none.xml") + ": file does not exist\n", missing.output);

    EXPECT_EQ(2, RunSkinExpand("").status);
}

TEST(SkinExpand, AppliesTheRootCheckOfTheSkinWindow)
{
    TempFolder folder;
    const std::string skin = folder.Write("skin.xml", "<SKIN><ROW><SKIN/></ROW></SKIN>");
    const std::string model = folder.Write("model.xml", "<MODEL><SKIN/></MODEL>");
    struct CRow
    {
        const char* what;
        std::string arguments;
        std::string output;
        int status;
    };
    const CRow rows[] = {
        {"SKIN by default when the top element is SKIN", "'" + skin + "'",
         "SKIN\n  ROW\n  /ROW\n/SKIN\nerror: Invalid file: 'SKIN' is reserved for root element\n", 1},
        {"no check for another top element", "'" + model + "'", "MODEL\n  SKIN\n  /SKIN\n/MODEL\n", 0},
        {"the root that --root names", "--root SKIN '" + model + "'",
         "error: Invalid file: root element must be 'SKIN'\n"
         "error: Invalid file: 'SKIN' is reserved for root element\n",
         1},
    };
    for (const CRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const CRun run = RunSkinExpand(row.arguments);
        EXPECT_EQ(row.output, run.output);
        EXPECT_EQ(row.status, run.status);
    }
    EXPECT_EQ(2, RunSkinExpand("--root '" + skin + "'").status);
}
