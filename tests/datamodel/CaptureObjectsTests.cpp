/*
 * Tests the capture objects: a float parameter limited to its range, a writable string and a
 * constant string, together with the interfaces they are reached through. The parameter clamps a
 * written value first and then compares it, so a write always raises the set event but the changed
 * event only if the stored value moves. The string compares texts before storing. Begin and end of
 * a capture gesture do not nest, which one typed test checks for both writable classes.
 */
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CConstCaptureString.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "datamodel/TICaptureObjectWrapper.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CListening;

namespace {

using TParam = TICaptureObject<float, IConstParamInfo>;
using TString = TICaptureObject<char const*, IConstStringInfo>;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

/// An object that is both a writable parameter and a wrapper, to show that the virtual
/// bases leave one copy of each interface.
class CBothKinds : public virtual TICaptureObjectWrapper<float, IConstParamInfo>, public CCaptureParam
{
public:
    // Counts the calls, so the test can see that a call through the wrapper interface arrives
    // here.
    void Disconnect() override { ++disconnects; }
    int disconnects = 0;
};

} // namespace

TEST(CaptureObjectInterfaces, OneObjectIsReachedThroughEveryInterfaceWithoutAmbiguity)
{
    CBothKinds object;
    object.GetParamInfo().SetMax(10.0f);
    // These conversions compile only while each interface occurs once in the object. A base
    // inherited without virtual would occur twice and make them ambiguous.
    TIConstCaptureObjectWrapper<float, IConstParamInfo>& wrapper = object;
    TParam& writable = object;
    Core::TIConstValue<float>& value = object;
    Core::IConstCapture& capture = object;

    writable.SetValue(4.0f);
    EXPECT_EQ(4.0f, value.GetValue());
    EXPECT_EQ(&wrapper.GetInfo(), &writable.GetInfo());
    // The two references may have different static types, so the addresses are compared as untyped
    // pointers, after converting both to the object description.
    EXPECT_EQ(static_cast<const void*>(&wrapper.GetObjectInfo()),
              static_cast<const void*>(&static_cast<const IConstObjectInfo&>(writable.GetInfo())));
    EXPECT_EQ(&value.GetValueChangedEvent(), &wrapper.GetValueChangedEvent());
    EXPECT_EQ(&capture.GetBeginCaptureEvent(), &writable.GetBeginCaptureEvent());
    wrapper.Disconnect();
    EXPECT_EQ(1, object.disconnects);
}

// The read-only wrapper exists for the four value kinds; each is a capture object with one
// description type.
template <class T, class Info>
constexpr bool IsConstWrapperOf()
{
    using W = TIConstCaptureObjectWrapper<T, Info>;
    // Evaluated at compile time. The wrapper must remain an interface that cannot be instantiated,
    // and must offer the capture object, the plain value and the disconnect together.
    return std::is_abstract_v<W> && std::is_base_of_v<TIConstCaptureObject<T, Info>, W> &&
           std::is_base_of_v<Core::TIConstValue<T>, W> && std::is_base_of_v<Core::IDisconnect, W>;
}
static_assert(IsConstWrapperOf<float, IConstParamInfo>());
static_assert(IsConstWrapperOf<char const*, IConstStringInfo>());
static_assert(IsConstWrapperOf<Math::IFunction const&, IConstCurveInfo>());
static_assert(IsConstWrapperOf<Math::IBinaryFunction const&, IConstSurfaceInfo>());
// The writable wrapper must also be a writable capture object, so it can be passed wherever one is
// expected.
static_assert(
    std::is_base_of_v<TICaptureObject<float, IConstParamInfo>, TICaptureObjectWrapper<float, IConstParamInfo>>);

TEST(CCaptureParam, ClampsEveryWriteToTheRangeAndNotifiesOnlyRealChanges)
{
    // A row gives the range, the value held before the write, the value written, the result and
    // the number of changed events.
    struct Row
    {
        float min, max, start, written, stored;
        int changes;
    };
    // NaN ends at the maximum, so 0.5 becomes 1 and counts as a change. Writing 2 while holding 1
    // is clamped to 1 and therefore changes nothing. With the range 5 to 2, a write of 3 gives 2.
    const Row rows[] = {
        {0.0f, 1.0f, 0.5f, 0.25f, 0.25f, 1},
        {0.0f, 1.0f, 0.5f, 2.0f, 1.0f, 1},
        {0.0f, 1.0f, 0.5f, -3.0f, 0.0f, 1},
        {0.0f, 1.0f, 0.5f, kNaN, 1.0f, 1},
        {0.0f, 1.0f, 1.0f, 2.0f, 1.0f, 0},
        {0.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0},
        // A minimum above the maximum gives the maximum.
        {5.0f, 2.0f, 2.0f, 3.0f, 2.0f, 0},
        {-1.0f, 1.0f, 0.0f, -std::numeric_limits<float>::infinity(), -1.0f, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(::testing::Message() << "[" << row.min << ", " << row.max << "] write " << row.written);
        CCaptureParam param;
        // The wide range lets each start value be stored unclamped. Narrowing it afterwards does
        // not touch the value, so the write under test begins exactly at the row's start.
        param.GetParamInfo().SetMin(-100.0f);
        param.GetParamInfo().SetMax(100.0f);
        param.SetValue(row.start);
        param.GetParamInfo().SetMin(row.min);
        param.GetParamInfo().SetMax(row.max);
        // Connected only now, so the preparing write is not counted.
        CListening changed(param.GetValueChangedEvent());
        CListening set(param.GetValueSetEvent());
        param.SetValue(row.written);
        EXPECT_EQ(row.stored, param.GetValue());
        EXPECT_EQ(row.changes, changed.Count());
        // The set event reports the write itself, even when the stored value stays the same.
        EXPECT_EQ(1, set.Count());
    }
}

TEST(CCaptureParam, AFreshObjectHoldsZeroAndKeepsItsValueWhenTheRangeChanges)
{
    CCaptureParam param;
    EXPECT_EQ(2, param.GetInfo().GetType());
    CListening set(param.GetValueSetEvent());
    CListening changed(param.GetValueChangedEvent());
    // The range of a fresh parameter is 0 to 0, so both writes are clamped to 0: two set events,
    // but no change.
    param.SetValue(7.0f);
    param.SetValue(-7.0f);
    EXPECT_EQ(0.0f, param.GetValue());
    EXPECT_EQ(0, changed.Count());
    EXPECT_EQ(2, set.Count());

    param.GetParamInfo().SetMax(10.0f);
    param.SetValue(8.0f);
    // Lowering the maximum leaves the stored 8 outside the range until the next write.
    param.GetParamInfo().SetMax(1.0f);
    EXPECT_EQ(8.0f, param.GetValue());
    // Writing the value already held must not be skipped before clamping, since it now has to
    // become 1.
    param.SetValue(8.0f);
    EXPECT_EQ(1.0f, param.GetValue());
}

TEST(CCaptureParam, ListenersReadTheNewValueAndAreNotReenteredByTheirOwnWrites)
{
    CCaptureParam param;
    param.GetParamInfo().SetMax(10.0f);
    // Writes to the parameter from inside its own changed event. The write of 2 runs this once;
    // the nested write stores 3 but must not call it again, or the two would go on until the
    // maximum.
    struct CWriter : Core::ICommand
    {
        CCaptureParam* param = nullptr;
        std::vector<float> seen;
        void Execute() override
        {
            seen.push_back(param->GetValue());
            param->SetValue(param->GetValue() + 1.0f);
        }
    } writer;
    writer.param = &param;
    param.GetValueChangedEvent().Connect(&writer);
    param.SetValue(2.0f);
    // The writer is destroyed before the parameter, so its pointer must be taken out of the event
    // first.
    param.GetValueChangedEvent().Disconnect(&writer);
    ASSERT_EQ(1u, writer.seen.size());
    EXPECT_EQ(2.0f, writer.seen[0]);
    EXPECT_EQ(3.0f, param.GetValue());
}

// The gesture of every writable capture class: no nesting, one begin and one end.
template <class T>
class WritableCaptureGesture : public ::testing::Test
{
};
using WritableCaptureClasses = ::testing::Types<CCaptureParam, CCaptureString>;
// Runs the gesture test once for the parameter and once for the string, so both must follow the
// same rules.
TYPED_TEST_SUITE(WritableCaptureGesture, WritableCaptureClasses);

TYPED_TEST(WritableCaptureGesture, NestedBeginsGiveOneBeginAndTheFirstEndClosesTheGesture)
{
    TypeParam object;
    Core::ICapture& capture = object;
    CListening begins(capture.GetBeginCaptureEvent());
    CListening ends(capture.GetEndCaptureEvent());

    // An end without a begin is ignored and raises no event.
    capture.EndCapture();
    EXPECT_EQ(0, ends.Count());
    EXPECT_FALSE(capture.IsCaptured());

    capture.BeginCapture();
    capture.BeginCapture();
    EXPECT_EQ(1, begins.Count());
    EXPECT_TRUE(capture.IsCaptured());
    capture.EndCapture();
    // The first end has already closed the gesture in spite of two begins, so this one must do
    // nothing.
    capture.EndCapture();
    EXPECT_EQ(1, ends.Count());
    EXPECT_FALSE(capture.IsCaptured());
}

TEST(CCaptureString, StoresAndNotifiesOnlyWhenTheTextDiffers)
{
    // Overrides the storing step to count it, then passes the text on. This tells a text that was
    // really stored from one that was only compared.
    struct CCountingString : CCaptureString
    {
        int stores = 0;
        void StoreText(char const* value) override
        {
            ++stores;
            CCaptureString::StoreText(value);
        }
    } string;
    TString& writable = string;
    EXPECT_STREQ("", writable.GetValue());
    CListening changed(writable.GetValueChangedEvent());

    // Null is read as an empty text, which a fresh string already holds, so neither write is a
    // change.
    writable.SetValue(nullptr);
    writable.SetValue("");
    EXPECT_EQ(0, changed.Count());

    writable.SetValue("abc");
    EXPECT_EQ(1, string.stores);
    EXPECT_EQ(1, changed.Count());
    writable.SetValue("abc");
    // The object's own pointer carries an equal text, so nothing is stored or notified.
    writable.SetValue(writable.GetValue());
    EXPECT_EQ(1, changed.Count());

    // A tail of its own text is a different text that lives in the buffer being replaced.
    writable.SetValue(writable.GetValue() + 1);
    EXPECT_STREQ("bc", writable.GetValue());
    writable.SetValue(nullptr);
    EXPECT_STREQ("", writable.GetValue());
    // The three changes are "abc", its tail "bc" and the null that empties the text; stores and
    // notifications must agree.
    EXPECT_EQ(3, changed.Count());
    EXPECT_EQ(3, string.stores);
}

TEST(CCaptureString, AListenerReadsTheNewText)
{
    CCaptureString string;
    struct CReader : Core::ICommand
    {
        CCaptureString* string = nullptr;
        std::string seen;
        // Runs inside the changed event, so it sees "new" only if the text is stored before the
        // event is raised.
        void Execute() override { seen = string->GetValue(); }
    } reader;
    reader.string = &string;
    string.GetValueChangedEvent().Connect(&reader);
    string.SetValue("new");
    // The reader goes out of scope before the string, so it must leave the event first.
    string.GetValueChangedEvent().Disconnect(&reader);
    EXPECT_EQ("new", reader.seen);
}

TEST(CConstCaptureString, HoldsItsInitialTextWithAnEmptyDescription)
{
    CConstCaptureString fixed("quoted");
    // A null initial text is read as an empty one, as in the writable string.
    CConstCaptureString empty(nullptr);
    EXPECT_STREQ("quoted", fixed.GetValue());
    EXPECT_STREQ("", empty.GetValue());
    EXPECT_FALSE(fixed.IsCaptured());
    // Both getters must give the same description object, not two equal ones.
    EXPECT_EQ(&fixed.GetInfo(), &fixed.GetStringInfo());
    EXPECT_STREQ("", fixed.GetInfo().GetDefaultValue());
}
