// Each element's end undoes exactly what its start pushed: an element seen from outside leaves the
// handler's current entries as they were, whether it succeeds or not.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinUITestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Orvex::SkinEngine {
namespace {

// One snapshot of what the handler reports as current at a probe. The pointers are kept as
// addresses to compare and print and are not followed, so a snapshot stays usable after the
// objects it names have gone.
struct CEntries
{
    const void* container = nullptr;
    const void* table = nullptr;
    const void* native = nullptr;
    const void* light = nullptr;
    const void* container3D = nullptr;
    const void* font = nullptr;
    std::uint32_t textColor = 0;

    // Equality means the same objects, not equal ones: a different font object with the same face
    // and height still counts as a change. A field added to the struct must also be compared here
    // and filled in the probe, or a leak in it goes unnoticed.
    bool operator==(CEntries const& other) const
    {
        return container == other.container && table == other.table && native == other.native && light == other.light &&
               container3D == other.container3D && font == other.font && textColor == other.textColor;
    }
};

// Used for the failure message, where the two snapshots are printed one above the other so that
// the differing entry stands out.
std::string Describe(CEntries const& entries)
{
    char text[200];
    // snprintf is bounded by the buffer and ends the text with a null, so long pointer values
    // could at worst cut the message short. The cast gives %x the unsigned int it expects.
    std::snprintf(text, sizeof text, "container %p table %p native %p light %p 3D %p font %p colour %06x",
                  entries.container, entries.table, entries.native, entries.light, entries.container3D, entries.font,
                  unsigned(entries.textColor));
    return text;
}

/// PROBE name="..." records the handler's current entries under its name.
class CBalanceSkin : public SkinUITest::CProbeSkin
{
public:
    CBalanceSkin()
    {
        // The lambda captures this and writes into seen of this very object. A copy of the skin
        // would carry a probe that still fills the original's map, so the skin is used in place.
        probe = [this](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
            const char* name = attributes.GetValue("name");
            CEntries entries;
            entries.container = handler.GetCurrentContainer();
            entries.table = handler.GetCurrentTable();
            entries.native = handler.GetCurrentNativeParent();
            entries.light = handler.GetCurrentLightParent();
            entries.container3D = handler.GetCurrent3DContainer();
            // The address of the current font is stored, not its contents. If an element pushed a
            // font and left it there, the address would differ at the probe after it.
            entries.font = &handler.GetCurrentFont();
            entries.textColor = handler.GetCurrentTextColor();
            // A probe without a name is filed under the empty string, and a second probe of the
            // same name replaces the first. The names in one skin must therefore differ.
            seen[name != nullptr ? name : ""] = entries;
            return true;
        };
    }
    std::map<std::string, CEntries> seen;
};

// Parameters g and h and the curve flat are the targets that the rows below name in param_id,
// x_param_id, y_param_id and curve_id. The model is put ahead of the elements in the skin text, so
// it is read before them.
const char kModel[] = "<MODEL><PARAM id=\"g\" max=\"10\"/><PARAM id=\"h\" max=\"10\"/>"
                      "<FORMULA_CURVE id=\"flat\" formula=\"0.5\" y_max=\"1\"/></MODEL>";

// Wraps each row's element between two probes in the same ROW and compares what they saw. The
// result of Parse is deliberately left unchecked: a row whose element is refused must keep the
// balance as well.
TEST(HandlerBalance, AfterEveryElementTheCurrentEntriesAreThoseBeforeIt)
{
    // When open holds several tags, close must end them in reverse order, and the comparison then
    // covers the whole nest rather than the innermost element alone.
    struct CRow
    {
        const char* name;
        const char* open;  ///< the element's start tag, or the enclosing tags and the start tag
        const char* close; ///< the matching end tags
    };
    // The TABLE row, for example, becomes probe before, TABLE, TABLE_ROW, probe inside, both end
    // tags, probe after. COLUMN sets its own colour and font size because a leaked entry must be
    // visible: its #00ff00 left on the stack would differ from the #0000ff of the enclosing ROW.
    const CRow rows[] = {
        {"COLUMN", "<COLUMN text_color=\"#00ff00\" font_size=\"20\">", "</COLUMN>"},
        {"ROW", "<ROW>", "</ROW>"},
        {"CELL", "<CELL>", "</CELL>"},
        {"LAYER_STACK", "<LAYER_STACK>", "</LAYER_STACK>"},
        {"TABLE", "<TABLE><TABLE_ROW>", "</TABLE_ROW></TABLE>"},
        {"TABLE_ROW outside a TABLE", "<TABLE_ROW>", "</TABLE_ROW>"},
        {"CELL in a TABLE before its first row", "<TABLE><CELL>", "</CELL></TABLE>"},
        {"LOAD_FONT", "<LOAD_FONT>", "</LOAD_FONT>"},
        {"TEXT", "<TEXT text=\"a\" text_color=\"#00ff00\">", "</TEXT>"},
        {"TEXT_FIELD", "<TEXT_FIELD>", "</TEXT_FIELD>"},
        {"TEXT_EDIT_BOX", "<TEXT_EDIT_BOX>", "</TEXT_EDIT_BOX>"},
        {"PARAM_TEXT_EDIT_BOX", "<PARAM_TEXT_EDIT_BOX param_id=\"g\">", "</PARAM_TEXT_EDIT_BOX>"},
        {"IMAGE", "<IMAGE image=\"missing.png\">", "</IMAGE>"},
        {"IMAGE_GROUP_BOX", "<IMAGE_GROUP_BOX>", "</IMAGE_GROUP_BOX>"},
        {"IMAGE_ACTION_BUTTON", "<IMAGE_ACTION_BUTTON>", "</IMAGE_ACTION_BUTTON>"},
        {"INVISIBLE_ACTION_BUTTON", "<INVISIBLE_ACTION_BUTTON>", "</INVISIBLE_ACTION_BUTTON>"},
        {"IMAGE_PARAM_BUTTON", "<IMAGE_PARAM_BUTTON param_id=\"g\">", "</IMAGE_PARAM_BUTTON>"},
        {"IMAGE_PARAM_TOGGLE_SWITCH", "<IMAGE_PARAM_TOGGLE_SWITCH param_id=\"g\">", "</IMAGE_PARAM_TOGGLE_SWITCH>"},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", "<INVISIBLE_PARAM_TOGGLE_SWITCH param_id=\"g\">",
         "</INVISIBLE_PARAM_TOGGLE_SWITCH>"},
        {"IMAGE_PARAM_SLIDER", "<IMAGE_PARAM_SLIDER param_id=\"g\">", "</IMAGE_PARAM_SLIDER>"},
        {"IMAGE_PARAM_METER", "<IMAGE_PARAM_METER param_id=\"g\">", "</IMAGE_PARAM_METER>"},
        {"IMAGE_PARAM_LINEAR_METER", "<IMAGE_PARAM_LINEAR_METER param_id=\"g\">", "</IMAGE_PARAM_LINEAR_METER>"},
        {"IMAGE_PARAM_KNOB", "<IMAGE_PARAM_KNOB param_id=\"g\">", "</IMAGE_PARAM_KNOB>"},
        {"IMAGE_PARAM_MENU_BUTTON", "<IMAGE_PARAM_MENU_BUTTON param_id=\"g\">", "</IMAGE_PARAM_MENU_BUTTON>"},
        {"INVISIBLE_PARAM_MENU_BUTTON", "<INVISIBLE_PARAM_MENU_BUTTON param_id=\"g\">",
         "</INVISIBLE_PARAM_MENU_BUTTON>"},
        {"INVISIBLE_PARAM_BUTTON", "<INVISIBLE_PARAM_BUTTON param_id=\"g\">", "</INVISIBLE_PARAM_BUTTON>"},
        {"PARAM_TEXT", "<PARAM_TEXT param_id=\"g\">", "</PARAM_TEXT>"},
        {"PARAM_TEXT_CONTROL", "<PARAM_TEXT_CONTROL param_id=\"g\">", "</PARAM_TEXT_CONTROL>"},
        {"XYZ_PARAM_SCRATCH_PAD", "<XYZ_PARAM_SCRATCH_PAD x_param_id=\"g\">", "</XYZ_PARAM_SCRATCH_PAD>"},
        {"XYZ_IMAGE_PARAM_JOYSTICK", "<XYZ_IMAGE_PARAM_JOYSTICK x_param_id=\"g\">", "</XYZ_IMAGE_PARAM_JOYSTICK>"},
        {"XY_PARAM_PAD", "<XY_PARAM_PAD x_param_id=\"g\" y_param_id=\"h\">", "</XY_PARAM_PAD>"},
        {"XY_ZOOM_SELECT_PAD", "<XY_ZOOM_SELECT_PAD>", "</XY_ZOOM_SELECT_PAD>"},
        {"TOOLTIP", "<TOOLTIP text=\"t\">", "</TOOLTIP>"},
        {"PARAM_TOOLTIP", "<PARAM_TOOLTIP param_id=\"g\">", "</PARAM_TOOLTIP>"},
        {"TOOLTIP in a widget", "<TEXT text=\"a\"><TOOLTIP text=\"t\">", "</TOOLTIP></TEXT>"},
        {"RULER", "<RULER>", "</RULER>"},
        {"COLOR_SCALE", "<COLOR_SCALE>", "</COLOR_SCALE>"},
        {"GRID", "<GRID>", "</GRID>"},
        {"CURVE_GRAPH", "<CURVE_GRAPH curve_id=\"flat\">", "</CURVE_GRAPH>"},
        {"XY_CURVES_GRAPH", "<XY_CURVES_GRAPH>", "</XY_CURVES_GRAPH>"},
        {"CURVE_GRID", "<CURVE_GRID>", "</CURVE_GRID>"},
        {"CURVE_XSCALE", "<CURVE_XSCALE>", "</CURVE_XSCALE>"},
        {"CURVE_YSCALE", "<CURVE_YSCALE>", "</CURVE_YSCALE>"},
        {"SURFACE_COLORMAP_2DPLOT", "<SURFACE_COLORMAP_2DPLOT>", "</SURFACE_COLORMAP_2DPLOT>"},
        {"VIEW_3D", "<VIEW_3D text_color=\"#ff0000\">", "</VIEW_3D>"},
        {"VIEW_3D refused inside another", "<VIEW_3D><VIEW_3D>", "</VIEW_3D></VIEW_3D>"},
        {"GRID_3D", "<VIEW_3D><GRID_3D>", "</GRID_3D></VIEW_3D>"},
        {"XY_CURVES_3D", "<VIEW_3D><XY_CURVES_3D>", "</XY_CURVES_3D></VIEW_3D>"},
        {"COLOR_SURFACE_3D", "<VIEW_3D><COLOR_SURFACE_3D>", "</COLOR_SURFACE_3D></VIEW_3D>"},
        {"3D object outside a view", "<GRID_3D>", "</GRID_3D>"},
        {"COLLECTION", "<COLLECTION id=\"c\" count=\"2\"><TEXT text=\"i\"/>", "</COLLECTION>"},
        {"COLLECTION without id", "<COLLECTION count=\"2\"><TEXT text=\"i\"/>", "</COLLECTION>"},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A new skin for each row starts with an empty map and an untouched handler, so an
        // imbalance in one row cannot spoil or hide the result of the next.
        CBalanceSkin skin;
        // Inside a light widget, so that light parents count too; an inner probe runs the
        // element's content.
        skin.Parse(std::string(kModel) + "<ROW text_color=\"#0000ff\"><PROBE name=\"before\"/>" + row.open +
                       "<PROBE name=\"inside\"/>" + row.close + "<PROBE name=\"after\"/></ROW>",
                   "width=\"200\" height=\"100\"");
        // These two checks must come before the comparison. Indexing the map with a missing name
        // would insert a default snapshot, and two missing probes would then compare equal and
        // pass.
        ASSERT_EQ(1u, skin.seen.count("before")) << skin.Log();
        // Reaching the second probe also shows that parsing went on past the element. The inside
        // probe is not required, since a refused element may not run its content.
        ASSERT_EQ(1u, skin.seen.count("after")) << skin.Log();
        // An EXPECT lets the remaining rows run after a mismatch, whereas the two ASSERTs above
        // end the whole test.
        EXPECT_TRUE(skin.seen["before"] == skin.seen["after"])
            << "before: " << Describe(skin.seen["before"]) << "\nafter:  " << Describe(skin.seen["after"]) << "\n"
            << skin.Log();
    }
}

} // namespace
} // namespace Orvex::SkinEngine
