// The common tail of every widget element: where its widget goes in the widget tree, the
// attributes every widget understands, its layout cell, and its published properties.

#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/PropertyPublication.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "widgets/exposure/PropertyRows.h"
#include "core/NamedAttributesFunctions.h"
#include "gui/CCursor.h"
#include "gui/ICreatableWidget.h"
#include "gui/ILightWidget.h"
#include "gui/IWidget.h"
#include "gui/layout/CLightWidgetLayoutCell.h"
#include "gui/layout/CWidgetLayoutCell.h"
#include "gui/osx/CLightWidgetAdapter.h"

#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

namespace {

namespace A = UINames::Attribute;
namespace V = UINames::Value;
using Containers::AttributeEquals;
using Containers::GetFloatAttribute;
using Containers::GetIntAttribute;
using Containers::IConstNamedAttributes;

/// The widget layout cell of either kind, with the element's margins, spacing and type.
template <class Cell, class Widget>
Cell* MakeWidgetCell(Widget* widget, IConstNamedAttributes const& attributes, Core::C2DSize const& size, bool autoWidth,
                     bool autoHeight, bool sizeGiven)
{
    // The common margin is the fallback for each axis: kMargin 4 with kHMargin 10 gives 10 across
    // and 4 down, and with none of the three present both are 0.
    const int margin = GetIntAttribute(attributes, A::kMargin, 0);
    auto* cell = new Cell(widget, GetIntAttribute(attributes, A::kHMargin, margin),
                          GetIntAttribute(attributes, A::kVMargin, margin), GetIntAttribute(attributes, A::kSpacing, 0),
                          GetLayoutTypeAttribute(attributes));
    cell->SetAutoWidth(autoWidth);
    cell->SetAutoHeight(autoHeight);
    // With both axes automatic the requested size is dropped, even if the element gave one. With a
    // single automatic axis the whole size is still handed over, both components, and the flags
    // set above tell the cell which axis sizes itself.
    if (sizeGiven && (!autoWidth || !autoHeight))
        cell->SetRequestedSize(size);
    return cell;
}

} // namespace

// Shared tail of both cell factories: group attributes, then the push into the layout, then the
// visibility row under the element's ID. A null result means that one of these steps failed, not
// that the cell was left out of the layout.
template <class Cell, class Row>
static Cell* FinishWidgetCell(CSkinUIElementsHandler& handler, Cell* cell, IConstNamedAttributes const& attributes,
                              Row const& visibleRow)
{
    // Both results are stored before either is tested, so a failed group attribute does not skip
    // the push. Joining the two calls with && would change that.
    const bool grouped = handler.ApplyGroupLayoutAttributes(*cell, attributes);
    const bool pushed = handler.PushLayoutCell(cell, attributes);
    if (!grouped || !pushed)
        return nullptr;
    const char* id = attributes.GetValue(A::kId);
    // An element without an ID has nothing to publish and counts as a success. The row is bound to
    // the cell rather than to the widget.
    const bool published = id == nullptr || PublishRow(handler, id, nullptr, visibleRow, *cell);
    return published ? cell : nullptr;
}

// Differs from CreateWidgetLayoutCell in the cell type and in the visibility row, which has to
// match that type. Null reports a failed step.
GUI::CLightWidgetLayoutCell*
CSkinUIElementsHandler::CreateLightWidgetLayoutCell(GUI::ILightWidget* widget, IConstNamedAttributes const& attributes,
                                                    Core::C2DSize const& size, bool autoWidth, bool autoHeight,
                                                    bool sizeGiven)
{
    return FinishWidgetCell(
        *this, MakeWidgetCell<GUI::CLightWidgetLayoutCell>(widget, attributes, size, autoWidth, autoHeight, sizeGiven),
        attributes, DataModel::Exposure::Rows::kLightWidgetVisible);
}

// Also serves light widgets that were wrapped in an adapter, since PlaceWidgetAdapter passes its
// adapter here as the widget.
GUI::CWidgetLayoutCell* CSkinUIElementsHandler::CreateWidgetLayoutCell(GUI::IWidget* widget,
                                                                       IConstNamedAttributes const& attributes,
                                                                       Core::C2DSize const& size, bool autoWidth,
                                                                       bool autoHeight, bool sizeGiven)
{
    return FinishWidgetCell(
        *this, MakeWidgetCell<GUI::CWidgetLayoutCell>(widget, attributes, size, autoWidth, autoHeight, sizeGiven),
        attributes, DataModel::Exposure::Rows::kWidgetVisible);
}

// Runs first in both the light and the native path. An absent attribute leaves the widget's own
// setting as it is instead of forcing a default.
void CSkinUIElementsHandler::ApplyCommonWidgetAttributes(GUI::IWidgetBase& widget,
                                                         IConstNamedAttributes const& attributes)
{
    // The cursor is owned by this if statement and destroyed at its end, so the pointer is valid
    // only while SetCursor runs.
    if (std::unique_ptr<GUI::CCursor> cursor{GetCursorAttribute(attributes)})
        widget.SetCursor(cursor.get());
    // A present value that does not match kFalse shows the widget, so an empty or misspelt one
    // counts as true. The auto focus attribute below follows the same rule.
    if (attributes.GetValue(A::kVisible) != nullptr)
        widget.SetVisible(!AttributeEquals(attributes, A::kVisible, V::kFalse));
    if (attributes.GetValue(A::kAutoFocus) != nullptr)
        widget.SetAutoFocus(!AttributeEquals(attributes, A::kAutoFocus, V::kFalse));
}

// Last step of both attribute paths. The result joins the enabled state with the publication,
// while opacity cannot make it fail.
bool CSkinUIElementsHandler::ApplyWidgetStateAttributes(GUI::IWidgetBase& widget,
                                                        IConstNamedAttributes const& attributes)
{
    // The result is kept for the return, so a failure here still lets opacity and the published
    // rows be handled.
    const bool enabled = m_modelFactory.ApplyEnabledAttribute(widget, attributes, nullptr);
    const char* opacityText = attributes.GetValue(A::kOpacity);
    // Empty text is treated like a missing attribute and leaves the opacity alone.
    if (opacityText != nullptr && *opacityText != '\0')
    {
        // A percent sign anywhere in the text selects the percent scale: "50%" becomes 50 * 0.01 =
        // 0.5, and "0.5" is taken as it stands. Each fallback stands for full opacity on its own
        // scale.
        float opacity = std::strchr(opacityText, '%') != nullptr
                            ? GetFloatAttribute(attributes, A::kOpacity, 100.0f) * 0.01f
                            : GetFloatAttribute(attributes, A::kOpacity, 1.0f);
        // Clamps to 0..1, so "150%" ends as 1. A bare "50" without the sign is read as 50 and also
        // ends as 1.
        opacity = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
        widget.SetOpacity(opacity);
    }
    const char* id = attributes.GetValue(A::kId);
    namespace Rows = DataModel::Exposure::Rows;
    GUI::IObject& object = widget;
    // The chain stops at the first row that fails, so the rows after it are not published. Without
    // an ID no row is tried and the result is true.
    const bool published = id == nullptr || (PublishRow(*this, id, nullptr, Rows::kMouseOver, widget) &&
                                             PublishRow(*this, id, nullptr, Rows::kFocus, object) &&
                                             PublishRow(*this, id, nullptr, Rows::kOpacity, object));
    return enabled && published;
}

bool CSkinUIElementsHandler::ApplyLightWidgetAttributes(GUI::ILightWidget& widget,
                                                        IConstNamedAttributes const& attributes)
{
    ApplyCommonWidgetAttributes(widget, attributes);
    // "buffered" decides when present; only "true" changes anything.
    const char* buffering = A::kBuffered;
    // The second name is consulted only when the first is absent: kBuffered "false" beside
    // kAntiFlicker "true" leaves buffering untouched.
    if (attributes.GetValue(A::kBuffered) == nullptr)
        buffering = A::kAntiFlicker;
    if (AttributeEquals(attributes, buffering, V::kTrue))
        widget.SetBuffered(true);
    return ApplyWidgetStateAttributes(widget, attributes);
}

bool CSkinUIElementsHandler::ApplyNativeWidgetAttributes(GUI::IWidget& widget, IConstNamedAttributes const& attributes)
{
    ApplyCommonWidgetAttributes(widget, attributes);
    // Mode 2 is what an absent or unrecognised offscreen type gets; kCard selects 1 and kNone
    // selects 0.
    int mode = 2;
    if (AttributeEquals(attributes, A::kOffscreenType, V::kCard))
        mode = 1;
    else if (AttributeEquals(attributes, A::kOffscreenType, V::kNone))
        mode = 0;
    // This and the next test can only lower the mode to 0. A value of kTrue does not raise it, so
    // kNone with kBuffered set to kTrue stays 0.
    if (attributes.GetValue(A::kAntiFlicker) != nullptr && !AttributeEquals(attributes, A::kAntiFlicker, V::kTrue))
        mode = 0;
    // Unlike the light path, neither attribute takes precedence here: one that is present and not
    // kTrue is enough, whatever the other says.
    if (attributes.GetValue(A::kBuffered) != nullptr && !AttributeEquals(attributes, A::kBuffered, V::kTrue))
        mode = 0;
    widget.SetOffscreenMode(mode);
    if (m_skinUI->GetRefreshMode() > 1)
        widget.SetAsyncRedraw(true);
    return ApplyWidgetStateAttributes(widget, attributes);
}

// Places an adapter that the caller has already added to the skin UI and given its attributes. A
// failed cell is reported in the result, but the adapter is still queued and opened, so the pop in
// OnWidgetEnd has its match.
bool CSkinUIElementsHandler::PlaceWidgetAdapter(GUI::CLightWidgetAdapter* adapter,
                                                IConstNamedAttributes const& attributes, Core::C2DSize const& size,
                                                bool autoWidth, bool autoHeight, bool sizeGiven)
{
    GUI::CWidgetLayoutCell* cell = CreateWidgetLayoutCell(adapter, attributes, size, autoWidth, autoHeight, sizeGiven);
    // The parent is looked up before the push below adds this adapter to the open widgets.
    if (cell != nullptr)
        cell->SetPositionReference(GetCurrentLightParent());
    QueueWidgetOpen(adapter);
    PushOpenWidget(adapter, adapter->GetRootLightWidget());
    return cell != nullptr;
}

// Adds the widget to the skin UI itself, unlike PlaceWidgetAdapter, and applies no attributes
// beyond those of the cell. As there, a failed cell does not stop the widget from being opened.
bool CSkinUIElementsHandler::PlaceNativeWidget(GUI::ICreatableWidget* widget, IConstNamedAttributes const& attributes,
                                               Core::C2DSize const& size, bool autoWidth, bool autoHeight,
                                               bool sizeGiven)
{
    GUI::CWidgetLayoutCell* cell = CreateWidgetLayoutCell(widget, attributes, size, autoWidth, autoHeight, sizeGiven);
    if (cell != nullptr)
        cell->SetPositionReference(GetCurrentLightParent());
    QueueWidgetOpen(widget);
    m_skinUI->AddWidget(widget);
    PushOpenWidget(widget, nullptr);
    return cell != nullptr;
}

bool CSkinUIElementsHandler::PlaceLightWidget(GUI::ILightWidget* widget, IConstNamedAttributes const& attributes,
                                              bool mouseSensitive, Core::C2DSize const& size, bool autoWidth,
                                              bool autoHeight, bool sizeGiven)
{
    GUI::ILightWidget* parent = GetCurrentLightParent();
    // The mouseSensitive argument picks the default for an absent attribute: true accepts the
    // mouse unless the value is kFalse, false refuses it unless the value is kTrue.
    const bool accepts = mouseSensitive ? !AttributeEquals(attributes, A::kMouseSensitive, V::kFalse)
                                        : AttributeEquals(attributes, A::kMouseSensitive, V::kTrue);
    widget->SetAcceptsMouse(accepts);
    // A light widget needs a light parent to live in. Without one, outside light mode, or when the
    // element asks for a system widget, it is wrapped in an adapter and follows the native path.
    if (parent == nullptr || !IsLightMode() || AttributeEquals(attributes, A::kSystemWidget, V::kTrue))
    {
        auto* adapter = new GUI::CLightWidgetAdapter(widget, true);
        m_skinUI->AddWidget(adapter);
        // The attributes go to the adapter, so buffering is expressed here as an offscreen mode.
        // The result is stored first so that a failure does not skip the placement.
        const bool applied = ApplyNativeWidgetAttributes(*adapter, attributes);
        const bool placed = PlaceWidgetAdapter(adapter, attributes, size, autoWidth, autoHeight, sizeGiven);
        return applied && placed;
    }
    const bool applied = ApplyLightWidgetAttributes(*widget, attributes);
    GUI::CLightWidgetLayoutCell* cell =
        CreateLightWidgetLayoutCell(widget, attributes, size, autoWidth, autoHeight, sizeGiven);
    // An item's widget goes last: its collection brings the siblings that follow the items
    // to the front again once its count has changed.
    parent->AddChild(widget, true);
    // Applies to the outermost widget of an insertion alone: nothing is open yet and its parent is
    // the insertion's own. It has to be tested before PushOpenWidget below, which opens this
    // widget.
    if (m_state.lightInsert && m_openWidgets.empty() && parent == m_state.lightParent)
        m_state.lightInsertAfter = widget;
    m_skinUI->AddLightWidget(widget);
    PushOpenWidget(nullptr, widget);
    return applied && cell != nullptr;
}

// Undoes the one PushOpenWidget that each Place method makes, whether or not that placement
// succeeded.
bool CSkinUIElementsHandler::OnWidgetEnd()
{
    PopOpenWidget();
    PopElementState();
    return true;
}

} // namespace Orvex::SkinEngine
