/*
 * Runs the model dump tool on data files and checks the printed objects, the messages and the exit
 * status. Objects come first, ordered by id across all kinds, then the messages of the steps in
 * the order they ran. Besides a plain model file, the tests read a skin file that contains a
 * model, once whole and once lazily, where a pre-parse decides which objects are created.
 */
#include "SkinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunTool.h"

using namespace Orvex::SkinEngine::Testing;

namespace {

std::string ModelFile(const std::string& name) { return std::string(ORVEX_SKIN_TEST_DATA) + "/model/" + name; }

// Runs the tool with the given arguments (no shell); its standard output and exit status.
OrvexTest::CToolResult RunSkinModelDump(std::vector<std::string> arguments = {})
{
    arguments.insert(arguments.begin(), ORVEX_SKIN_MODEL_DUMP);
    return OrvexTest::RunTool(arguments);
}

} // namespace

TEST(SkinModelDump, PrintsTheObjectsAfterTheLinkPhaseThenTheMessages)
{
    const OrvexTest::CToolResult run = RunSkinModelDump({ModelFile("dump.xml")});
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
              run.out);
}

TEST(SkinModelDump, ExitsWithOneWhenTheParseFailsAndTwoWithoutAFile)
{
    const OrvexTest::CToolResult failed = RunSkinModelDump({ModelFile("invalid-formula.xml")});
    EXPECT_EQ(1, failed.status);
    // Objects that could be created are printed even though the parse fails.
    EXPECT_NE(std::string::npos, failed.out.find("param kept = 0"));
    // Both messages are matched as one text: the invalid formula does not stop the run, and the
    // linking steps follow directly.
    EXPECT_NE(std::string::npos, failed.out.find("error: Cannot create curve, invalid formula.\n"
                                                    "info: Pre-Linking objects"));
    EXPECT_NE(std::string::npos, failed.out.find("error: Fatal error: model parsing failed\n"));

    EXPECT_EQ(2, RunSkinModelDump().status);
    // Two files are refused as wrong usage, like none at all, and not as a failed parse.
    EXPECT_EQ(2, RunSkinModelDump({"a", "b"}).status);
}

TEST(SkinModelDump, ReadsTheModelOfASkinFileAsTheEditorDoes)
{
    // Everything: the MODEL inside SKIN is read, SKIN's own start and end run the model steps.
    const OrvexTest::CToolResult all = RunSkinModelDump({ModelFile("skin-model.xml")});
    EXPECT_EQ(0, all.status);
    // Position 0 means that the output begins with this text; the messages after it are left open.
    EXPECT_EQ(0u, all.out.find("read-only param alive = 1 \"alive\" [0, 1] default 0\n"
                                  "read-only param double = 1 \"1.00\" [0, 0] default 0\n"
                                  "param gain = 0.5 \"0.50\" [0, 1] default 0.5\n"
                                  "param unused = 0 \"0.00\" [0, 1] default 0\n"
                                  "info: Parsing the model...\n"))
        << all.out;

    // Lazily: only what the pre-parse requested (the formula's free name), pre-parse first.
    const OrvexTest::CToolResult lazy = RunSkinModelDump({"--lazy", ModelFile("skin-model.xml")});
    EXPECT_EQ(0, lazy.status);
    // The messages follow gain directly, so alive, double and unused were not created.
    EXPECT_EQ(0u, lazy.out.find("param gain = 0.5 \"0.50\" [0, 1] default 0.5\n"
                                   "info: Pre-Parsing the model...\n"))
        << lazy.out;
    // The leading "info: " matters: without it the second search would match inside "Pre-Parsing".
    EXPECT_LT(lazy.out.find("info: Pre-Parsing the model..."), lazy.out.find("info: Parsing the model..."));
    EXPECT_EQ(std::string::npos, lazy.out.find("unused"));

    // A MODEL file read lazily creates what its own elements request.
    const OrvexTest::CToolResult model = RunSkinModelDump({"--lazy", ModelFile("dump.xml")});
    EXPECT_EQ(0, model.status);
    EXPECT_NE(std::string::npos, model.out.find("info: Pre-Parsing the model...\n"));
    // The search would also find "read-only param alive", which the full dump of this file prints;
    // nothing requests it here.
    EXPECT_EQ(std::string::npos, model.out.find("param alive"));
}
