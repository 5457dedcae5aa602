/*
 * Exercises the wrappers that present a getter and setter pair of some object as a float capture
 * object, or a getter alone as a read-only one. Two local targets give the contrast: one has plain
 * properties and counts its writes, the other has events of its own, and a helper chooses which
 * gesture members and events the wrapper is given. When the wrapper gets an event, announcements
 * travel from the target through the wrapper to its listeners; when it gets null, the wrapper
 * announces by itself. Targets are declared before their wrappers, so that a wrapper can still
 * reach its target's events when it is destroyed.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CaptureTestSupport.h"
#include "core/CEventProvider.h"
#include "core/CMTEventProvider.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CStringInfo.h"
#include "datamodel/TCaptureValueWrapper.h"
#include "datamodel/TConstCaptureValueWrapper.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;

namespace {

// The values leave a gap, so a written 3.7 that reads back as 3 shows the number passing through
// as a number and not as a 0 or 1 flag.
enum class EShape
{
    Flat = 0,
    Round = 3
};

/// An object that knows nothing of capture objects: plain properties, no events, and a
/// count of setter calls.
struct CPlainTarget
{
    bool flag = false;
    int number = 0;
    double precise = 0.0;
    EShape shape = EShape::Flat;
    // Raised by each setter call even when the value stays the same, so a test can tell a repeated
    // write from a skipped one.
    int writes = 0;

    bool GetFlag() const { return flag; }
    void SetFlag(bool value) { flag = value, ++writes; }
    int GetNumber() const { return number; }
    void SetNumber(int value) { number = value, ++writes; }
    // Not const, unlike the other getters, so wrapping this property needs a wrapper that accepts
    // a non-const getter.
    double GetPrecise() { return precise; }
    void SetPrecise(double value) { precise = value, ++writes; }
    EShape GetShape() const { return shape; }
    // Takes an int while the getter returns the enum, which is why the wrapper has separate type
    // arguments for reading and writing.
    void SetShape(int value) { shape = EShape(value), ++writes; }
};

/// A property with an event notified on real changes only, and gestures of its own that it
/// announces every time they are asked for.
struct CEventfulTarget
{
    float value = 0.0f;
    Core::CEventProvider changed, began, ended;
    int beginCalls = 0, endCalls = 0;

    float Get() const { return value; }
    // Returns silently on an equal value, so a repeated write raises no event. NaN compares
    // unequal to itself and would notify on each write.
    void Set(float v)
    {
        if (v == value)
            return;
        // Stored before the notification, so a listener that reads the property back sees the new
        // value.
        value = v;
        changed.Notify();
    }
    // Does not look at whether a gesture is already open: two calls notify twice.
    void Begin() { ++beginCalls, began.Notify(); }
    void End() { ++endCalls, ended.Notify(); }
};

using TFlagWrapper = TCaptureValueWrapper<CPlainTarget, IConstParamInfo, CParamInfo, bool, bool, Core::CEventProvider>;
using TNumberWrapper = TCaptureValueWrapper<CPlainTarget, IConstParamInfo, CParamInfo, int, int, Core::CEventProvider>;
using TPreciseWrapper =
    TCaptureValueWrapper<CPlainTarget, IConstParamInfo, CParamInfo, double, double, Core::CEventProvider>;
using TShapeWrapper =
    TCaptureValueWrapper<CPlainTarget, IConstParamInfo, CParamInfo, EShape, int, Core::CEventProvider>;
using TEventfulWrapper =
    TCaptureValueWrapper<CEventfulTarget, IConstParamInfo, CParamInfo, float, float, Core::CEventProvider>;

// Passes null for both gesture members and all three events, so the wrapper has only the getter
// and setter to work with. It is given the target's address, so the target must outlive it.
TFlagWrapper MakeFlagWrapper(CPlainTarget& target)
{
    return TFlagWrapper(&target, &CPlainTarget::GetFlag, &CPlainTarget::SetFlag, nullptr, nullptr, nullptr, nullptr,
                        nullptr);
}

// The value event is connected in each case; the two switches add the gesture members and the
// gesture events independently. The caller owns the returned object and must delete it.
TEventfulWrapper* NewEventfulWrapper(CEventfulTarget& target, bool captureMembers, bool captureEvents)
{
    void (CEventfulTarget::*begin)() = nullptr;
    void (CEventfulTarget::*end)() = nullptr;
    // With the switch off both members stay null, which tells the wrapper that the target has no
    // gesture calls to forward.
    if (captureMembers)
        begin = &CEventfulTarget::Begin, end = &CEventfulTarget::End;
    Core::CEventProvider* began = captureEvents ? &target.began : nullptr;
    Core::CEventProvider* ended = captureEvents ? &target.ended : nullptr;
    return new TEventfulWrapper(&target, &CEventfulTarget::Get, &CEventfulTarget::Set, begin, end, &target.changed,
                                began, ended);
}

} // namespace

// Each row writes a float and reads it back through the same interface, so one row covers both
// directions. For a bool, 0.5 and -1 both become true and read back as 1, while NaN becomes false.
// For an int the fraction is dropped towards zero, so -2.9 gives -2 and not -3.
TEST(TCaptureValueWrapper, ConvertsBetweenThePropertyAndTheFloatAsTheTableSays)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        // Chooses the wrapper for the row; a name other than bool, int or enum ends up at the
        // double one.
        const char* property;
        float written;
        float readBack;
    };
    // A plain cast of NaN or of an out-of-range float to int is undefined in C++, so the int rows
    // demand fixed results: NaN gives 0 and 1e20 stops at the int limit. That limit, 2147483647,
    // has no exact float and reads back as 2147483648.
    const Row rows[] = {
        {"bool", 0.5f, 1.0f},
        {"bool", -1.0f, 1.0f},
        {"bool", 0.0f, 0.0f},
        {"bool", -0.0f, 0.0f},
        {"bool", nan, 0.0f},
        {"int", 2.9f, 2.0f},
        {"int", -2.9f, -2.0f},
        {"int", 5.0f, 5.0f},
        {"int", nan, 0.0f},
        {"int", 1e20f, 2147483648.0f},
        {"int", -1e20f, -2147483648.0f},
        {"enum", 3.7f, 3.0f},
        {"double", 0.1f, 0.1f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.property) + " written " + std::to_string(row.written));
        // A fresh target for each row keeps the write count at exactly one after the single
        // SetValue.
        CPlainTarget target;
        TFlagWrapper flag(&target, &CPlainTarget::GetFlag, &CPlainTarget::SetFlag, nullptr, nullptr, nullptr, nullptr,
                          nullptr);
        TNumberWrapper number(&target, &CPlainTarget::GetNumber, &CPlainTarget::SetNumber, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
        TShapeWrapper shape(&target, &CPlainTarget::GetShape, &CPlainTarget::SetShape, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
        TPreciseWrapper precise(&target, &CPlainTarget::GetPrecise, &CPlainTarget::SetPrecise, nullptr, nullptr,
                                nullptr, nullptr, nullptr);
        // One branch is cast to the shared interface; the conditional operator then converts the
        // other wrappers to that same reference type, since they have no common type otherwise.
        TICaptureObject<float, IConstParamInfo>& wrapper =
            row.property == std::string("bool")   ? flag
            : row.property == std::string("int")  ? number
            : row.property == std::string("enum") ? static_cast<TICaptureObject<float, IConstParamInfo>&>(shape)
                                                  : precise;
        wrapper.SetValue(row.written);
        EXPECT_EQ(1, target.writes);
        EXPECT_EQ(row.readBack, wrapper.GetValue());
    }
    CPlainTarget target;
    // The double 0.1 and the float 0.1f are different numbers. Reading narrows to the nearest
    // float, which is 0.1f; writing widens that float again, so the target ends up with
    // double(0.1f) and has lost the original digits.
    target.precise = 0.1;
    TPreciseWrapper precise(&target, &CPlainTarget::GetPrecise, &CPlainTarget::SetPrecise, nullptr, nullptr, nullptr,
                            nullptr, nullptr);
    EXPECT_EQ(0.1f, precise.GetValue());
    precise.SetValue(0.1f);
    EXPECT_EQ(double(0.1f), target.precise);
}

TEST(TCaptureValueWrapper, NeverClampsToItsOwnRange)
{
    CPlainTarget target;
    TNumberWrapper number(&target, &CPlainTarget::GetNumber, &CPlainTarget::SetNumber, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
    // The range 0 to 1 goes into the description only. The 5 written next still reaches the target
    // whole, so any limiting is up to the target's setter.
    number.GetMutableInfo().CopyFrom(CParamInfo(1, 0.0f, 1.0f, 0.0f, "Count", "", "", nullptr, true));
    number.SetValue(5.0f);
    EXPECT_EQ(5, target.number);
    EXPECT_EQ(5.0f, number.GetValue());
}

// With no event to follow, the wrapper announces each write without comparing values: writing 1,
// 1, 0 gives three notifications although the second changes nothing.
TEST(TCaptureValueWrapper, WithoutTargetEventsNotifiesOncePerWriteChangedOrNot)
{
    CPlainTarget target;
    TFlagWrapper wrapper = MakeFlagWrapper(target);
    CListening changed(wrapper.GetValueChangedEvent());
    wrapper.SetValue(1.0f);
    wrapper.SetValue(1.0f);
    wrapper.SetValue(0.0f);
    EXPECT_EQ(3, changed.Count());
    EXPECT_EQ(3, target.writes);
}

// Once the target's event is connected the wrapper adds no announcement of its own; otherwise the
// first write would be counted twice.
TEST(TCaptureValueWrapper, FollowingTheTargetsEventNotifiesOnlyWhatTheTargetAnnounces)
{
    CEventfulTarget target;
    std::unique_ptr<TEventfulWrapper> wrapper(NewEventfulWrapper(target, false, false));
    CListening changed(wrapper->GetValueChangedEvent());
    wrapper->SetValue(0.25f);
    EXPECT_EQ(1, changed.Count());
    wrapper->SetValue(0.25f);
    EXPECT_EQ(1, changed.Count()) << "the target stored an unchanged value silently";
    target.Set(0.75f);
    EXPECT_EQ(2, changed.Count()) << "a change made by other code is announced too";
    EXPECT_EQ(0.75f, wrapper->GetValue());
}

// The gesture members are passed but their events are not, so the wrapper keeps the gesture state
// itself. An end without a begin is silent, and two begins are announced once and closed by a
// single end.
TEST(TCaptureValueWrapper, KeepsItsOwnGestureWhenTheTargetAnnouncesNone)
{
    CEventfulTarget target;
    std::unique_ptr<TEventfulWrapper> wrapper(NewEventfulWrapper(target, true, false));
    CListening began(wrapper->GetBeginCaptureEvent());
    CListening ended(wrapper->GetEndCaptureEvent());
    wrapper->EndCapture();
    EXPECT_EQ(0, ended.Count());
    wrapper->BeginCapture();
    wrapper->BeginCapture();
    EXPECT_EQ(1, began.Count());
    EXPECT_TRUE(wrapper->IsCaptured());
    EXPECT_EQ(2, target.beginCalls) << "the target's own member is called on every begin";
    wrapper->EndCapture();
    EXPECT_EQ(1, ended.Count());
    EXPECT_FALSE(wrapper->IsCaptured());
}

// With the gesture events connected, the wrapper passes on each announcement and does not filter
// repeats, so two begins give two journal entries.
TEST(TCaptureValueWrapper, MirrorsEveryGestureTheTargetAnnounces)
{
    CEventfulTarget target;
    std::unique_ptr<TEventfulWrapper> wrapper(NewEventfulWrapper(target, true, true));
    std::vector<std::string> journal;
    CJournalEntry began(wrapper->GetBeginCaptureEvent(), journal, "begin");
    CJournalEntry ended(wrapper->GetEndCaptureEvent(), journal, "end");
    wrapper->BeginCapture();
    wrapper->BeginCapture();
    EXPECT_TRUE(wrapper->IsCaptured());
    // Called on the target and not on the wrapper: the captured state follows the event. One end
    // undoes two begins, so the state is on or off and not a nesting depth.
    target.End();
    EXPECT_FALSE(wrapper->IsCaptured());
    EXPECT_EQ((std::vector<std::string>{"begin", "begin", "end"}), journal);
}

TEST(TCaptureValueWrapper, OverAParameterWithItsCaptureMembersFollowsTheParametersGesture)
{
    CCaptureParam param;
    // The limit is set on the parameter's description and not on the wrapper's, so a written 5
    // that reads back as 1 shows which side applied it.
    param.GetParamInfo().SetMax(1.0f);
    using TParamWrapper =
        TCaptureValueWrapper<CCaptureParam, IConstParamInfo, CParamInfo, float, float, Core::CEventProvider>;
    TParamWrapper wrapper(&param, &CCaptureParam::GetValue, &CCaptureParam::SetValue, &CCaptureParam::BeginCapture,
                          &CCaptureParam::EndCapture, &param.GetValueChangedEvent(), &param.GetBeginCaptureEvent(),
                          &param.GetEndCaptureEvent());
    CListening changed(wrapper.GetValueChangedEvent());
    CListening began(wrapper.GetBeginCaptureEvent());
    wrapper.BeginCapture();
    wrapper.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    // The wrapper relays what it hears, so a single begin for two calls means the parameter itself
    // leaves out the repeat.
    EXPECT_EQ(1, began.Count());
    wrapper.SetValue(5.0f);
    EXPECT_EQ(1.0f, wrapper.GetValue()) << "the parameter clamps, the wrapper does not";
    EXPECT_EQ(1, changed.Count());
    wrapper.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_FALSE(wrapper.IsCaptured());
}

TEST(TCaptureValueWrapper, StartsAsAnEmptyFloatDescription)
{
    CPlainTarget target;
    TFlagWrapper wrapper = MakeFlagWrapper(target);
    // Both accessors must return the same object, so that readers of either interface see one
    // description.
    EXPECT_EQ(&wrapper.GetInfo(), &wrapper.GetObjectInfo());
    EXPECT_EQ(2, wrapper.GetInfo().GetType());
    EXPECT_EQ(0.0f, wrapper.GetInfo().GetMin());
    EXPECT_EQ(0.0f, wrapper.GetInfo().GetMax());
    EXPECT_EQ(0.0f, wrapper.GetInfo().GetDefault());
    // The name is an empty string and the text converter is present, so neither is null before a
    // real description is filled in.
    EXPECT_STREQ("", wrapper.GetInfo().GetName());
    EXPECT_NE(nullptr, wrapper.GetInfo().GetValueToText());
}

// After Disconnect the wrapper lives on by itself: it reads the default from its description,
// drops written values but still announces them, and tracks gestures without calling the target.
TEST(TCaptureValueWrapper, DisconnectedReadsItsDefaultAndWritesNowhere)
{
    CEventfulTarget target;
    target.value = 0.5f;
    std::unique_ptr<TEventfulWrapper> wrapper(NewEventfulWrapper(target, true, true));
    wrapper->GetMutableInfo().SetMax(1.0f);
    wrapper->GetMutableInfo().SetDefault(0.125f);
    // Leaves a gesture open, so that the later check shows Disconnect ending it. The listeners are
    // attached afterwards and do not count this begin.
    wrapper->BeginCapture();
    CListening changed(wrapper->GetValueChangedEvent());
    CListening began(wrapper->GetBeginCaptureEvent());
    wrapper->Disconnect();
    // Disconnecting twice must have the same result as doing it once.
    wrapper->Disconnect();
    EXPECT_FALSE(wrapper->IsCaptured());
    EXPECT_EQ(0.125f, wrapper->GetValue()) << "also while the target still exists";
    target.Set(0.75f);
    target.Begin();
    EXPECT_EQ(0, changed.Count());
    EXPECT_EQ(0, began.Count());
    // Taken after the direct call to Begin, so only a call coming from the wrapper could change
    // the number.
    const int beginCalls = target.beginCalls;
    wrapper->SetValue(0.25f);
    wrapper->SetValue(0.25f);
    EXPECT_EQ(0.75f, target.value);
    EXPECT_EQ(2, changed.Count());
    wrapper->BeginCapture();
    EXPECT_EQ(beginCalls, target.beginCalls);
    EXPECT_EQ(1, began.Count());
    EXPECT_TRUE(wrapper->IsCaptured());
}

// All three events of the target are connected, and the destructor has to detach from each. The
// value starts at 0, so setting 1 is a real change and does raise the value event; Begin and End
// raise the other two.
TEST(TCaptureValueWrapper, DestroyedLeavesNoListenerOnTheTarget)
{
    CEventfulTarget target;
    delete NewEventfulWrapper(target, true, true);
    // Fails only under AddressSanitizer (label sanitizer): the freed wrapper's commands would be
    // reached here.
    target.Set(1.0f);
    target.Begin();
    target.End();
}

// Only the event provider type differs from the earlier tests; two equal writes must still lead to
// one notification.
TEST(TCaptureValueWrapper, OverLockedEventsBehavesTheSame)
{
    struct CLockedTarget
    {
        bool on = false;
        System::CMTEventProvider changed;
        bool IsOn() const { return on; }
        void SetOn(bool value)
        {
            if (value != on)
                on = value, changed.Notify();
        }
    } target;
    TCaptureValueWrapper<CLockedTarget, IConstParamInfo, CParamInfo, bool, bool, System::CMTEventProvider> wrapper(
        &target, &CLockedTarget::IsOn, &CLockedTarget::SetOn, nullptr, nullptr, &target.changed, nullptr, nullptr);
    CListening changed(wrapper.GetValueChangedEvent());
    wrapper.SetValue(1.0f);
    wrapper.SetValue(1.0f);
    EXPECT_EQ(1, changed.Count());
    EXPECT_EQ(1.0f, wrapper.GetValue());
}

// The read-only wrapper is tested with text in place of a number: the getter's pointer is passed
// through until Disconnect, after which the description's default takes its place.
TEST(TConstCaptureValueWrapper, PublishesATextAndItsDefaultOnceDisconnected)
{
    struct CLabel
    {
        std::string text = "left";
        // The pointer belongs to text and is valid only while text is unchanged and the label
        // exists.
        const char* GetText() const { return text.c_str(); }
    } label;
    TConstCaptureValueWrapper<CLabel, IConstStringInfo, CStringInfo, char const*, Core::CEventProvider> wrapper(
        &label, &CLabel::GetText, nullptr, nullptr, nullptr);
    wrapper.GetMutableInfo().SetDefault("none");
    TIConstCaptureObject<char const*, IConstStringInfo>& object = wrapper;
    EXPECT_STREQ("left", object.GetValue());
    wrapper.Disconnect();
    EXPECT_STREQ("none", object.GetValue());
}
