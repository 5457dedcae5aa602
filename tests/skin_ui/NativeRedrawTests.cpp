// The skin's refresh mode as native widgets take it: above 1 they redraw asynchronously.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinUITestSupport.h"
#include "graphics/C2DRectangleGraphics.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/osx/CLightWidgetAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

/// An adapter that remembers what it was told about asynchronous redraws.
class CRedrawRecordingAdapter : public GUI::CLightWidgetAdapter
{
public:
    // The base class gets a real light widget to adapt, so the skin can place this adapter like
    // another native widget.
    explicit CRedrawRecordingAdapter(std::vector<int>& calls)
        : GUI::CLightWidgetAdapter(
              new GUI::LightWidgets::CGraphicsLightWidget(new Graphics::CColorDrawer(Graphics::CColor(), true), true),
              true),
          m_calls(calls)
    {
    }
    // Notes the call, then passes it on so that the adapter still behaves as usual.
    void SetAsyncRedraw(bool async) override
    {
        m_calls.push_back(async ? 1 : 0);
        GUI::CLightWidgetAdapter::SetAsyncRedraw(async);
    }

private:
    std::vector<int>& m_calls;
};

// Modes 0 and 1 expect no call at all, not a call with false; modes 2 and 3 expect exactly one
// call with true.
TEST(NativeRedraw, OnlyARefreshModeAboveOneSwitchesNativeWidgetsToAsynchronousRedraws)
{
    struct CRow
    {
        int refreshMode;
        std::vector<int> calls;
    };
    const CRow rows[] = {{0, {}}, {1, {}}, {2, {1}}, {3, {1}}};
    for (CRow const& row : rows)
    {
        SCOPED_TRACE("refresh mode " + std::to_string(row.refreshMode));
        SkinUITest::CProbeSkin skin;
        std::vector<int> calls;
        // Acts as the element's handler: the widget is placed only if its attributes could be
        // applied. The calls vector is captured by reference and filled during Parse.
        skin.probe = [&calls](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
            auto* widget = new CRedrawRecordingAdapter(calls);
            handler.PushFontAndTextColor(attributes);
            return handler.ApplyNativeWidgetAttributes(*widget, attributes) &&
                   handler.PlaceNativeWidget(widget, attributes, {20, 10}, false, false, true);
        };
        skin.probeEnd = [](CSkinUIElementsHandler& handler) { return handler.OnWidgetEnd(); };
        // Has to be set before Parse, since the widget is created and given its attributes while
        // parsing.
        skin.window.skinData.SetRefreshMode(row.refreshMode);
        ASSERT_TRUE(skin.Parse("<PROBE/>", "width=\"100\" height=\"50\"")) << skin.Log();
        EXPECT_EQ(row.calls, calls);
    }
}

} // namespace
} // namespace Orvex::SkinEngine
