/*
 * Checks text controls bound to a capture parameter: a viewer turns the parameter's value and
 * description into text, and a control also turns typed text back into a value. Both directions
 * run through the same parameter, so a test writes on one side and reads on the other, counting
 * notifications or journaling their order. The tables build a new parameter and control for each
 * row, so rows share no state. Where viewers live on the stack, their parameters are declared
 * first and so outlive them.
 */
#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamValueToText.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CountingListener.h"
#include "tests/support/EventJournal.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "widgets/controls/CParamTextControl.h"
#include "widgets/controls/CParamTextViewer.h"

using namespace Orvex;
using namespace Orvex::DataModel::Controls;
using Orvex::DataModel::Objects::CCaptureParam;
using Orvex::DataModel::Objects::CParamValueToText;
using OrvexTest::CJournalEntry;
using OrvexTest::CListening;
using OrvexTest::Describe;
using OrvexTest::DescribeGain;

namespace {

/// A parameter that keeps every value written to it, before its own range limits it.
class CRecordingParam : public CCaptureParam
{
public:
    // The raw value is stored before the base class limits it, which shows whether the caller had
    // already limited it. An unlimited 100 would be kept here as 100, even though the parameter
    // itself ends at 60.
    void SetValue(float value) override
    {
        writes.push_back(value);
        CCaptureParam::SetValue(value);
    }
    std::vector<float> writes;
};

} // namespace

TEST(CParamTextViewer, ShowsTheParametersOwnTextAndUnitAndNotifiesOnlyRealChanges)
{
    CCaptureParam gain;
    DescribeGain(gain);
    CParamTextViewer viewer(gain);
    EXPECT_STREQ(viewer.GetValue(), "+0.0 dB");
    CListening changes(viewer.GetValueChangedEvent());

    gain.SetValue(12.5f);
    EXPECT_STREQ(viewer.GetValue(), "+12.5 dB");
    // 12.51 is a new value for the parameter but still prints as 12.5 with one decimal, so the
    // count stays at 1.
    gain.SetValue(12.51f);
    EXPECT_STREQ(viewer.GetValue(), "+12.5 dB");
    EXPECT_EQ(changes.Count(), 1) << "a value that prints the same text notifies nothing";

    gain.GetParamInfo().SetUnit("Hz");
    EXPECT_STREQ(viewer.GetValue(), "+12.5 Hz") << "a change of the description re-renders";
    gain.GetParamInfo().SetValueToText(new CParamValueToText("%.2f", false, "{value}"), true);
    EXPECT_STREQ(viewer.GetValue(), "12.51 Hz");
    // From here the viewer's own converter makes the text: {name} expands to nothing, and 12.51
    // has one decimal again instead of the two just given to the parameter. This is the fourth
    // change of text, after "+12.5 dB", "+12.5 Hz" and "12.51 Hz".
    viewer.GetConverter().SetTextTemplate("{name}: {value}");
    EXPECT_STREQ(viewer.GetValue(), ": 12.5") << "a change of the converter re-renders";
    EXPECT_EQ(changes.Count(), 4);
}

TEST(CParamTextViewer, ChoosesItsNumberFormatOnceFromTheFirstParametersType)
{
    // The value 1.7 tells the formats apart: a whole-number format rounds it to 2, a one-decimal
    // format shows 1.7. The expected text follows typeAtConstruction in each row, whatever
    // typeLater says.
    const struct
    {
        const char* what;
        int typeAtConstruction;
        int typeLater;
        bool connectLater;
        const char* expected;
    } cases[] = {
        {"boolean", 0, 0, false, "2"},
        {"integer", 1, 1, false, "2"},
        {"second two-state kind", 3, 3, false, "2"},
        {"float", 2, 2, false, "1.7"},
        {"float, its type changed to integer", 2, 1, false, "1.7"},
        {"integer, its type changed to float", 1, 2, false, "2"},
        {"float, then connected to an integer", 2, 1, true, "1.7"},
        {"integer, then connected to a float", 1, 2, true, "2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CCaptureParam first;
        Describe(first, {c.typeAtConstruction, 0, 3, 1.7f});
        CCaptureParam second;
        // Described in each row but bound only when connectLater is set; the other rows change the
        // first parameter's type in place.
        Describe(second, {c.typeLater, 0, 3, 1.7f});
        CParamTextViewer viewer(first);
        if (c.connectLater)
            viewer.Connect(second);
        else
            first.GetParamInfo().SetType(c.typeLater);
        // A template set on the viewer replaces the parameter's own text, so the result shows the
        // number format the viewer picked for itself.
        viewer.GetConverter().SetTextTemplate("{value}");
        EXPECT_STREQ(viewer.GetValue(), c.expected);
    }
}

TEST(CParamTextControl, ReadsTheNumberAtTheStartOfATypedTextWithinTheRange)
{
    const struct
    {
        const char* what;
        const char* typed;
        // The value after limiting to -60..60. 1e300 fits a double but not a float, and still has
        // to end at 60.
        float value;
        const char* shown;
        // Two changes are the typed text followed by the parameter's rendering of the resulting
        // value; one change means the two were identical.
        int textChanges;
        // False when no number starts the text: the parameter is then not written at all, not even
        // with its old value.
        bool written;
    } cases[] = {
        {"a number and its unit", "12.5 dB", 12.5f, "+12.5 dB", 2, true},
        {"leading blanks", "  -7", -7.0f, "-7.0 dB", 2, true},
        {"above the range", "100", 60.0f, "+60.0 dB", 2, true},
        {"below the range", "-1e300", -60.0f, "-60.0 dB", 2, true},
        {"beyond the float range", "1e300", 60.0f, "+60.0 dB", 2, true},
        {"not a number gives the maximum", "nan", 60.0f, "+60.0 dB", 2, true},
        {"minus infinity", "-inf", -60.0f, "-60.0 dB", 2, true},
        {"no number: unchanged, the text comes back", "loud", 0.0f, "+0.0 dB", 2, false},
        {"empty: unchanged", "", 0.0f, "+0.0 dB", 2, false},
        {"null: read as empty", nullptr, 0.0f, "+0.0 dB", 2, false},
        {"the text it already shows: one notification", "+0.0 dB", 0.0f, "+0.0 dB", 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CRecordingParam gain;
        DescribeGain(gain);
        CParamTextControl control(gain);
        // Drops whatever the setup wrote, so that only writes caused by the typed text are
        // compared.
        gain.writes.clear();
        std::vector<std::string> texts;
        // Reads the control's text inside each notification, because the typed text is visible
        // only until the parameter's text replaces it.
        struct CRecorder : Core::ICommand
        {
            CParamTextControl* control;
            std::vector<std::string>* texts;
            void Execute() override { texts->push_back(control->GetValue()); }
        } recorder;
        // Both pointers must be set before connecting, since Execute dereferences them.
        recorder.control = &control;
        recorder.texts = &texts;
        control.GetValueChangedEvent().Connect(&recorder);
        control.SetValueFromText(c.typed);
        // The recorder is destroyed before the control, so it is disconnected while both still
        // exist.
        control.GetValueChangedEvent().Disconnect(&recorder);
        EXPECT_EQ(gain.GetValue(), c.value);
        if (c.written)
        {
            EXPECT_EQ(gain.writes, std::vector<float>{c.value}) << "the control limits what it writes";
        }
        else
        {
            EXPECT_EQ(gain.writes.size(), 0u) << "a text without a number writes nothing";
        }
        EXPECT_STREQ(control.GetValue(), c.shown);
        EXPECT_EQ(int(texts.size()), c.textChanges);
        // Selects the rows without a number. A null text is compared as an empty one, since a
        // std::string cannot be made from null.
        if (c.textChanges == 2 && c.value == 0.0f)
        {
            EXPECT_EQ(texts.front(), c.typed ? c.typed : "") << "the typed text is shown first";
        }
    }
}

TEST(CParamTextControl, OpensNoCaptureForATypedTextButBracketsEditsOnRequest)
{
    CCaptureParam gain;
    DescribeGain(gain);
    CParamTextControl control(gain);
    CParamTextViewer tooltip(gain);
    std::vector<std::string> journal;
    CJournalEntry paramBegin(gain.GetBeginCaptureEvent(), journal, "param begin");
    CJournalEntry paramEnd(gain.GetEndCaptureEvent(), journal, "param end");
    CJournalEntry controlBegin(control.GetBeginCaptureEvent(), journal, "control begin");
    CJournalEntry tooltipBegin(tooltip.GetBeginCaptureEvent(), journal, "tooltip begin");
    CJournalEntry tooltipEnd(tooltip.GetEndCaptureEvent(), journal, "tooltip end");

    control.SetValueFromText("3");
    EXPECT_EQ(gain.GetValue(), 3.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_STREQ(tooltip.GetValue(), "+3.0 dB");

    // The text-value interface takes the edit as a string, so SetValue("4") parses the text and
    // reaches the parameter as 4.
    DataModel::TICaptureValue<char const*>& text = control;
    text.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_TRUE(tooltip.IsCaptured()) << "the capture state is the parameter's";
    text.SetValue("4");
    text.EndCapture();
    EXPECT_EQ(gain.GetValue(), 4.0f);
    // Both text controls report the begin before the parameter's own entry does. There is no
    // "control end" because nothing here listens to that event.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"control begin", "tooltip begin", "param begin", "tooltip end", "param end"}));
    EXPECT_FALSE(control.IsCaptured());
}

TEST(CParamTextControl, ReadsTypedNumbersInTheCLocaleWhateverTheProcessLocaleIs)
{
    const std::string locale = OrvexTest::CommaLocale();
    if (locale.empty())
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    CCaptureParam gain;
    DescribeGain(gain);
    CParamTextControl control(gain);

    ASSERT_TRUE(std::setlocale(LC_NUMERIC, locale.c_str()));
    // Proves that the comma locale is in force: strtod stops at the point and yields 12. Without
    // this probe the test could pass under a locale that changes nothing.
    const double probe = std::strtod("12.5", nullptr);
    control.SetValueFromText("12.5 dB");
    // Restored before the checks, so that later tests in this process do not inherit the decimal
    // comma.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(probe, 12.0) << "the locale should stop a number at the point";
    EXPECT_EQ(gain.GetValue(), 12.5f);
    EXPECT_STREQ(control.GetValue(), "+12.5 dB");
}

TEST(CParamTextControl, ConnectMovesTheTextAndTheWritesToTheNewParameter)
{
    CCaptureParam first;
    DescribeGain(first);
    CCaptureParam second;
    // An integer from 0 to 10 standing at 5, so its text and unit differ from the gain's and the
    // move must change the text.
    Describe(second, {1, 0, 10, 5, "steps"});
    second.GetParamInfo().SetValueToText(new CParamValueToText("%.0f", false, "{value}"), true);
    CParamTextControl control(first);
    CListening changes(control.GetValueChangedEvent());

    control.Connect(second);
    EXPECT_STREQ(control.GetValue(), "5 steps");
    EXPECT_EQ(changes.Count(), 1);
    EXPECT_EQ(&control.GetWritableParam(), &second);
    EXPECT_EQ(&control.GetParam(), &second);
    // Touches the old parameter's value and capture state; neither may reach the control any more.
    first.SetValue(9.0f);
    first.BeginCapture();
    EXPECT_EQ(changes.Count(), 1) << "the old parameter is no longer followed";
    EXPECT_FALSE(control.IsCaptured());
    control.SetValueFromText("7");
    EXPECT_EQ(second.GetValue(), 7.0f);
    EXPECT_EQ(first.GetValue(), 9.0f);
}

TEST(CParamTextControl, DestroyedTextViewersLeaveNoListenerOnTheParameter)
{
    // Under AddressSanitizer a listener left behind is a use after free.
    CCaptureParam gain;
    DescribeGain(gain);
    auto control = std::make_unique<CParamTextControl>(gain);
    auto viewer = std::make_unique<CParamTextViewer>(gain);
    CCaptureParam other;
    DescribeGain(other);
    // Moving away and back makes and drops a connection on both parameters, so a missed disconnect
    // on either would show below.
    viewer->Connect(other);
    viewer->Connect(gain);
    control.reset();
    viewer.reset();
    // Raises value, capture and description events on a parameter whose viewers are gone, then a
    // description event on the one that was bound only for a while.
    gain.SetValue(1.0f);
    gain.BeginCapture();
    gain.EndCapture();
    gain.GetParamInfo().SetUnit("Hz");
    other.GetParamInfo().SetUnit("Hz");
}
