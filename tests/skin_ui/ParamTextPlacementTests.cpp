// PARAM_TEXT's layout cell: a given width or height gives the cell its size.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinUITestSupport.h"
#include "gui/layout/CBaseGroupLayoutCell.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace {

/// The requested size of the cell of a PARAM_TEXT with the given attributes.
Core::C2DSize Request(std::string const& attributes)
{
    // Each call has its own skin, so one request cannot influence the next.
    SkinUITest::CProbeSkin skin;
    Layout::CBaseGroupLayoutCell* cell = nullptr;
    // Runs during Parse while PARAM_TEXT is still open, so the current container is the cell of
    // that element. A container of another type leaves the pointer null.
    skin.probe = [&cell](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const&) {
        cell = dynamic_cast<Layout::CBaseGroupLayoutCell*>(handler.GetCurrentContainer());
        return true;
    };
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(skin.Parse("<MODEL><PARAM id=\"g\" max=\"10\"/></MODEL><PARAM_TEXT param_id=\"g\" "
                           "content=\"{value} Hz\" " +
                               attributes + "><PROBE/></PARAM_TEXT>",
                           "width=\"200\" height=\"100\""))
        << skin.Log();
    EXPECT_NE(nullptr, cell);
    // The size is copied out before the skin is destroyed; -1 by -1 stands for no cell.
    return cell != nullptr ? cell->GetRequestedSize() : Core::C2DSize(-1, -1);
}

TEST(ParamTextPlacement, AGivenWidthOrHeightPassesTheSizeToTheCell)
{
    // The natural size is measured, so the expectations do not depend on the font.
    const Core::C2DSize text = Request("");
    ASSERT_GT(text.width, 0);
    ASSERT_GT(text.height, 0);
    // If the text were 30 high by itself, the height rows would prove nothing.
    ASSERT_NE(30, text.height);
    struct CRow
    {
        const char* attributes;
        Core::C2DSize expected;
    };
    const CRow rows[] = {
        {"height=\"30\"", Core::C2DSize(text.width, 30)},
        {"width=\"80\"", Core::C2DSize(80, text.height)},
        {"width=\"80\" height=\"30\"", Core::C2DSize(80, 30)},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        const Core::C2DSize request = Request(row.attributes);
        EXPECT_EQ(row.expected.width, request.width);
        EXPECT_EQ(row.expected.height, request.height);
    }
}

} // namespace
} // namespace Orvex::SkinEngine
