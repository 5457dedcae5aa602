/*
 * Tests the descriptions of parameters, products and strings: their texts, their change
 * notifications and, for CParamInfo, the lifetime of the value converter. A converter is handed
 * over with a flag that says whether the description owns it; copies own a clone in either case.
 * The lifetime tests count live converters while descriptions are copied, changed and destroyed.
 * The notification tests run tables of steps on one object in sequence. Null texts are kept by
 * parameter and product descriptions, while a string description turns them into empty ones.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/ICommand.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/CProductInfo.h"
#include "datamodel/CStringInfo.h"
#include "tests/support/CountingListener.h"

using namespace Orvex;
using namespace Orvex::DataModel::Objects;

namespace {

using OrvexTest::CCounter;
using OrvexTest::CListening;

// Prints a value through the description's converter. The converter allocates the text with new[],
// so it is copied and released with delete[] here. The description must have a converter, as its
// pointer is used unchecked.
std::string Text(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, &text);
    std::string result = text;
    delete[] text;
    return result;
}

/// A converter that reports how many of its kind are alive.
class CTrackedConverter : public IParamValueToText
{
public:
    // Shared by the tests in this process, so the tests that rely on it set it to 0 first.
    static int alive;
    CTrackedConverter() { ++alive; }
    ~CTrackedConverter() override { --alive; }
    void ValueToText(float, char** out) const override
    {
        *out = new char[8];
        // The seven letters and the terminator fill the eight bytes exactly; a longer text would
        // be cut off.
        std::snprintf(*out, 8, "tracked");
    }
    // Builds the clone with the default constructor, which counts it. The implicit copy
    // constructor would not, and the destructor would then take the count below the truth.
    IParamValueToText* Clone() const override { return new CTrackedConverter; }
};
int CTrackedConverter::alive = 0;

// Compares each field with what MakeGain sets. The text "+3.0" needs the sign and single decimal
// of the custom format, so it also proves that the converter was copied and not replaced by a
// default one, which would print "3.00".
void ExpectGain(const IConstParamInfo& info)
{
    EXPECT_EQ(info.GetType(), 2);
    EXPECT_FLOAT_EQ(info.GetMin(), -60.0f);
    EXPECT_FLOAT_EQ(info.GetMax(), 60.0f);
    EXPECT_FLOAT_EQ(info.GetDefault(), 1.0f);
    EXPECT_STREQ(info.GetName(), "Gain");
    EXPECT_STREQ(info.GetUnit(), "dB");
    EXPECT_STREQ(info.GetComment(), "level");
    EXPECT_EQ(Text(info, 3.0f), "+3.0");
}

// The true flag passes ownership of the new converter to the description, which then has to delete
// it.
CParamInfo MakeGain()
{
    return CParamInfo(2, -60.0f, 60.0f, 1.0f, "Gain", "dB", "level", new CParamValueToText("%+.1f", false, "{value}"),
                      true);
}

} // namespace

TEST(CParamInfo, DefaultDescriptionIsAnEmptyFloatWithItsOwnConverter)
{
    CParamInfo info;
    EXPECT_EQ(info.GetType(), 2);
    EXPECT_EQ(info.GetMin(), 0.0f);
    EXPECT_EQ(info.GetMax(), 0.0f);
    EXPECT_EQ(info.GetDefault(), 0.0f);
    ASSERT_NE(info.GetName(), nullptr);
    EXPECT_STREQ(info.GetName(), "");
    EXPECT_STREQ(info.GetUnit(), "");
    EXPECT_STREQ(info.GetComment(), "");
    // The default converter for type 2 prints two decimals.
    EXPECT_EQ(Text(info, 1.234f), "1.23");
}

TEST(CParamInfo, DefaultConverterFollowsTheType)
{
    // The value 1.6 separates the cases: types 0, 1 and 3 print a whole number, rounded to 2 and
    // not cut to 1, while type 2 and the unknown types 7 and -1 print two decimals.
    const struct
    {
        int type;
        const char* expected;
    } cases[] = {{0, "2"}, {1, "2"}, {2, "1.60"}, {3, "2"}, {7, "1.60"}, {-1, "1.60"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // The type itself is stored as given, even when unknown; only the choice of converter
        // falls back.
        CParamInfo info(c.type, 0.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr, nullptr, false);
        EXPECT_EQ(info.GetType(), c.type);
        EXPECT_EQ(Text(info, 1.6f), c.expected);
    }
}

TEST(CParamInfo, NullTextsStayNullWhileAnObjectInfoReadsThemAsEmpty)
{
    CParamInfo info(2, 0.0f, 1.0f, 0.0f, nullptr, nullptr, nullptr, nullptr, true);
    EXPECT_EQ(info.GetName(), nullptr);
    EXPECT_EQ(info.GetUnit(), nullptr);
    EXPECT_EQ(info.GetComment(), nullptr);
    // A copy must pass null on as null, not read it as a text.
    CParamInfo copy(info);
    EXPECT_EQ(copy.GetName(), nullptr);

    // Building a string description from the same source goes through the object description,
    // where null becomes an empty text.
    CStringInfo string(info);
    EXPECT_STREQ(string.GetName(), "");
    EXPECT_STREQ(string.GetComment(), "");
}

TEST(CParamInfo, NumberSettersNotifyOnlyOnAChangeAndTextSettersAlways)
{
    CParamInfo info = MakeGain();
    CListening listening(info.GetChangedEvent());
    const CParamInfo other(1, 0.0f, 2.0f, 1.0f, "Mode", "", "", new CEnumToText("A;B;C", 0), true);

    // One row is one operation on the shared description, with the notifications it must cause.
    // The second argument is the source for the copying rows.
    struct CStep
    {
        const char* what;
        void (*apply)(CParamInfo&, const CParamInfo&);
        int notifications;
    };
    // Each "same" number row repeats the current value, so it has to run before the row that
    // changes it. Text setters notify without comparing. Passing the object's own name pointer
    // requires the new text to be made before the old one is freed. The copying rows replace many
    // fields but must notify once, even if nothing differs.
    const CStep steps[] = {
        {"same type", [](CParamInfo& i, const CParamInfo&) { i.SetType(2); }, 0},
        {"new type", [](CParamInfo& i, const CParamInfo&) { i.SetType(1); }, 1},
        {"same minimum", [](CParamInfo& i, const CParamInfo&) { i.SetMin(-60.0f); }, 0},
        {"new minimum", [](CParamInfo& i, const CParamInfo&) { i.SetMin(-70.0f); }, 1},
        {"same default", [](CParamInfo& i, const CParamInfo&) { i.SetDefault(1.0f); }, 0},
        {"new default", [](CParamInfo& i, const CParamInfo&) { i.SetDefault(2.0f); }, 1},
        {"same maximum", [](CParamInfo& i, const CParamInfo&) { i.SetMax(60.0f); }, 0},
        {"new maximum", [](CParamInfo& i, const CParamInfo&) { i.SetMax(70.0f); }, 1},
        {"same name", [](CParamInfo& i, const CParamInfo&) { i.SetName("Gain"); }, 1},
        {"own name pointer", [](CParamInfo& i, const CParamInfo&) { i.SetName(i.GetName()); }, 1},
        {"same unit", [](CParamInfo& i, const CParamInfo&) { i.SetUnit("dB"); }, 1},
        {"null comment", [](CParamInfo& i, const CParamInfo&) { i.SetComment(nullptr); }, 1},
        {"converter", [](CParamInfo& i, const CParamInfo&) { i.SetValueToText(new CEnumToText("x", 0), true); }, 1},
        {"copy of an equal description", [](CParamInfo& i, const CParamInfo&) { i.CopyFrom(CParamInfo(i)); }, 1},
        {"copy of another description", [](CParamInfo& i, const CParamInfo& o) { i.CopyFrom(o); }, 1},
        {"assignment", [](CParamInfo& i, const CParamInfo& o) { i = o; }, 1},
        {"assignment from the interface",
         [](CParamInfo& i, const CParamInfo& o) { i = static_cast<const IConstParamInfo&>(o); }, 1},
        {"copy from itself", [](CParamInfo& i, const CParamInfo&) { i.CopyFrom(i); }, 1},
    };
    for (const CStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        listening.Reset();
        step.apply(info, other);
        EXPECT_EQ(listening.Count(), step.notifications);
    }
    EXPECT_STREQ(info.GetName(), "Mode");
    // The copied list starts at 0, so the value 2 selects its third entry. This shows that the
    // converter came along with the last copies.
    EXPECT_EQ(Text(info, 2.0f), "C");
}

TEST(CParamInfo, CopiesTakeEveryFieldAndOwnACloneOfTheConverter)
{
    const CParamInfo gain = MakeGain();
    CParamInfo copy(gain);
    ExpectGain(copy);
    // Two descriptions owning the same converter would both delete it, so the pointers must
    // differ.
    EXPECT_NE(copy.GetValueToText(), gain.GetValueToText());

    // The cast selects the constructor that reads the source through its interface, which must
    // copy just as completely.
    CParamInfo fromInterface(static_cast<const IConstParamInfo&>(gain));
    ExpectGain(fromInterface);
    EXPECT_NE(fromInterface.GetValueToText(), gain.GetValueToText());

    CParamInfo assigned;
    assigned = gain;
    ExpectGain(assigned);
    EXPECT_NE(assigned.GetValueToText(), gain.GetValueToText());
}

TEST(CParamInfo, CopyFromItselfKeepsEveryField)
{
    CParamInfo gain = MakeGain();
    // Source and destination are the same object here, so its texts and converter must not be
    // released before they have been read.
    gain.CopyFrom(gain);
    ExpectGain(gain);
    gain = gain;
    ExpectGain(gain);
}

TEST(CParamInfo, ListenersAreNotCarriedOverToCopies)
{
    CParamInfo gain = MakeGain();
    CListening listening(gain.GetChangedEvent());
    CParamInfo copy(gain);
    copy.SetName("Other");
    // Assignment goes into an existing object, a separate path from copy construction, so it is
    // checked as well.
    CParamInfo assigned;
    assigned = gain;
    assigned.SetName("Other");
    EXPECT_EQ(listening.Count(), 0);
}

TEST(CParamInfo, BorrowedConverterOutlivesTheDescriptionAndCopiesOwnClones)
{
    CTrackedConverter::alive = 0;
    {
        // Lives on the stack, so a description that deleted it would cause undefined behaviour.
        // The false flag below marks it as borrowed.
        CTrackedConverter borrowed;
        {
            CParamInfo info(2, 0.0f, 1.0f, 0.0f, "x", "", "", &borrowed, false);
            EXPECT_EQ(Text(info, 0.0f), "tracked");
            {
                CParamInfo copy(info);
                // One is the borrowed converter and the other the clone owned by the copy,
                // although the source itself owns none.
                EXPECT_EQ(CTrackedConverter::alive, 2);
                EXPECT_EQ(Text(copy, 0.0f), "tracked");
            }
            // The copy has deleted its clone but not the converter it was cloned from.
            EXPECT_EQ(CTrackedConverter::alive, 1);
            // Turns the description from borrowing to owning. The new converter is of another
            // kind, so the count tracks only the borrowed one.
            info.SetValueToText(new CParamValueToText("%.0f", false, "{value}"), true);
            EXPECT_EQ(CTrackedConverter::alive, 1) << "replacing a borrowed converter keeps it";
        }
        EXPECT_EQ(CTrackedConverter::alive, 1);
    }
    EXPECT_EQ(CTrackedConverter::alive, 0);
}

TEST(CParamInfo, OwnedConverterIsDeletedWhenReplacedOrDestroyed)
{
    CTrackedConverter::alive = 0;
    {
        CParamInfo info(2, 0.0f, 1.0f, 0.0f, "x", "", "", new CTrackedConverter, true);
        EXPECT_EQ(CTrackedConverter::alive, 1);
        // Both converters exist for a moment, since the new one is made before the call. The count
        // of 1 afterwards shows that the old one was deleted.
        info.SetValueToText(new CTrackedConverter, true);
        EXPECT_EQ(CTrackedConverter::alive, 1);
    }
    EXPECT_EQ(CTrackedConverter::alive, 0);
}

TEST(CParamInfo, InstallingTheInstalledConverterAgainKeepsItAlive)
{
    CTrackedConverter::alive = 0;
    {
        CParamInfo info(2, 0.0f, 1.0f, 0.0f, "x", "", "", new CTrackedConverter, true);
        // Old and new are the same pointer. Deleting the old converter as in a normal replacement
        // would leave the description with a dangling one.
        info.SetValueToText(info.GetValueToText(), true);
        EXPECT_EQ(CTrackedConverter::alive, 1);
        EXPECT_EQ(Text(info, 0.0f), "tracked");
    }
    EXPECT_EQ(CTrackedConverter::alive, 0) << "still owned, so deleted with the description";
}

TEST(CParamInfo, DescriptionWithoutConverterCopiesIntoADefaultConverter)
{
    CParamInfo source(1, 0.0f, 4.0f, 0.0f, "Steps", "", "", nullptr, true);
    // The constructor turns a null converter into a default one, so a description without any can
    // only be made by removing it afterwards.
    source.SetValueToText(nullptr, false);
    EXPECT_EQ(source.GetValueToText(), nullptr);

    CParamInfo copy(source);
    CParamInfo fromInterface(static_cast<const IConstParamInfo&>(source));
    CParamInfo assigned;
    assigned.CopyFrom(source);
    // The default converter must follow the copied type 1, which prints 2.4 as "2". In the
    // assigned object, which began as type 2, a leftover converter would print "2.40".
    for (const CParamInfo* info : {&copy, &fromInterface, &assigned})
    {
        ASSERT_NE(info->GetValueToText(), nullptr);
        EXPECT_EQ(Text(*info, 2.4f), "2");
    }
}

TEST(CProductInfo, KeepsItsTextsAndNullStaysNull)
{
    CProductInfo product("Ambrel", "2.42", "(c) Orvex", "https://orvex.example");
    EXPECT_STREQ(product.GetName(), "Ambrel");
    EXPECT_STREQ(product.GetVersion(), "2.42");
    EXPECT_STREQ(product.GetCopyright(), "(c) Orvex");
    EXPECT_STREQ(product.GetComment(), "https://orvex.example");

    CProductInfo copy(static_cast<const IConstProductInfo&>(product));
    EXPECT_STREQ(copy.GetName(), "Ambrel");
    // Different addresses show that the copy holds its own text and does not depend on the product
    // it came from.
    EXPECT_NE(copy.GetName(), product.GetName());
    EXPECT_STREQ(copy.GetCopyright(), "(c) Orvex");

    CProductInfo empty(nullptr, "1.0", nullptr, nullptr);
    EXPECT_EQ(empty.GetName(), nullptr);
    EXPECT_EQ(empty.GetCopyright(), nullptr);
    // The copy constructor must also accept null texts and keep them null.
    EXPECT_EQ(CProductInfo(empty).GetComment(), nullptr);
}

TEST(CStringInfo, BuildsFromAnObjectDescriptionWithAnEmptyDefault)
{
    CStringInfo source;
    source.SetName("Label");
    source.SetComment("shown above");
    source.SetDefault("none");

    // The cast selects the constructor for a general object description. It takes name and comment
    // but not the default value, although the source holds "none".
    CStringInfo fromObject(static_cast<const DataModel::IConstObjectInfo&>(source));
    EXPECT_STREQ(fromObject.GetName(), "Label");
    EXPECT_STREQ(fromObject.GetComment(), "shown above");
    EXPECT_STREQ(fromObject.GetDefaultValue(), "");

    // Without the cast the full copy constructor runs, and the default value is kept.
    CStringInfo copy(source);
    EXPECT_STREQ(copy.GetDefaultValue(), "none");
}

TEST(CStringInfo, SettersAlwaysNotifyAndCopiesNotifyOnce)
{
    CStringInfo info;
    EXPECT_STREQ(info.GetName(), "");
    EXPECT_STREQ(info.GetDefaultValue(), "");
    CListening listening(info.GetChangedEvent());
    CStringInfo other;
    other.SetName("Name");
    other.SetComment("Comment");
    other.SetDefault("Default");

    // The rows run in order on one description, and each must notify exactly once, whether or not
    // a text differs.
    struct CStep
    {
        const char* what;
        void (*apply)(CStringInfo&, const CStringInfo&);
        int notifications;
    };
    const CStep steps[] = {
        {"same default", [](CStringInfo& i, const CStringInfo&) { i.SetDefault(""); }, 1},
        {"null default", [](CStringInfo& i, const CStringInfo&) { i.SetDefault(nullptr); }, 1},
        {"same name", [](CStringInfo& i, const CStringInfo&) { i.SetName(""); }, 1},
        {"copy", [](CStringInfo& i, const CStringInfo& o) { i.CopyFrom(o); }, 1},
        {"copy from itself", [](CStringInfo& i, const CStringInfo&) { i.CopyFrom(i); }, 1},
        {"assignment", [](CStringInfo& i, const CStringInfo& o) { i = o; }, 1},
        {"object copy",
         [](CStringInfo& i, const CStringInfo& o) { i.CopyFrom(static_cast<const DataModel::IConstObjectInfo&>(o)); },
         1},
    };
    for (const CStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        listening.Reset();
        step.apply(info, other);
        EXPECT_EQ(listening.Count(), step.notifications);
    }
    EXPECT_STREQ(info.GetName(), "Name");
    EXPECT_STREQ(info.GetComment(), "Comment");
    // The object copy ran last and must leave alone the default taken over by the assignment
    // before it.
    EXPECT_STREQ(info.GetDefaultValue(), "Default");
}
