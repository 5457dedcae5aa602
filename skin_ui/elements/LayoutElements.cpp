// COLUMN, ROW, CELL, LAYER_STACK and TABLE, and the routines every layout cell of a skin goes
// through: its place in the container, the container-side options and the group attributes,
// each with its published properties.

#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/PropertyPublication.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "widgets/exposure/PropertyRows.h"
#include "core/CharStringFunctions.h"
#include "core/NamedAttributesFunctions.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLayoutOptions.h"
#include "gui/layout/CTableLayoutCell.h"

#include <cstring>

namespace Orvex::SkinEngine {

namespace {

namespace A = UINames::Attribute;
namespace V = UINames::Value;
using Containers::AttributeEquals;
using Containers::GetFloatAttribute;
using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;
using Core::Align::EHAlign;
using Core::Align::EVAlign;

namespace Rows = DataModel::Exposure::Rows;
using DataModel::Exposure::SRowRange;

/// The fraction of a value written as a number followed by '%'; false for anything else
/// (also for "%" alone).
bool ReadPercentage(const char* text, float& fraction)
{
    if (text == nullptr)
        return false;
    // The length is tested before the last character is read, so an empty text is refused without
    // reading in front of it.
    const std::size_t length = std::strlen(text);
    if (length == 0 || text[length - 1] != '%')
        return false;
    double percent = 0.0;
    // A result of 0 means that no number was read, which is how "%" alone is refused. The fraction
    // is written just on success.
    if (Core::ParseDouble(text, percent) == 0)
        return false;
    // "25%" is read as 25 and gives 0.25.
    fraction = static_cast<float>(percent * 0.01);
    return true;
}

/// Auto sizing on, then off where "width" or "height" is given; the requested size from them.
void ApplyRequestedSize(Layout::IGroupLayoutCell& cell, IConstNamedAttributes const& attributes)
{
    // Both sides are set explicitly, so the result does not depend on what the cell's constructor
    // chose. A width of 200 without a height turns automatic width off, leaves automatic height on
    // and requests {200, -1}.
    cell.SetAutoWidth(true);
    cell.SetAutoHeight(true);
    const int width = GetIntAttribute(attributes, A::kWidth, -1);
    const int height = GetIntAttribute(attributes, A::kHeight, -1);
    if (width != -1)
        cell.SetAutoWidth(false);
    if (height != -1)
        cell.SetAutoHeight(false);
    cell.SetRequestedSize({width, height});
}

} // namespace

// Puts the cell into the current container and then makes it the current container itself, so that
// the elements nested in it land inside. The container is fetched before the push; afterwards the
// cell would be found as its own parent.
bool CSkinUIElementsHandler::PushLayoutCell(Layout::IGroupLayoutCell* cell, IConstNamedAttributes const& attributes)
{
    bool result = true;
    Layout::IGroupLayoutCell* container = GetCurrentContainer();
    if (container != nullptr && cell != nullptr)
    {
        Layout::ILayoutOptions* options = container->AddCell(cell, Layout::CLayoutOptions(), true);
        // The skin is given the cell in two cases: when the container refused it, and when no
        // container is open in this content and the cell went into the one from the captured
        // state. In the second case the container was opened outside, so the cell must be tied to
        // the skin that adds it. Cells nested deeper are left to their container.
        if (options == nullptr)
            // Refused (a TABLE without a row yet): the skin owns the unplaced cell.
            m_skinUI->AddLayoutCell(cell);
        else if (m_containers.empty() && container == m_state.container)
            m_skinUI->AddLayoutCell(cell);
        // The options are null for a refused cell; the call then does nothing and reports success.
        result = ApplyLayoutOptionsAttributes(options, attributes);
    }
    // Done whatever happened above, even for a null cell or a missing container, because the end
    // handler of the element pops without asking.
    PushContainer(cell);
    return result;
}

// Sets how the container treats the cell, as opposed to how the cell arranges its own content. A
// failure can come just from publishing; by then the options are already set.
bool CSkinUIElementsHandler::ApplyLayoutOptionsAttributes(Layout::ILayoutOptions* options,
                                                          IConstNamedAttributes const& attributes)
{
    if (options == nullptr)
        return true;
    // Any value other than left or right, or none, keeps the alignment that the options already
    // have.
    if (AttributeEquals(attributes, A::kHAlign, V::kLeft))
        options->SetHAlign(Core::Align::eHAlignLeft);
    else if (AttributeEquals(attributes, A::kHAlign, V::kRight))
        options->SetHAlign(Core::Align::eHAlignRight);
    if (AttributeEquals(attributes, A::kVAlign, V::kTop))
        options->SetVAlign(Core::Align::eVAlignTop);
    else if (AttributeEquals(attributes, A::kVAlign, V::kBottom))
        options->SetVAlign(Core::Align::eVAlignBottom);
    // Tested for presence first, so a written 0 is set as a position while a missing attribute
    // leaves the options as they are.
    if (attributes.GetValue(A::kHPosition) != nullptr)
        options->SetHPosition(GetIntAttribute(attributes, A::kHPosition, 0));
    if (attributes.GetValue(A::kVPosition) != nullptr)
        options->SetVPosition(GetIntAttribute(attributes, A::kVPosition, 0));
    // Shared by both sides; it is read just after ReadPercentage has returned true, so no value
    // carries over from width to height.
    float fraction = 0.0f;
    if (ReadPercentage(attributes.GetValue(A::kWidth), fraction))
        options->SetRelativeWidth(fraction);
    if (ReadPercentage(attributes.GetValue(A::kHeight), fraction))
        options->SetRelativeHeight(fraction);
    // Written in every case: without the attribute the flex becomes 0.
    options->SetFlex(GetFloatAttribute(attributes, A::kFlex, 0.0f));

    const char* id = attributes.GetValue(A::kId);
    if (id == nullptr)
        return true;
    // Publishing stops at the first property that fails.
    return PublishRow(*this, id, nullptr, Rows::kHAlign, *options) &&
           PublishRow(*this, id, nullptr, Rows::kVAlign, *options) &&
           PublishRow(*this, id, nullptr, Rows::kFlex, *options);
}

bool CSkinUIElementsHandler::ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell,
                                                      IConstNamedAttributes const& attributes)
{
    // Here centre is the starting value, so a missing or unknown alignment centres the content.
    Layout::CAlignment alignment{Core::Align::eHAlignCenter, Core::Align::eVAlignCenter};
    if (AttributeEquals(attributes, A::kInternalHAlign, V::kLeft))
        alignment.h = Core::Align::eHAlignLeft;
    else if (AttributeEquals(attributes, A::kInternalHAlign, V::kRight))
        alignment.h = Core::Align::eHAlignRight;
    if (AttributeEquals(attributes, A::kInternalVAlign, V::kTop))
        alignment.v = Core::Align::eVAlignTop;
    else if (AttributeEquals(attributes, A::kInternalVAlign, V::kBottom))
        alignment.v = Core::Align::eVAlignBottom;
    cell.SetInternalAlignment(alignment);
    // The cell is shown unless the attribute has exactly the value kFalse; a missing or misspelt
    // value shows it.
    cell.SetDisplay(!AttributeEquals(attributes, A::kDisplay, V::kFalse));

    // An empty id counts as none: there is no name to publish under, and that is no failure.
    const char* id = attributes.GetValue(A::kId);
    if (id == nullptr || *id == '\0')
        return true;
    // The ranges bound the published parameters, not the margins the element sets.
    const SRowRange hRange{static_cast<float>(GetIntAttribute(attributes, A::kMinHMargin, -100)),
                           static_cast<float>(GetIntAttribute(attributes, A::kMaxHMargin, 100))};
    // Without the attributes the range is -100 to 100, as for the horizontal margin. The ranges
    // are locals, so the pointers passed below hold just for the duration of those calls.
    const SRowRange vRange{static_cast<float>(GetIntAttribute(attributes, A::kMinVMargin, -100)),
                           static_cast<float>(GetIntAttribute(attributes, A::kMaxVMargin, 100))};
    // The display property is published through the plain cell interface, the other four through
    // the group cell.
    Layout::ILayoutCell& plain = cell;
    return PublishRow(*this, id, nullptr, Rows::kHMargin, cell, &hRange) &&
           PublishRow(*this, id, nullptr, Rows::kVMargin, cell, &vRange) &&
           PublishRow(*this, id, nullptr, Rows::kInternalHAlign, cell) &&
           PublishRow(*this, id, nullptr, Rows::kInternalVAlign, cell) &&
           PublishRow(*this, id, nullptr, Rows::kDisplay, plain);
}

// Adds the layout type and the single spacing, which CGroupLayoutCell has. A table has two
// spacings instead and calls ApplyGroupCellAttributes directly.
bool CSkinUIElementsHandler::ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell,
                                                        IConstNamedAttributes const& attributes)
{
    if (!ApplyGroupCellAttributes(cell, attributes))
        return false;
    // Tested again because the call above also returns true when there is no id.
    const char* id = attributes.GetValue(A::kId);
    if (id == nullptr || *id == '\0')
        return true;
    if (!PublishRow(*this, id, nullptr, Rows::kLayoutType, cell))
        return false;
    const SRowRange range{static_cast<float>(GetIntAttribute(attributes, A::kMinSpacing, -100)),
                          static_cast<float>(GetIntAttribute(attributes, A::kMaxSpacing, 100))};
    return PublishRow(*this, id, nullptr, Rows::kSpacing, cell, &range);
}

// The common body of COLUMN, ROW, LAYER_STACK and CELL, which differ just in the layout type they
// pass.
bool CSkinUIElementsHandler::OpenGroupCell(IConstNamedAttributes const& attributes, Layout::ELayoutType type)
{
    PushFontAndTextColor(attributes);
    const int width = GetIntAttribute(attributes, A::kWidth, 0);
    const int height = GetIntAttribute(attributes, A::kHeight, 0);
    // The common margin serves as the default for both directions: "margin" 8 with a horizontal
    // margin of 2 gives 2 and 8.
    const int margin = GetIntAttribute(attributes, A::kMargin, 0);
    const int hMargin = GetIntAttribute(attributes, A::kHMargin, margin);
    const int vMargin = GetIntAttribute(attributes, A::kVMargin, margin);
    const int spacing = GetIntAttribute(attributes, A::kSpacing, 0);
    auto* cell = new Layout::CGroupLayoutCell(width, height, hMargin, vMargin, spacing, type);
    // The result is kept instead of returned at once, so a cell whose properties could not be
    // published is still sized and pushed, and the pop at the element's end finds its match.
    const bool published = ApplyGroupLayoutAttributes(*cell, attributes);
    // Replaces the size given to the constructor, where a missing side is 0, by one where it is -1
    // and automatic.
    ApplyRequestedSize(*cell, attributes);
    const bool pushed = PushLayoutCell(cell, attributes);
    return published && pushed;
}

bool CSkinUIElementsHandler::OnColumnStart(IConstNamedAttributes const& attributes)
{
    return OpenGroupCell(attributes, Layout::eLayoutTypeVertical);
}

bool CSkinUIElementsHandler::OnRowStart(IConstNamedAttributes const& attributes)
{
    return OpenGroupCell(attributes, Layout::eLayoutTypeHorizontal);
}

bool CSkinUIElementsHandler::OnLayerStackStart(IConstNamedAttributes const& attributes)
{
    return OpenGroupCell(attributes, Layout::eLayoutTypeStack);
}

bool CSkinUIElementsHandler::OnCellStart(IConstNamedAttributes const& attributes)
{
    // CELL is the one element here whose direction comes from its attributes.
    return OpenGroupCell(attributes, GetLayoutTypeAttribute(attributes));
}

bool CSkinUIElementsHandler::OnTableStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    const int margin = GetIntAttribute(attributes, A::kMargin, 0);
    const int hMargin = GetIntAttribute(attributes, A::kHMargin, margin);
    const int vMargin = GetIntAttribute(attributes, A::kVMargin, margin);
    const int spacing = GetIntAttribute(attributes, A::kSpacing, 0);
    // -1 stands for a missing value, so a written -1 also falls back to the common spacing. With
    // "spacing" 4 and a horizontal spacing of 10 the table gets 10 and 4.
    int hSpacing = GetIntAttribute(attributes, A::kHSpacing, -1);
    int vSpacing = GetIntAttribute(attributes, A::kVSpacing, -1);
    if (hSpacing == -1)
        hSpacing = spacing;
    if (vSpacing == -1)
        vSpacing = spacing;
    auto* table = new Layout::CTableLayoutCell(0, 0, hMargin, vMargin, hSpacing, vSpacing);
    // A table is pushed twice: here, for TABLE_ROW to find, and as a container in PushLayoutCell,
    // for its cells.
    PushTable(table);
    const bool published = ApplyGroupCellAttributes(*table, attributes);
    ApplyRequestedSize(*table, attributes);
    const bool pushed = PushLayoutCell(table, attributes);
    return published && pushed;
}

bool CSkinUIElementsHandler::OnLayoutElementEnd()
{
    // Takes back the state that the start pushed; the same for all elements opened by
    // OpenGroupCell.
    PopElementState();
    return true;
}

bool CSkinUIElementsHandler::OnTableEnd()
{
    // The extra pop matches PushTable. Without it, rows after the end of an inner table could
    // still go to that table instead of the outer one.
    PopTable();
    PopElementState();
    return true;
}

} // namespace Orvex::SkinEngine
