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
