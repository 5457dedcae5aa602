// COLUMN, ROW, CELL, LAYER_STACK and TABLE: their cells, the options in their container and
// the properties they publish when the skin refers to them.

#include "SkinUITestSupport.h"

#include "SkinEngine/LookupObject.h"
#include "datamodel/IParamValueToText.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"

#include <memory>

namespace {

using namespace SkinUITest;
using Orvex::SkinEngine::CSkinUIElementsHandler;
namespace Layout = Orvex::Layout;
namespace SkinEngine = Orvex::SkinEngine;
using Attributes = Orvex::Containers::IConstNamedAttributes;

// The converter hands over an array that the caller must free with delete[], so the text is copied
// into the string first. A converter that sets nothing gives an empty string.
std::string Text(Orvex::DataModel::Objects::IParamValueToText const& converter, float value)
{
    char* text = nullptr;
    converter.ValueToText(value, &text);
    std::string result = text != nullptr ? text : "";
    delete[] text;
    return result;
}

// Parses a body inside a ROOT element and then looks at two things: the cells that were built,
// through root and containers, and the properties in the skin's model, through Param and Ids.
class LayoutElements : public ::testing::Test
{
protected:
    LayoutElements()
    {
        // ROOT is an element added for the tests. It stores its cell in root while the skin is
        // parsed, so root is null until the first Parse.
        skin.factory.GetElementsHandler().AddExtraElement(SkinUITest::RootElement(&root));
        // PROBE records the container it is opened in.
        skin.probe = [this](CSkinUIElementsHandler& handler, Attributes const&) {
            containers.push_back(handler.GetCurrentContainer());
            return true;
        };
    }

    // The body may hold several elements side by side, since ROOT supplies the single element
    // around them.
    bool Parse(std::string const& body) { return skin.Parse("<ROOT>" + body + "</ROOT>"); }

    // Gives null for an id that was not published, which several tests rely on. Tests that use the
    // result directly must have named the id through Refer.
    SkinEngine::TParamObject* Param(const char* id)
    {
        return SkinEngine::LookupObject<SkinEngine::TParamObject>(skin.window.skinData.GetModel().GetConstAllObjects(),
                                                                  id, false);
    }

    /// The ids of the skin's model that start with prefix.
    std::vector<std::string> Ids(std::string const& prefix)
    {
        std::vector<std::string> ids;
        // The caller owns the iterator, hence the unique_ptr.
        std::unique_ptr<Orvex::Containers::IConstValueIterator<char const*>> iterator(
            skin.window.skinData.GetModel().GetConstAllObjects().CreateIdIterator());
        for (iterator->First(); !iterator->IsDone(); iterator->Next())
            if (std::string(iterator->GetValue()).rfind(prefix, 0) == 0)
                ids.emplace_back(iterator->GetValue());
        return ids;
    }

    /// A reference to each ";"-separated name, so that the skin asks for them (a missing one
    /// is only a warning).
    static std::string Refer(std::string const& names)
    {
        return "<MODEL><EXPOSED_OBJECTS object_ids=\"" + names + "\"/></MODEL>";
    }

    Layout::CGroupLayoutCell* root = nullptr;
    std::vector<Layout::IGroupLayoutCell*> containers;
    CProbeSkin skin;
};

TEST_F(LayoutElements, OnlyThePropertyTheSkinRefersToIsPublishedWithItsDescription)
{
    ASSERT_TRUE(Parse("<CELL id=\"panel\"/>" + Refer("panel.display"))) << skin.Log();
    // A cell has more properties than this one, such as its alignments and margins. Comparing the
    // whole list shows that those not referred to stay out of the model.
    EXPECT_EQ(std::vector<std::string>{"panel.display"}, Ids("panel"));
    SkinEngine::TParamObject* display = Param("panel.display");
    ASSERT_NE(nullptr, display);
    auto const& info = display->GetInfo();
    EXPECT_STREQ("Display", info.GetName());
    EXPECT_EQ(0, info.GetType());
    EXPECT_EQ(1.0f, info.GetDefault());
    EXPECT_EQ(0.0f, info.GetMin());
    EXPECT_EQ(1.0f, info.GetMax());
    EXPECT_EQ("false", Text(*info.GetValueToText(), 0));
    EXPECT_EQ("true", Text(*info.GetValueToText(), 1));
}

// Publishes one property per row and checks its description and its value against the attributes
// of the element.
TEST_F(LayoutElements, EachPublishedPropertyHasItsNameRangeAndCurrentValue)
{
    struct CRow
    {
        const char* element;
        const char* name;
        const char* displayName;
        // In these rows 0 goes with an on/off property, 1 with whole numbers and named choices,
        // and 2 with the fractional flex.
        int type;
        float minimum, maximum, value;
        const char* text; // of the value
    };
    // A range does not clamp the value: h_margin 30 with a maximum of 20 is published as 30.
    // Without limits of their own, margins range from -100 to 100. The plain margin attribute also
    // feeds v_margin, and flex 2.5 reads "2" as text because no decimals are shown.
    const CRow rows[] = {
        {"<CELL id=\"x\" h_align=\"left\"/>", "x.h_align", "H Align", 1, 0, 2, 0, "left"},
        {"<CELL id=\"x\" v_align=\"bottom\"/>", "x.v_align", "V Align", 1, 0, 2, 2, "bottom"},
        {"<CELL id=\"x\" flex=\"2.5\"/>", "x.flex", "Flex", 2, 0, 100, 2.5f, "2"},
        {"<CELL id=\"x\" min_h_margin=\"0\" max_h_margin=\"20\" h_margin=\"30\"/>", "x.h_margin", "H Margin", 1, 0, 20,
         30, "30"},
        {"<CELL id=\"x\" margin=\"7\"/>", "x.v_margin", "V Margin", 1, -100, 100, 7, "7"},
        {"<CELL id=\"x\" internal_h_align=\"right\"/>", "x.internal_h_align", "Internal H-Align", 1, 0, 2, 2, "right"},
        {"<CELL id=\"x\" internal_v_align=\"top\"/>", "x.internal_v_align", "Internal V-Align", 1, 0, 2, 0, "top"},
        {"<CELL id=\"x\" display=\"false\"/>", "x.display", "Display", 0, 0, 1, 0, "false"},
        {"<ROW id=\"x\"/>", "x.layout_type", "Layout", 1, 0, 2, 0, "horizontal"},
        {"<LAYER_STACK id=\"x\"/>", "x.layout_type", "Layout", 1, 0, 2, 2, "stack"},
        {"<COLUMN id=\"x\" spacing=\"3\" min_spacing=\"1\" max_spacing=\"9\"/>", "x.spacing", "Spacing", 1, 1, 9, 3,
         "3"},
        {"<TABLE id=\"x\" h_margin=\"4\"/>", "x.h_margin", "H Margin", 1, -100, 100, 4, "4"},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.element);
        // Each row needs its own skin, because most of them publish under the same id x and would
        // collide in a shared model.
        CProbeSkin rowSkin;
        Layout::CGroupLayoutCell* rowRoot = nullptr;
        rowSkin.factory.GetElementsHandler().AddExtraElement(SkinUITest::RootElement(&rowRoot));
        ASSERT_TRUE(rowSkin.Parse("<ROOT>" + std::string(row.element) + Refer(row.name) + "</ROOT>")) << rowSkin.Log();
        // The fixture's Param looks in the fixture's skin, so the lookup is written out here for
        // the row's own.
        auto* param = SkinEngine::LookupObject<SkinEngine::TParamObject>(
            rowSkin.window.skinData.GetModel().GetConstAllObjects(), row.name, false);
        ASSERT_NE(nullptr, param);
        auto const& info = param->GetInfo();
        EXPECT_STREQ(row.displayName, info.GetName());
        EXPECT_EQ(row.type, info.GetType());
        EXPECT_EQ(row.minimum, info.GetMin());
        EXPECT_EQ(row.maximum, info.GetMax());
        // The value from the skin serves as the default as well as the current value, so returning
        // to the default restores what the skin asked for.
        EXPECT_EQ(row.value, info.GetDefault());
        EXPECT_EQ(row.value, param->GetValue());
        EXPECT_EQ(row.text, Text(*info.GetValueToText(), row.value));
    }
}

TEST_F(LayoutElements, WritingAPublishedPropertyChangesTheCell)
{
    ASSERT_TRUE(Parse("<COLUMN id=\"c\" spacing=\"2\"><PROBE/></COLUMN>" + Refer("c.spacing;c.display"))) << skin.Log();
    ASSERT_EQ(1u, containers.size());
    auto* column = dynamic_cast<Layout::CGroupLayoutCell*>(containers[0]);
    ASSERT_NE(nullptr, column);
    // The fraction is cut off, not rounded: 6.9 becomes a spacing of 6.
    Param("c.spacing")->SetValue(6.9f);
    EXPECT_EQ(6, column->GetSpacing());
    // Half way already counts as on, and 0 switches the display off.
    Param("c.display")->SetValue(0.5f);
    EXPECT_TRUE(column->GetDisplay());
    Param("c.display")->SetValue(0.0f);
    EXPECT_FALSE(column->GetDisplay());
}

TEST_F(LayoutElements, ASecondElementWithTheSameIdFailsTheParseAndTheElementsAfterItAreStillBuilt)
{
    // The first p publishes p.display, so the second cannot. That makes Parse return false, but
    // the elements after it are still read.
    EXPECT_FALSE(Parse("<CELL id=\"p\"/><CELL id=\"p\"><PROBE/></CELL><CELL id=\"q\"><PROBE/></CELL>" +
                       Refer("p.display;q.display")));
    EXPECT_NE(std::string::npos,
              skin.Log().find("0:'p.display' : this object identifier already exists, use another identifier.\n"))
        << skin.Log();
    EXPECT_NE(nullptr, Param("q.display"));
    // The refused cell was still placed and opened: its content went into it.
    ASSERT_EQ(2u, containers.size());
    // Had the refused cell not been opened, its probe would have recorded root or nothing. The
    // three checks show it got a cell of its own.
    EXPECT_NE(root, containers[0]);
    EXPECT_NE(nullptr, containers[0]);
    EXPECT_NE(containers[0], containers[1]);
}

TEST_F(LayoutElements, WithoutAnIdNothingIsPublished)
{
    // An empty id counts as no id. Otherwise the second cell would publish a property called
    // ".display", which is exactly the name asked for. The parse still succeeds, since a missing
    // name is a warning.
    ASSERT_TRUE(Parse("<CELL display=\"false\"/><CELL id=\"\" display=\"false\"/>" + Refer(".display"))) << skin.Log();
    EXPECT_EQ(std::vector<std::string>{}, Ids(".display"));
}

// Checks the options that belong to a cell's place in its container, apart from the cell's own
// size and margins. The probe passes its attributes straight to the handler's method, so no cell
// is built for them.
TEST_F(LayoutElements, TheContainerSideOptionsOfAnElement)
{
    struct CRow
    {
        const char* attributes;
        int hAlign, vAlign;
        bool hSet, vSet;
        int hPosition, vPosition;
        float relativeWidth, relativeHeight, flex;
    };
    // Names must match exactly: "center" and "Top" leave the default of 1. A position counts as
    // set once the attribute is there, even if its text is no number, so "x" gives set and 0. A
    // relative size of -1 means none: "50%" gives 0.5, while "%" without a number and the plain
    // "40" leave it at -1.
    const CRow rows[] = {
        {"", 1, 1, false, false, 0, 0, -1, -1, 0},
        {"h_align=\"left\" v_align=\"top\"", 0, 0, false, false, 0, 0, -1, -1, 0},
        {"h_align=\"right\" v_align=\"bottom\"", 2, 2, false, false, 0, 0, -1, -1, 0},
        {"h_align=\"center\" v_align=\"Top\"", 1, 1, false, false, 0, 0, -1, -1, 0},
        {"h_position=\"12\" v_position=\"x\"", 1, 1, true, true, 12, 0, -1, -1, 0},
        {"width=\"50%\" height=\"12.5%\"", 1, 1, false, false, 0, 0, 0.5f, 0.125f, 0},
        {"width=\"%\" height=\"40\"", 1, 1, false, false, 0, 0, -1, -1, 0},
        {"flex=\"1.5\"", 1, 1, false, false, 0, 0, -1, -1, 1.5f},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        Layout::CLayoutOptions options;
        // The lambda refers to the options of this pass, so it is replaced for every row along
        // with them.
        skin.probe = [&options](CSkinUIElementsHandler& handler, Attributes const& attributes) {
            return handler.ApplyLayoutOptionsAttributes(&options, attributes);
        };
        ASSERT_TRUE(skin.Parse(std::string("<PROBE ") + row.attributes + "/>")) << skin.Log();
        EXPECT_EQ(row.hAlign, options.GetHAlign());
        EXPECT_EQ(row.vAlign, options.GetVAlign());
        EXPECT_EQ(row.hSet, options.IsHPositionSet());
        EXPECT_EQ(row.vSet, options.IsVPositionSet());
        EXPECT_EQ(row.hPosition, options.GetHPosition());
        EXPECT_EQ(row.vPosition, options.GetVPosition());
        EXPECT_EQ(row.relativeWidth, options.GetRelativeWidth());
        EXPECT_EQ(row.relativeHeight, options.GetRelativeHeight());
        EXPECT_EQ(row.flex, options.GetFlex());
    }
    // The last probe still refers to options that no longer exist, so it is dropped before the
    // skin is used again.
    skin.probe = nullptr;
    // Passing no options is allowed and reports success, so a caller without a container side need
    // not check first.
    EXPECT_TRUE(
        skin.factory.GetElementsHandler().ApplyLayoutOptionsAttributes(nullptr, Orvex::Containers::CNamedAttributes()));
}

TEST_F(LayoutElements, GroupCellsTakeTheirTypeSizeAndMarginsFromTheElement)
{
    struct CRow
    {
        const char* element;
        int type;
        bool autoWidth, autoHeight;
        int requestedWidth, requestedHeight;
        int hMargin, vMargin, spacing;
    };
    // Type 0 is a row, 1 a column and 2 a stack, and a requested size of -1 goes with an automatic
    // one. "50%" is stored as 50 and is not automatic, while a bare "%" stays automatic. v_margin
    // overrides margin for its own side, giving 3 and 5. A layout_type that is not recognised,
    // such as "Row", leaves the CELL a column.
    const CRow rows[] = {
        {"COLUMN", 1, true, true, -1, -1, 0, 0, 0},
        {"ROW margin=\"3\" v_margin=\"5\" spacing=\"2\"", 0, true, true, -1, -1, 3, 5, 2},
        {"LAYER_STACK width=\"30\"", 2, false, true, 30, -1, 0, 0, 0},
        {"COLUMN width=\"50%\" height=\"20\"", 1, false, false, 50, 20, 0, 0, 0},
        {"COLUMN width=\"%\"", 1, true, true, -1, -1, 0, 0, 0},
        {"CELL", 1, true, true, -1, -1, 0, 0, 0},
        {"CELL layout_type=\"row\"", 0, true, true, -1, -1, 0, 0, 0},
        {"CELL layout_type=\"layer_stack\"", 2, true, true, -1, -1, 0, 0, 0},
        {"CELL layout_type=\"Row\"", 1, true, true, -1, -1, 0, 0, 0},
        {"CELL layout_type=\"column\"", 1, true, true, -1, -1, 0, 0, 0},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.element);
        // The fixture's skin and list serve all the rows, so the container of the previous row
        // must go before the count is checked.
        containers.clear();
        // The end tag needs the name without the attributes, which is the text up to the first
        // space. For a row without a space, find gives npos and substr returns the whole string.
        ASSERT_TRUE(Parse(std::string("<") + row.element + "><PROBE/></" +
                          std::string(row.element).substr(0, std::string(row.element).find(' ')) + ">"))
            << skin.Log();
        ASSERT_EQ(1u, containers.size());
        auto* cell = dynamic_cast<Layout::CGroupLayoutCell*>(containers[0]);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(row.type, cell->GetLayoutType());
        EXPECT_EQ(row.autoWidth, cell->IsAutoWidth());
        EXPECT_EQ(row.autoHeight, cell->IsAutoHeight());
        EXPECT_EQ(row.requestedWidth, cell->GetRequestedSize().width);
        EXPECT_EQ(row.requestedHeight, cell->GetRequestedSize().height);
        EXPECT_EQ(row.hMargin, cell->GetHMargin());
        EXPECT_EQ(row.vMargin, cell->GetVMargin());
        EXPECT_EQ(row.spacing, cell->GetSpacing());
        EXPECT_EQ(Core::Align::eHAlignCenter, cell->GetInternalHAlign());
        EXPECT_TRUE(cell->GetDisplay());
    }
}

TEST_F(LayoutElements, ATablesSpacingsFallBackToSpacing)
{
    struct CRow
    {
        const char* attributes;
        int width, height; // of two rows of two 10 x 10 cells
    };
    // In the first row the width is 10 + 4 + 10 = 24 and the height 10 + 8 + 10 = 28. An h_spacing
    // of -1 counts as not given, so spacing 4 applies again. In the last row the margin counts on
    // both sides: 3 + 10 + 1 + 10 + 3 = 27 wide and 3 + 10 + 2 + 10 + 3 = 28 high.
    const CRow rows[] = {
        {"spacing=\"4\" v_spacing=\"8\"", 24, 28},
        {"spacing=\"4\" h_spacing=\"-1\"", 24, 24},
        {"h_spacing=\"1\" v_spacing=\"2\" margin=\"3\"", 27, 28},
    };
    for (CRow const& row : rows)
    {
        SCOPED_TRACE(row.attributes);
        const std::string square = "<CELL width=\"10\" height=\"10\"/>";
        // The first TABLE_ROW is empty and its cells follow it, while the second encloses its own.
        // Both ways of writing a row must fill the table alike.
        ASSERT_TRUE(Parse(std::string("<TABLE ") + row.attributes + "><TABLE_ROW/>" + square + square + "<TABLE_ROW>" +
                          square + square + "</TABLE_ROW></TABLE>"))
            << skin.Log();
        // The sizes are computed by the layout pass, so it has to be enabled and run before they
        // are read. ROOT holds nothing but the table and so takes its size.
        root->EnableLayout(true);
        root->LayoutAt({0, 0});
        EXPECT_EQ(row.width, root->GetSize().width);
        EXPECT_EQ(row.height, root->GetSize().height);
    }
}

TEST_F(LayoutElements, ACellInATableBeforeItsFirstRowIsNotPlacedButIsOwned)
{
    // Under LeakSanitizer an unowned cell fails this test.
    ASSERT_TRUE(Parse("<TABLE><CELL id=\"early\" h_align=\"left\"><PROBE/></CELL><TABLE_ROW/><CELL id=\"late\"/>"
                      "</TABLE>" +
                      Refer("early.h_align;early.display;late.h_align")))
        << skin.Log();
    // The alignment belongs to the cell's place in the table. This cell has no place, so there is
    // nothing to publish, even though the skin asks for it.
    EXPECT_EQ(nullptr, Param("early.h_align"));
    EXPECT_NE(nullptr, Param("early.display")) << "the cell's own properties are published";
    // The same property of a cell after the row has begun is published, so it is the position
    // before the first row that makes the difference.
    EXPECT_NE(nullptr, Param("late.h_align"));
    // The content of the unplaced cell was still read, with that cell as the current container.
    ASSERT_EQ(1u, containers.size());
    EXPECT_FALSE(containers[0]->HasParent());
}

} // namespace
