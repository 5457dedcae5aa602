#include "SkinEngine/ISkinModel.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamInfo.h"
#include "tests/skin_ui/SkinUITestSupport.h"
#include "tests/support/WorkCost.h"
#include "widgets/gui/CGUIImageParamKnob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Orvex::SkinEngine {
namespace {

/// Forwards to another event and counts the listeners connected and disconnected through it.
class CCountingEvent : public Core::IEventProvider
{
public:
    explicit CCountingEvent(Core::IEventProvider& inner) : m_inner(inner) {}

    void Connect(Core::ICommand* listener) override
    {
        ++connects;
        m_inner.Connect(listener);
    }
    void ConnectRef(Core::ICommand& listener) override { Connect(&listener); }
    void DisconnectAndDelete(Core::ICommand*& listener, bool deleteListener) override
    {
        ++disconnects;
        m_inner.DisconnectAndDelete(listener, deleteListener);
    }
    void Disconnect(Core::ICommand* listener) override
    {
        ++disconnects;
        m_inner.Disconnect(listener);
    }

    int connects = 0;
    int disconnects = 0;

private:
    Core::IEventProvider& m_inner;
};

/// A description whose change event counts its listeners.
class CCountedInfo : public DataModel::Objects::CParamInfo
{
public:
    CCountedInfo() : CParamInfo(2, 0.0f, 10.0f, 5.0f, "counted", "", nullptr, nullptr, false) {}
    Core::IEventProvider& GetChangedEvent() const override { return changed; }

    mutable CCountingEvent changed{CParamInfo::GetChangedEvent()};
};

/// A parameter whose value and capture events and description count their listeners.
class CCountedParam : public DataModel::Objects::CCaptureParam
{
public:
    DataModel::IConstObjectInfo const& GetObjectInfo() const override { return info; }
    DataModel::Objects::IConstParamInfo const& GetInfo() const override { return info; }
    Core::IEventProvider& GetValueChangedEvent() override { return value; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return begin; }
    Core::IEventProvider& GetEndCaptureEvent() override { return end; }

    CCountedInfo info;
    CCountingEvent value{CCaptureParam::GetValueChangedEvent()};
    CCountingEvent begin{CCaptureParam::GetBeginCaptureEvent()};
    CCountingEvent end{CCaptureParam::GetEndCaptureEvent()};
};

/// A skin of sibling knobs in a root cell: knobs on "counted" (a counted parameter that the
/// first PROBE adds to the model) and knobs without an id, then a PROBE that runs before the
/// link phase.
class CKnobsSkin : public SkinUITest::CProbeSkin
{
public:
    CKnobsSkin()
    {
        factory.GetElementsHandler().AddExtraElement(SkinUITest::RootElement());
        folder.WritePicture("knob.png", 20, 60);
        probe = [this](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const&) {
            if (counted == nullptr)
            {
                counted = new CCountedParam;
                return handler.GetSkinUI().GetModel().AddParam("counted", counted, 3, true);
            }
            fallbackListenersBeforeLink = KnobsListeningToTheFallback();
            return true;
        };
    }
    bool Parse(int counted, int unnamed)
    {
        std::string knobs;
        for (int i = 0; i < counted; ++i)
            knobs += "<IMAGE_PARAM_KNOB param_id=\"counted\" image=\"knob.png\" images_count=\"3\"/>";
        for (int i = 0; i < unnamed; ++i)
            knobs += "<IMAGE_PARAM_KNOB image=\"knob.png\" images_count=\"3\"/>";
        return CProbeSkin::Parse("<PROBE/><ROOT>" + knobs + "</ROOT><PROBE/>");
    }
    /// The knobs whose control follows the fallback's capture: those that listen to it.
    int KnobsListeningToTheFallback()
    {
        TParamObject& fallback = window.skinData.GetModel().GetFallbackParam();
        fallback.BeginCapture();
        int listening = 0;
        for (GUI::ILightWidget* widget : window.skinData.GetLightWidgets())
            if (auto* knob = dynamic_cast<DataModel::GUIWidgets::CGUIImageParamKnob*>(widget))
                listening += knob->GetControl().GetCapture().IsCaptured();
        fallback.EndCapture();
        return listening;
    }

    DataModel::GUIWidgets::CGUIImageParamKnob& LastKnob()
    {
        DataModel::GUIWidgets::CGUIImageParamKnob* last = nullptr;
        for (GUI::ILightWidget* widget : window.skinData.GetLightWidgets())
            if (auto* knob = dynamic_cast<DataModel::GUIWidgets::CGUIImageParamKnob*>(widget))
                last = knob;
        EXPECT_NE(nullptr, last);
        return *last;
    }

    CCountedParam* counted = nullptr; // owned by the model
    int fallbackListenersBeforeLink = -1;
};

TEST(ParamBinding, EachKnobConnectsToItsOwnParameterOnceAndLeavesItOnceWithoutTouchingTheFallback)
{
    const int kKnobs = 40;
    CKnobsSkin skin;
    ASSERT_TRUE(skin.Parse(kKnobs, 0)) << skin.Log();
    ASSERT_NE(nullptr, skin.counted);
    EXPECT_EQ(0, skin.fallbackListenersBeforeLink) << "a knob made before the link only refers to the fallback";
    EXPECT_EQ(0, skin.KnobsListeningToTheFallback());
    CCountedParam& counted = *skin.counted;
    struct CRow
    {
        const char* event;
        CCountingEvent const& counter;
    };
    const CRow rows[] = {{"value changed", counted.value},
                         {"begin capture", counted.begin},
                         {"end capture", counted.end},
                         {"description changed", counted.info.changed}};
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.event);
        EXPECT_EQ(kKnobs, row.counter.connects);
        EXPECT_EQ(0, row.counter.disconnects);
    }

    skin.window.skinData.Unload();
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.event);
        EXPECT_EQ(kKnobs, row.counter.connects) << "the unload binds nothing";
        EXPECT_EQ(kKnobs, row.counter.disconnects);
    }
    EXPECT_EQ(0, skin.KnobsListeningToTheFallback()) << "the unload releases a knob without a rebinding";
    EXPECT_EQ(&skin.window.skinData.GetModel().GetFallbackParam().GetInfo(),
              &skin.LastKnob().GetControl().GetParamInfo())
        << "what a released knob refers to outlives the model's objects";
}

TEST(ParamBinding, AKnobWithoutAParameterFollowsTheFallbackUntilTheUnload)
{
    CKnobsSkin skin;
    ASSERT_TRUE(skin.Parse(2, 3)) << skin.Log();
    EXPECT_EQ(3, skin.fallbackListenersBeforeLink);
    EXPECT_EQ(3, skin.KnobsListeningToTheFallback());
    EXPECT_STREQ("Parameter not found", skin.LastKnob().GetControl().GetParamInfo().GetComment());
    skin.window.skinData.Unload();
    EXPECT_EQ(0, skin.KnobsListeningToTheFallback());
}

/// The calling thread's processor time to close a skin of the given knobs (parsed beforehand),
/// the least of three rounds.
double CloseSeconds(int knobs)
{
    double least = 1e9;
    for (int round = 0; round < 3; ++round)
    {
        CKnobsSkin skin;
        EXPECT_TRUE(skin.Parse(knobs, 0)) << skin.Log();
        const double start = Orvex::Testing::ThreadCpuSeconds();
        skin.window.skinData.Clear();
        least = std::min(least, Orvex::Testing::ThreadCpuSeconds() - start);
    }
    return least;
}

TEST(ParamBinding, OpeningAndClosingSiblingKnobsOnOneParameterGrowsLinearly)
{
    // Every knob's binding, placement and release costs the same whatever the number of its
    // siblings on the parameter: eight times the knobs cost about eight times as much. The
    // close alone is measured too, where the releases are most of the work.
    auto openAndClose = [](int knobs) {
        CKnobsSkin skin;
        ASSERT_TRUE(skin.Parse(knobs, 0)) << skin.Log();
        skin.window.skinData.Clear();
    };
    EXPECT_LT(Orvex::Testing::GrowthRatio(openAndClose, 250), Orvex::Testing::kLinearGrowthBound)
        << "2,000 knobs against 250";
    const double few = CloseSeconds(500);
    const double many = CloseSeconds(4000);
    EXPECT_LT(many, Orvex::Testing::kLinearGrowthBound * few) << "500: " << few << " s, 4,000: " << many << " s";
}

} // namespace
} // namespace Orvex::SkinEngine
