// Skins whose sizes, margins, spacings and positions lie at the ends of the int range: they
// load, and the layout holds what it computes at the nearest end instead of overflowing.

#include "OnScreenSkin.h"
#include "SkinUITestSupport.h"

#include "gui/layout/CLayoutCell.h"

#include <string>
#include <vector>

namespace {

using namespace SkinUITest;
using Orvex::SkinEngine::CSkinUIElementsHandler;
namespace Layout = Orvex::Layout;
using Attributes = Orvex::Containers::IConstNamedAttributes;

// The ends of a 32-bit int as text, used both in the attributes and in the expected sizes.
const std::string kMax = "2147483647";
const std::string kMin = "-2147483648";

// Repeats one empty CELL: Cells("width=\"10\"", 3) gives three cells 10 wide. A count of zero
// gives an empty string.
std::string Cells(const std::string& attributes, int count)
{
    std::string cells;
    for (int i = 0; i < count; ++i)
        cells += "<CELL " + attributes + "/>";
    return cells;
}

} // namespace

// Each skin must load without failing, and the probed group must report a size held at the end of
// the range. A sum that wrapped round would show up as a wrong number here.
TEST(HostileLayoutSkins, LoadAndTheirLayoutSaturatesAtTheEndsOfTheIntRange)
{
    const std::string huge = "width=\"" + kMax + "\" height=\"" + kMax + "\"";
    struct CCase
    {
        std::string skin; // attributes of SKIN
        std::string body; // PROBE names the group whose size is checked
        std::string size;
    };
    // In the ROW with margin and spacing at the maximum, the width is two margins, three cells of
    // 10 and two spacings, far above the range, so it is held at 2147483647. With both at the
    // minimum the same sum falls below the range and is held at -2147483648.
    const CCase cases[] = {
        {huge + " h_position=\"1\" v_position=\"1\"", "<PROBE/>", kMax + "x" + kMax},
        {huge + " h_margin=\"-1\" v_margin=\"-1\"", "<PROBE/>", kMax + "x" + kMax},
        {"", "<ROW><PROBE/>" + Cells("width=\"" + kMax + "\"", 40) + "</ROW>", kMax + "x0"},
        {"", "<COLUMN><PROBE/>" + Cells("height=\"" + kMax + "\"", 3) + "</COLUMN>", "0x" + kMax},
        {"", "<ROW margin=\"" + kMax + "\" spacing=\"" + kMax + "\"><PROBE/>" + Cells("width=\"10\"", 3) + "</ROW>",
         kMax + "x" + kMax},
        {"", "<ROW margin=\"" + kMin + "\" spacing=\"" + kMin + "\"><PROBE/>" + Cells("width=\"10\"", 3) + "</ROW>",
         kMin + "x" + kMin},
        {"",
         "<TABLE><PROBE/><TABLE_ROW height=\"" + kMax + "\"><CELL/></TABLE_ROW><TABLE_ROW height=\"" + kMax +
             "\"><CELL/></TABLE_ROW></TABLE>",
         "0x" + kMax},
        {"",
         "<TABLE margin=\"" + kMax + "\" spacing=\"" + kMax + "\"><PROBE/><TABLE_ROW height=\"" + kMax + "\">" +
             Cells("width=\"" + kMax + "\"", 2) + "</TABLE_ROW><TABLE_ROW><CELL/></TABLE_ROW></TABLE>",
         kMax + "x" + kMax},
        {"", "<ROW width=\"" + kMax + "\"><CELL width=\"10\" flex=\"1\"><PROBE/></CELL></ROW>", kMax + "x0"},
        {"",
         "<LAYER_STACK><PROBE/><CELL width=\"10\" h_position=\"" + kMax + "\" v_position=\"" + kMax +
             "\"/></LAYER_STACK>",
         kMax + "x" + kMax},
    };
    for (const CCase& c : cases)
    {
        // The body is cut to 120 characters because the case with 40 cells would flood the trace.
        SCOPED_TRACE("<SKIN " + c.skin + ">" + c.body.substr(0, 120));
        CProbeSkin skin;
        std::vector<Layout::IGroupLayoutCell*> probed;
        // The probe keeps a pointer to the group it stands in. The group belongs to the skin, so
        // its size is read before the skin goes out of scope at the end of the pass.
        skin.probe = [&probed](CSkinUIElementsHandler& handler, Attributes const&) {
            probed.push_back(handler.GetCurrentContainer());
            return true;
        };
        ASSERT_TRUE(skin.Parse(c.body, c.skin)) << skin.Log();
        ASSERT_EQ(1u, probed.size());
        // The handler hands out the group interface, and the size is read through the concrete
        // cell class.
        auto* group = dynamic_cast<Layout::CLayoutCell*>(probed[0]);
        ASSERT_NE(nullptr, group);
        EXPECT_EQ(c.size, Size(group->GetSize()));
    }
}

// The limit is 16384 on a side: 16385 is refused and 16384 is accepted at the end. Unlike the
// groups above, which saturate and load, the window itself makes the load fail.
TEST(HostileLayoutSkins, ASkinWindowOutsideTheEditorsSizeIsRefusedWithAnErrorNamingTheSize)
{
    struct CCase
    {
        std::string skin;
        std::string body;
        std::string named; // in the error
    };
    // The last two cases name just a fragment of the size. In the last one the heights 20 and
    // -5000 add up to a negative total, so "x-" is enough to recognise it.
    const CCase cases[] = {
        {"width=\"30000\" height=\"30000\"", "", "30000x30000"},
        {"", "<CELL width=\"1000000\" height=\"1000000\"/>", "1000000x1000000"},
        {"width=\"16385\" height=\"10\"", "", "16385x10"},
        {"width=\"-10\" height=\"40\"", "", "x40"},
        {"", "<COLUMN><CELL width=\"50\" height=\"20\"/><TEXT value=\"a\" height=\"-5000\"/></COLUMN>", "x-"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE("<SKIN " + c.skin + ">" + c.body);
        SkinUITest::COnScreenSkin screen(100, 100);
        EXPECT_FALSE(screen.Load("<SKIN " + c.skin + ">" + c.body + "</SKIN>"));
        const std::string log = FormatLog(screen.skin.GetLastMessages());
        EXPECT_NE(std::string::npos, log.find(c.named)) << log;
        // The message must state the limit too, not just the size that was refused.
        EXPECT_NE(std::string::npos, log.find("16384")) << log;
    }
    // The largest size there is loads.
    SkinUITest::COnScreenSkin screen(100, 100);
    EXPECT_TRUE(screen.Load("<SKIN width=\"16384\" height=\"1\"/>")) << screen.Log();
    EXPECT_EQ(16384, screen.skin.GetSize().width);
}
