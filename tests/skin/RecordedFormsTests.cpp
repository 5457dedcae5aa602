/*
 * Writes recorded definitions and templates to a memory stream, reads them into a second parser
 * and checks that they behave as expected there. Templates are compared by replaying them into a
 * recording parser and matching the resulting text, not by looking at their inner structure. Both
 * tests finish by reading an empty stream, which has to fail and leave what was loaded before
 * untouched.
 */
#include "SkinTestSupport.h"

#include "SkinEngine/CDefineParser.h"
#include "SkinEngine/CTemplateParser.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "serialization/CMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::SkinEngine::Testing;

namespace {

Containers::CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    Containers::CNamedAttributes attributes;
    for (const auto& entry : entries)
        attributes.SetValue(entry.first, entry.second);
    return attributes;
}

// The stream of a template replayed into a parser that accepts every element named.
std::string Replayed(IParsedTemplate& recorded, const Containers::CNamedAttributes& parameters)
{
    CRecordingParser replay("COLUMN TEXT K TEMPLATE_INNER_CONTENT");
    // An instance comes back when the replay stops at the place for inner content; Continue then
    // plays the rest. Null means there is nothing left to resume. The unique_ptr frees the
    // instance in either case.
    std::unique_ptr<IParsedTemplateInstance> paused(recorded.Instantiate(parameters, replay.parser));
    if (paused)
        paused->Continue();
    return replay.recorder.GetStream();
}

} // namespace

TEST(CDefineParser, DefinitionsReadBackAsTheyWereWritten)
{
    CDefineParser written(nullptr);
    written.Define("A", Attributes({{"base_type", "K"}, {"v", "1"}}));
    // "B" builds on "A", which builds on "K". After reading back, GetBaseType still names the
    // direct base, "A" for "B", and does not follow the chain to its end.
    written.Define("B", Attributes({{"base_type", "A"}}));
    Serialization::CMemDataObject stream;
    ASSERT_TRUE(written.Serialize(stream));

    CDefineParser read(nullptr);
    ASSERT_TRUE(read.Deserialize(stream));
    EXPECT_STREQ("K", read.GetBaseType("A"));
    EXPECT_STREQ("A", read.GetBaseType("B"));
    Containers::CNamedAttributes use;
    // Applying a definition does two things: it returns the base type and adds the stored
    // attributes to those of the use, so "v" turns up in a set that was empty before.
    EXPECT_STREQ("K", read.ApplyDefinition("A", use));
    EXPECT_STREQ("1", use.GetValue("v"));

    Serialization::CMemDataObject empty;
    EXPECT_FALSE(read.Deserialize(empty));
    EXPECT_STREQ("K", read.GetBaseType("A"));
}

// The original and its copy do not replay alike. In the original the inner content element is a
// pausing point and leaves no trace in the output; after a round trip it is sent on as an ordinary
// element. That is why the replaying parser has to accept its name too.
TEST(CTemplateParser, TemplatesReadBackWithTheInnerContentAsAPlainElement)
{
    CTemplateParser recorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    // The attributes besides "id" are parameters with defaults: "none" is used for "label" unless
    // the instance gives a value, as it does below with "L".
    ASSERT_TRUE(recorder.Begin(Attributes({{"id", "T"}, {"label", "none"}})));
    recorder.OnElementStart("COLUMN", Attributes({}));
    recorder.OnElementStart("TEXT", Attributes({{"text", "$label$"}}));
    recorder.OnElementEnd("TEXT");
    // Placed between two ordinary elements, so that the output also shows whether the replay
    // carries on with "K" after the pause.
    recorder.OnElementStart("TEMPLATE_INNER_CONTENT", Attributes({}));
    recorder.OnElementEnd("TEMPLATE_INNER_CONTENT");
    recorder.OnElementStart("K", Attributes({}));
    recorder.OnElementEnd("K");
    recorder.OnElementEnd("COLUMN");
    recorder.End();

    Serialization::CMemDataObject stream;
    ASSERT_TRUE(recorder.GetTemplatesMap().Serialize(stream));
    CTemplateParser read("TEMPLATE", "TEMPLATE_INNER_CONTENT", nullptr);
    ASSERT_TRUE(read.GetTemplatesMap().Deserialize(stream));

    const Containers::CNamedAttributes parameters = Attributes({{"label", "L"}});
    const std::string original = Replayed(*recorder.GetTemplatesMap().Find("T"), parameters);
    EXPECT_EQ("COLUMN\n  TEXT text=\"L\"\n  /TEXT\n  K\n  /K\n/COLUMN\n", original);
    IParsedTemplate* copy = read.GetTemplatesMap().Find("T");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(
        "COLUMN\n  TEXT text=\"L\"\n  /TEXT\n  TEMPLATE_INNER_CONTENT\n  /TEMPLATE_INNER_CONTENT\n  K\n  /K\n/COLUMN\n",
        Replayed(*copy, parameters));

    Serialization::CMemDataObject empty;
    EXPECT_FALSE(read.GetTemplatesMap().Deserialize(empty));
    // The failed read must not clear the map, so the template loaded earlier can still be found.
    EXPECT_NE(nullptr, read.GetTemplatesMap().Find("T"));
}
