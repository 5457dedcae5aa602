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

std::string ModelFile(const std::string& name) { return std::string(ORVEX_SKIN_TEST_DATA) + "/model/" + name; }

CRun RunSkinModelDump(const std::string& arguments)
{
    CRun run;
    const std::string command = std::string("'") + ORVEX_SKIN_MODEL_DUMP + "' " + arguments + " 2>/dev/null";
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

TEST(SkinModelDump, PrintsTheObjectsAfterTheLinkPhaseThenTheMessages)
{
    const CRun run = RunSkinModelDump("'" + ModelFile("dump.xml") + "'");
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("read-only param alive = 1 \"alive\" [0, 1] default 0\n"
              "param gain = 6 \"6.00\" [-60, 60] default 6 (persistent)\n"
              "param mode = 1 \"on\" [0, 1] default 1 (exposed)\n"
              "string mode.enum_values = \"off;on\"\n"
              "read-only curve ramp: 0 -> 0, 1 -> 6, 2 -> 12\n"
              "string shown = \"6.00 dB\"\n"
              "read-only surface sum: (0, 0) -> 0, (1, 1) -> 2\n"
              "string title = \"Orvex\"\n"
              "info: Parsing the model...\n"
              "info: Pre-Linking objects (managing dynamic collections)...\n"
              "info: Setting up collections count...\n"
              "info: Linking objects...\n"
              "info: Storing objects information...\n"
              "info: Cleaning...\n",
              run.output);
}

TEST(SkinModelDump, ExitsWithOneWhenTheParseFailsAndTwoWithoutAFile)
{
    const CRun failed = RunSkinModelDump("'" + ModelFile("invalid-formula.xml") + "'");
    EXPECT_EQ(1, failed.status);
    EXPECT_NE(std::string::npos, failed.output.find("param kept = 0"));
    EXPECT_NE(std::string::npos, failed.output.find("error: Cannot create curve, invalid formula.\n"
                                                    "info: Pre-Linking objects"));
    EXPECT_NE(std::string::npos, failed.output.find("error: Fatal error: model parsing failed\n"));

    EXPECT_EQ(2, RunSkinModelDump("").status);
    EXPECT_EQ(2, RunSkinModelDump("a b").status);
}

TEST(SkinModelDump, ReadsTheModelOfASkinFileAsTheEditorDoes)
{
    // Everything: the MODEL inside SKIN is read, SKIN's own start and end run the model steps.
    const CRun all = RunSkinModelDump("'" + ModelFile("skin-model.xml") + "'");
    EXPECT_EQ(0, all.status);
    EXPECT_EQ(0u, all.output.find("read-only param alive = 1 \"alive\" [0, 1] default 0\n"
                                  "read-only param double = 1 \"1.00\" [0, 0] default 0\n"
                                  "param gain = 0.5 \"0.50\" [0, 1] default 0.5\n"
                                  "param unused = 0 \"0.00\" [0, 1] default 0\n"
                                  "info: Parsing the model...\n"))
        << all.output;

    // Lazily: only what the pre-parse requested (the formula's free name), pre-parse first.
    const CRun lazy = RunSkinModelDump("--lazy '" + ModelFile("skin-model.xml") + "'");
    EXPECT_EQ(0, lazy.status);
    EXPECT_EQ(0u, lazy.output.find("param gain = 0.5 \"0.50\" [0, 1] default 0.5\n"
                                   "info: Pre-Parsing the model...\n"))
        << lazy.output;
    EXPECT_LT(lazy.output.find("info: Pre-Parsing the model..."), lazy.output.find("info: Parsing the model..."));
    EXPECT_EQ(std::string::npos, lazy.output.find("unused"));

    // A MODEL file read lazily creates what its own elements request.
    const CRun model = RunSkinModelDump("--lazy '" + ModelFile("dump.xml") + "'");
    EXPECT_EQ(0, model.status);
    EXPECT_NE(std::string::npos, model.output.find("info: Pre-Parsing the model...\n"));
    EXPECT_EQ(std::string::npos, model.output.find("param alive"));
}
