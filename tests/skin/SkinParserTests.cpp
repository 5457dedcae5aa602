/*
 * These tests run CSkinParser over small skin files, written to a temporary folder or read from
 * the test data, and compare what reaches the element handlers. In most of them a recording parser
 * is told which element names to handle, and its Parse returns the result, an indented stream of
 * starts and ends, and the formatted log. Two probe classes register their own handlers to call
 * the parser from inside a pass, where attributes, variables and definitions are at hand. Together
 * the tests fix how includes, templates, variables and errors behave and who owns the handlers and
 * paths that change hands.
 */
#include "SkinTestSupport.h"

#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "core/TArgReturnCommand.h"
#include "core/TReturnCommand.h"
#include "serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::SkinEngine::Testing;

namespace {

// A start handler that counts its calls and tells when it is destroyed.
class CCountingStart : public CSkinParser::IStartHandler
{
public:
    // The parser deletes its handlers, so the counter and the flag live in the test and are held
    // by reference; they can still be read once the handler is gone.
    CCountingStart(int& calls, bool& destroyed) : m_calls(calls), m_destroyed(destroyed) {}
    ~CCountingStart() override { m_destroyed = true; }
    bool Execute(const Containers::IConstNamedAttributes&) override
    {
        ++m_calls;
        return true;
    }

private:
    int& m_calls;
    bool& m_destroyed;
};

// The text of a new[] path (null gives "<null>"), freed.
std::string Taken(char* path)
{
    // The text is copied before the array is freed. A null path needs no special case at the
    // delete, since delete[] ignores null.
    const std::string text = path != nullptr ? path : "<null>";
    delete[] path;
    return text;
}

} // namespace

// A handler that returns false makes the whole parse fail but doesn't stop it: the children of BAD
// and the elements after it are still handled.
TEST(CSkinParser, AFailingHandlerFailsTheParseWhileLaterElementsStillRun)
{
    TempFolder folder;
    const std::string path = folder.Write("skin.xml", "<SKIN><A/><BAD x=\"1\"><C/></BAD><B/></SKIN>");
    // The leading "!" marks BAD as the element whose handler is to fail.
    CRecordingParser recording("SKIN A !BAD B C");
    const CExpansion expansion = recording.Parse(path);

    EXPECT_FALSE(expansion.result);
    EXPECT_EQ("SKIN\n  A\n  /A\n  BAD x=\"1\"\n    C\n    /C\n  /BAD\n  B\n  /B\n/SKIN\n", expansion.stream);
    // The failure shows in the result alone; a handler that wants a message has to log it.
    EXPECT_EQ("", expansion.log);
    // The name is that of the element started last and isn't reset by the end tags of B and SKIN.
    EXPECT_STREQ("B", recording.parser.GetCurrentElementName());
}

// PANEL has a handler, yet neither its start nor its end reaches it because the root name doesn't
// match. Its child K is still handled, at the outermost indentation, and the parse fails.
TEST(CSkinParser, AWrongRootIsRefusedWithItsEndAndTheRestOfTheFileIsStillRead)
{
    TempFolder folder;
    const std::string path = folder.Write("skin.xml", "<PANEL><K/></PANEL>");
    CRecordingParser recording("PANEL K");
    recording.parser.SetRootElementName("SKIN");
    const CExpansion expansion = recording.Parse(path);

    EXPECT_FALSE(expansion.result);
    EXPECT_EQ("K\n/K\n", expansion.stream);
    EXPECT_EQ("error: Invalid file: root element must be 'SKIN'\n", expansion.log);
}

// The parser owns each handler from the moment it is passed in. Replacing, refusing or clearing
// one deletes it, so the caller must not keep or free it.
TEST(CSkinParser, ARegisteredHandlerReplacesTheOneBeforeAndResetBringsBackTheReservedOnes)
{
    TempFolder folder;
    const std::string path = folder.Write("skin.xml", "<SKIN><VARIABLE id=\"v\" value=\"1\"/><K/></SKIN>");
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);

    int firstCalls = 0, secondCalls = 0;
    bool firstDestroyed = false, secondDestroyed = false, nullDestroyed = false;
    EXPECT_TRUE(parser.AddElementStartHandler("K", new CCountingStart(firstCalls, firstDestroyed)));
    EXPECT_TRUE(parser.AddElementStartHandler("K", new CCountingStart(secondCalls, secondDestroyed)));
    // The first handler dies as soon as the second takes its name, before any parse.
    EXPECT_TRUE(firstDestroyed);
    int unused = 0;
    // A null name is refused, but the handler is deleted all the same, so this call doesn't leak.
    EXPECT_FALSE(parser.AddElementStartHandler(nullptr, new CCountingStart(unused, nullDestroyed)));
    EXPECT_TRUE(nullDestroyed);

    EXPECT_TRUE(parser.Parse(path.c_str()));
    EXPECT_EQ(0, firstCalls);
    EXPECT_EQ(1, secondCalls);
    // SKIN has no handler here. An unknown element is an info message and no failure, and its
    // children are still read.
    EXPECT_EQ("info: Skipping 'SKIN': unknown tag\n", CElementStreamRecorder::FormatLog(log));
    log.Clear();

    // Without the reserved handlers VARIABLE is an unknown element.
    parser.ClearHandlers();
    EXPECT_TRUE(secondDestroyed);
    EXPECT_TRUE(parser.Parse(path.c_str()));
    EXPECT_EQ("info: Skipping 'SKIN': unknown tag\ninfo: Skipping 'VARIABLE': unknown tag\n"
              "info: Skipping 'K': unknown tag\n",
              CElementStreamRecorder::FormatLog(log));

    log.Clear();
    // Brings back VARIABLE, which is no longer reported as unknown, but not K, which the test had
    // registered itself.
    parser.ResetHandlers();
    EXPECT_TRUE(parser.Parse(path.c_str()));
    EXPECT_EQ("info: Skipping 'SKIN': unknown tag\ninfo: Skipping 'K': unknown tag\n",
              CElementStreamRecorder::FormatLog(log));
}

// Whatever one pass defines ends with it, including a variable set from outside through
// SetVariable. An owner that needs such a variable has to set it again before each pass.
TEST(CSkinParser, APassStartsWithoutTheVariablesDefinitionsAndTemplatesOfTheLastOne)
{
    TempFolder folder;
    const std::string first =
        folder.Write("first.xml", "<SKIN><VARIABLE id=\"v\" value=\"1\"/><DEFINE><D base_type=\"K\"/></DEFINE>"
                                  "<TEMPLATE id=\"T\"><K t=\"1\"/></TEMPLATE><K v=\"$v$\" w=\"$w$\"/><D/><T/></SKIN>");
    const std::string second = folder.Write("second.xml", "<SKIN><K v=\"$v$\" w=\"$w$\"/><D/><T/></SKIN>");
    CRecordingParser recording("SKIN K");

    // Set before the first pass and used there as "owner"; the second pass leaves $w$ as written.
    recording.parser.SetVariable("w", "owner");
    const CExpansion one = recording.Parse(first);
    EXPECT_TRUE(one.result);
    // The variable gives v="1", the definition D turns into a K that carries base_type, and the
    // template T is replaced by its content.
    EXPECT_EQ("SKIN\n  K v=\"1\" w=\"owner\"\n  /K\n  K base_type=\"K\"\n  /K\n  K t=\"1\"\n  /K\n/SKIN\n", one.stream);

    const CExpansion two = recording.Parse(second);
    EXPECT_TRUE(two.result);
    // The recorder keeps adding to one stream, so the second pass is compared as the first stream
    // plus its own part. The unknown D and T leave infos, and the parse still succeeds.
    EXPECT_EQ(one.stream + "SKIN\n  K v=\"$v$\" w=\"$w$\"\n  /K\n/SKIN\n", two.stream);
    EXPECT_EQ("info: Skipping 'D': unknown tag\ninfo: Skipping 'T': unknown tag\n", two.log);
}

// A fatal error ends the included file, not the whole pass. Everything that file had opened must
// be closed, or the elements that follow in the including file would land in a leftover
// definition, template or loop.
TEST(CSkinParser, AFatalErrorInAnIncludedFileClosesWhatTheFileLeftOpen)
{
    // Each included file stops inside an open element: a DEFINE with a paused template
    // expansion and a local variable, a TEMPLATE, a REPEAT. The including file goes on as if
    // the included one had been closed there.
    CRecordingParser recording("SKIN ROW COLUMN BOXED K");
    recording.parser.SetRootElementName("SKIN");
    const CExpansion expansion = recording.Parse(DataFile("broken/main.xml"));

    EXPECT_FALSE(expansion.result);
    // Each ROW still gets its K with "after" inside it, so the nesting is right again after every
    // include. The later K shows $l$ unreplaced: the local variable ended with the file that set
    // it.
    EXPECT_EQ("ROW n=\"1\"\n  COLUMN\n    BOXED\n      K l=\"local\"\n      /K\n    /BOXED\n  /COLUMN\n"
              "  K after=\"1\"\n  /K\n/ROW\n"
              "ROW n=\"2\"\n  COLUMN\n  /COLUMN\n  K after=\"2\"\n  /K\n/ROW\n"
              "ROW n=\"3\"\n  COLUMN\n  /COLUMN\n  K after=\"3\"\n  /K\n/ROW\n"
              "K l=\"$l$\"\n/K\n"
              "K base_type=\"K\" from=\"define\"\n/K\n"
              "K in=\"U\"\n/K\n",
              WithoutRoot(expansion.stream));
    // Each message names the tag that was still open and the included file, and the parse as a
    // whole fails.
    EXPECT_EQ("error: Fatal error line 7: expected end of tag 'DEFINE' (broken-define.xml)\n"
              "error: Fatal error line 5: expected end of tag 'TEMPLATE' (broken-template.xml)\n"
              "error: Fatal error line 4: expected end of tag 'REPEAT' (broken-repeat.xml)\n",
              expansion.log);
}

TEST(CSkinParser, TextIsReadAsUTF8InTheCLocale)
{
    // A precondition: under a UTF-8 locale the test could pass merely because the conversion
    // followed the locale.
    ASSERT_STREQ("C", std::setlocale(LC_ALL, nullptr));
    CRecordingParser recording("SKIN K");
    const CExpansion expansion = recording.Parse(DataFile("utf8.xml"));

    EXPECT_TRUE(expansion.result);
    // The expected bytes are written out: C3 A9 is é and C2 B5 is µ, two bytes each, just as UTF-8
    // encodes them.
    EXPECT_EQ("K name=\"caf\xC3\xA9\" unit=\"\xC2\xB5s\"\n/K\n", WithoutRoot(expansion.stream));
}

// Nothing outside the skin's own elements may be pulled in through a document type. An external
// DTD is passed over in silence, while a reference to an external entity is a fatal error.
TEST(CSkinParser, NoExternalDTDOrEntityIsRead)
{
    // The DTD would give K a default attribute; the entity would read a file beside the skin.
    CRecordingParser withDTD("SKIN K");
    const CExpansion dtd = withDTD.Parse(DataFile("dtd/with-dtd.xml"));
    EXPECT_TRUE(dtd.result);
    // K has no attribute, which shows that the default declared in the DTD was not applied.
    EXPECT_EQ("K\n/K\n", WithoutRoot(dtd.stream));
    EXPECT_EQ("", dtd.log);

    CRecordingParser withEntity("SKIN K ROW");
    const CExpansion entity = withEntity.Parse(DataFile("dtd/with-entity.xml"));
    // The parse fails, but the elements in the stream still have their ends, so handlers see
    // matching pairs.
    EXPECT_FALSE(entity.result);
    EXPECT_EQ("K\n/K\nROW\n/ROW\n", WithoutRoot(entity.stream));
    EXPECT_EQ("error: Fatal error line 7: unable to open external entity 'defaults.dtd' (with-entity.xml)\n",
              entity.log);
}

// Other tests show a bare file name in messages. This file lies above the folder of the top skin,
// so its full path is given.
TEST(CSkinParser, MessagesOfAFileOutsideTheRootFolderShowItsWholePath)
{
    TempFolder folder;
    folder.Write("outside.xml", "<K>");
    const std::string path = folder.Write("skins/skin.xml", "<SKIN><INCLUDE file=\"../outside.xml\"/></SKIN>");
    CRecordingParser recording("SKIN K");
    const CExpansion expansion = recording.Parse(path);

    EXPECT_FALSE(expansion.result);
    EXPECT_EQ("error: Fatal error line 1: input ended before all started tags were ended; last tag started is 'K' (" +
                  folder.File("outside.xml") + ")\n",
              expansion.log);
}

// The working folder is part of the process, so it is saved first and put back right after the
// parse, ahead of the checks on the result, to leave other tests unaffected.
TEST(CSkinParser, ASkinGivenRelativeToTheWorkingFolderKeepsItsFilesInsideItsOwnFolder)
{
    // "/inside.xml" names the root folder's file; with the top file named "skin.xml" the root
    // folder must still be the skin's folder, not the file system's root.
    TempFolder folder;
    folder.Write("skins/inside.xml", "<K from=\"inside\"/>");
    folder.Write("skins/skin.xml", "<SKIN><INCLUDE file=\"/inside.xml\"/></SKIN>");
    char kept[4096];
    ASSERT_NE(nullptr, getcwd(kept, sizeof kept));
    ASSERT_EQ(0, chdir(folder.File("skins").c_str()));
    CRecordingParser recording("SKIN K");
    const CExpansion expansion = recording.Parse("skin.xml");
    ASSERT_EQ(0, chdir(kept));

    EXPECT_TRUE(expansion.result) << expansion.log;
    EXPECT_EQ("K from=\"inside\"\n/K\n", WithoutRoot(expansion.stream));
}

// An answer is remembered per path, so a file removed later is still reported as present. Code
// that changes files between checks has to call ClearFileCache. Null and empty paths simply give
// false.
TEST(CSkinParser, FileExistsAnswersFromItsCacheUntilCleared)
{
    TempFolder folder;
    const std::string path = folder.Write("image.png", "");
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);

    EXPECT_FALSE(parser.FileExists(nullptr));
    EXPECT_FALSE(parser.FileExists(""));
    EXPECT_TRUE(parser.FileExists(path.c_str()));
    std::remove(path.c_str());
    EXPECT_TRUE(parser.FileExists(path.c_str()));
    parser.ClearFileCache();
    EXPECT_FALSE(parser.FileExists(path.c_str()));
}

namespace {

// Asks the parser for the variant files of each IMG element it handles.
class CVariantProbe
{
public:
    // The handler calls back into this object, so the probe has to be alive during every parse
    // that can meet an IMG element.
    explicit CVariantProbe(CSkinParser& parser) : m_parser(parser)
    {
        parser.AddElementStartHandler(
            "IMG", new Core::TArgReturnCommand<CVariantProbe, bool, const Containers::IConstNamedAttributes&>(
                       this, &CVariantProbe::OnImage));
    }

    std::vector<std::string> found;

private:
    // Four lookups run for each IMG, and their results are appended in a fixed order that the
    // expected list in the test relies on.
    bool OnImage(const Containers::IConstNamedAttributes& attributes)
    {
        // The parts are joined into attribute names: "image" and "_pushed" make image_pushed.
        CSkinParser::CNameParts pushed;
        pushed.Resize(2, true);
        pushed.GetData()[0] = "image";
        pushed.GetData()[1] = "_pushed";
        // A copy, because pushed is needed unchanged for the first lookup below.
        CSkinParser::CNameParts hover(pushed);
        hover.GetData()[1] = "_hover";
        // Here both entries are suffixes. Added to the hover parts they make the name
        // image_hover_mouse_mask.
        CSkinParser::CNameParts maskSuffixes(pushed);
        maskSuffixes.GetData()[0] = "_mouse";
        maskSuffixes.GetData()[1] = "_mask";

        found.push_back(Taken(m_parser.FindVariantFilePath(attributes, pushed)));
        found.push_back(Taken(m_parser.FindVariantFilePath(attributes, hover)));
        found.push_back(Taken(m_parser.FindVariantFilePath(attributes, hover, maskSuffixes)));
        // This call takes two alternative suffixes and, unlike the lookups above, doesn't test
        // whether the file exists.
        found.push_back(Taken(m_parser.GetVariantFilePath(attributes, "image", "_pushed", "_down")));
        return true;
    }

    CSkinParser& m_parser;
};

} // namespace

// The first IMG has just a plain image, so variants come from files beside it. The second names
// some variants by attribute, and the third has nothing to start from.
TEST(CSkinParser, VariantFilesAreLookedUpFromTheLongestAttributeNameDown)
{
    TempFolder folder;
    // There is no knob_hover.png, so the hover lookup must fall back to knob.png, and no
    // knob_down.png, so that result proves that GetVariantFilePath skips the test.
    for (const char* image : {"knob.png", "knob_pushed.png", "knob_mask.png", "knob_hover_mask.png"})
        folder.Write(std::string("images/") + image, "");
    const std::string skin = folder.Write(
        "skin.xml", "<SKIN><IMG image=\"images/knob.png\"/>"
                    "<IMG image=\"images/knob.png\" image_pushed=\"other.png\" image_hover_mouse_mask=\"m.png\"/>"
                    "<IMG/></SKIN>");
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);
    CVariantProbe probe(parser);
    ASSERT_TRUE(parser.Parse(skin.c_str()));

    const std::string images = folder.File("images/");
    // In the second group image_pushed and the hover mask attribute win with files that don't
    // exist. Plain hover has no attribute of its own and falls back to knob.png again.
    const std::vector<std::string> expected = {
        // pushed, hover, hover mask, pushed or down
        images + "knob_pushed.png", images + "knob.png", images + "knob_hover_mask.png", images + "knob_down.png",
        // attributes named for the variant are taken without a test
        folder.File("other.png"), images + "knob.png", folder.File("m.png"), folder.File("other.png"),
        // no attribute at all
        "<null>", "<null>", "<null>", "<null>"};
    // Stops here when the counts differ, since the loop would read past the end of found.
    ASSERT_EQ(expected.size(), probe.found.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i], probe.found[i]);
    }
}

namespace {

// A COLLECTION element that records its content and keeps the parser's public state.
class CCollectionProbe
{
public:
    // Start and end handlers bracket the recording: the start begins it, the end takes the result,
    // and what lies between reaches no handler.
    explicit CCollectionProbe(CSkinParser& parser) : m_parser(parser)
    {
        parser.AddElementStartHandler(
            "COLLECTION", new Core::TArgReturnCommand<CCollectionProbe, bool, const Containers::IConstNamedAttributes&>(
                              this, &CCollectionProbe::OnStart));
        parser.AddElementEndHandler("COLLECTION",
                                    new Core::TReturnCommand<CCollectionProbe, bool>(this, &CCollectionProbe::OnEnd));
    }

    std::unique_ptr<IParsedTemplate> recorded;
    std::unique_ptr<Containers::CNamedAttributes> attributes;
    Serialization::CMemDataObject state;

private:
    bool OnStart(const Containers::IConstNamedAttributes& element)
    {
        // The attributes are copied into a set of their own, which the parser holds while
        // recording and hands back at the end.
        Containers::CNamedAttributes* copy = new Containers::CNamedAttributes();
        copy->CopyEntries(element);
        m_parser.BeginContentRecording(copy);
        // A second begin is ignored and does not take its set.
        Containers::CNamedAttributes ignored;
        // The second set is on the stack. Were the parser to take it, it would be left with a
        // pointer to a local that is gone after this handler returns.
        m_parser.BeginContentRecording(&ignored);
        return true;
    }

    bool OnEnd()
    {
        // Both the recorded template and the attribute set come back as raw pointers that the
        // caller owns, so each goes straight into a unique_ptr.
        Containers::CNamedAttributes* handedBack = nullptr;
        recorded.reset(m_parser.EndContentRecording(&handedBack));
        attributes.reset(handedBack);
        // Saved inside the pass, while its variables and definitions are in place; the next pass
        // starts without them.
        m_parser.GetPublicState().Serialize(state);
        return true;
    }

    CSkinParser& m_parser;
};

} // namespace

// Content of a COLLECTION is expanded once while it is recorded and a second time when it is
// instantiated. $x$ is already 1 in the recording, whereas $item$ is unknown then and waits for
// the attributes passed to Instantiate.
TEST(CSkinParser, RecordedContentIsExpandedAndReplaysIntoAParserOfItsOwn)
{
    TempFolder folder;
    folder.Write("item.xml", "<K from=\"include\" item=\"$item$\"/>");
    const std::string path = folder.Write(
        "skin.xml", "<SKIN><VARIABLE id=\"x\" value=\"1\"/><DEFINE><D base_type=\"K\" d=\"1\"/></DEFINE>"
                    "<COLLECTION id=\"c\"><K v=\"$x$\" item=\"$item$\"><D/></K><INCLUDE file=\"item.xml\"/>"
                    "</COLLECTION><K after=\"1\"/></SKIN>");
    CRecordingParser recording("SKIN K");
    CCollectionProbe collection(recording.parser);
    const CExpansion expansion = recording.Parse(path);

    // The content reached no handler: it was recorded, after definitions and variables.
    EXPECT_TRUE(expansion.result);
    EXPECT_EQ("K after=\"1\"\n/K\n", WithoutRoot(expansion.stream));
    ASSERT_TRUE(collection.recorded);
    ASSERT_TRUE(collection.attributes);
    EXPECT_STREQ("c", collection.attributes->GetValue("id"));

    CRecordingParser replay("K");
    // The second parser has seen no skin file, so it gets the saved public state before the
    // content is played into it.
    ASSERT_TRUE(replay.parser.GetPublicState().Deserialize(collection.state));
    Containers::CNamedAttributes item;
    item.SetValue("item", "a");
    // The content is played at once. A returned instance would stand for a paused expansion, so
    // null means that it ran to its end.
    std::unique_ptr<IParsedTemplateInstance> paused(collection.recorded->Instantiate(item, replay.parser));
    EXPECT_FALSE(paused);
    // $item$ written directly in the collection becomes "a", while the one that came in through
    // the include stays as written.
    EXPECT_EQ("K item=\"a\" v=\"1\"\n  K base_type=\"K\" d=\"1\"\n  /K\n/K\nK from=\"include\" item=\"$item$\"\n/K\n",
              replay.recorder.GetStream());
    EXPECT_EQ("", CElementStreamRecorder::FormatLog(replay.log));

    // Starts as a valid pointer so that the check below proves that the call writes null to it
    // even when no recording is running.
    Containers::CNamedAttributes* none = &item;
    EXPECT_EQ(nullptr, replay.parser.EndContentRecording(&none));
    EXPECT_EQ(nullptr, none);
}

// Depth is counted over the expanded elements, so a template can't get round the limit of 1024
// levels. Levels beyond it are refused with an error, and the rest of the skin is still read.
TEST(CSkinParser, ElementsNestedTooDeeplyAreRefusedWithoutExhaustingTheStack)
{
    // A template recorded 1500 levels deep and expanded below another element.
    TempFolder folder;
    const std::string path = folder.Write("skin.xml", "<SKIN><TEMPLATE id=\"T\">" + Repeated("<N>", 1500) +
                                                          Repeated("</N>", 1500) + "</TEMPLATE><N><T/></N><K/></SKIN>");
    CRecordingParser recording("SKIN N K");
    const CExpansion expansion = recording.Parse(path);

    EXPECT_FALSE(expansion.result);
    EXPECT_EQ("error: N: elements nested more than 1024 levels deep are not read\n"
              "error: N: elements nested more than 1024 levels deep are not read\n",
              expansion.log);
    // SKIN, the outer N and the expanded levels up to the limit; then K after them.
    const std::string& stream = expansion.stream;
    // Each element adds a start and an end line. Without the two lines of K there are 2 * 1023:
    // SKIN, the outer N and 1021 expanded levels.
    EXPECT_EQ(2 * 1023, std::count(stream.begin(), stream.end(), '\n') - 2);
    // K appears one level below SKIN, so the nesting is back in step after the refused levels.
    EXPECT_NE(std::string::npos, stream.find("\n  K\n  /K\n/SKIN\n"));
}
