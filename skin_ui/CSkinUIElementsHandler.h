#pragma once

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "skin_ui/ISkinWidgetOpenList.h"
#include "core/C2DSize.h"
#include "core/IConstNamedAttributes.h"
#include "core/TIConnect.h"
#include "graphics/CSharedFont.h"
#include "gui/layout/ELayoutType.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::CoreUtilities {
class CMemMessageLog;
}
namespace Orvex::DataModel::Controls {
class CParamControl;
class CParamViewerConfig;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Orvex::DataModel::Controls
namespace Orvex::DataModel::GUIWidgets {
class CPushableWidgetState;
}
namespace Orvex::Graphics {
class CFont;
class CTextDrawer;
class ISharedBitmap;
class ISharedImage;
} // namespace Orvex::Graphics
namespace Orvex::GUI {
class CCursor;
class CLightWidgetAdapter;
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
class IWidgetBase;
class CResourcesManager;
class ICreatableWidget;
class ILightWidget;
class IWidget;
namespace Widgets {
class CTooltipBase;
class CTextEditBoxBase;
} // namespace Widgets
namespace OpenGL {
class I3DObject;
}
} // namespace Orvex::GUI
namespace Orvex::Layout {
class CGroupLayoutCell;
class CTableLayoutCell;
class ILayoutOptions;
class IGroupLayoutCell;
class ILayoutCell;
class ITableLayoutRow;
} // namespace Orvex::Layout

namespace Orvex::SkinEngine {

class CSkinUICollectionItemFactory;
class ISkinUI;

/// The element handlers of the user-interface part of a skin: the vocabulary of UI elements
/// registered with the skin parser (one creator per element family in elements/), the
/// nesting state they share, the widgets that wait for their native creation and the
/// embedded model factory that builds and links the model part.
///
/// Every start handler pushes a fixed set of stack entries and its end handler pops exactly
/// that set; a pop on an empty stack does nothing. The current value of a stack is its top,
/// else the matching field of the state.
///
/// Log, parser, skin data, resources manager and outer skin data are borrowed. One thread at
/// a time (the one that loads the skin); no locks.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList
{
public:
    /// A native and a light widget of one open widget element (either may be null).
    struct CWidgetPair
    {
        GUI::IWidget* native = nullptr;
        GUI::ILightWidget* light = nullptr;
    };

    /// The kinds of place an element takes: its cell in the container, its row in the table,
    /// its place among the light parent's children and among the native widgets.
    enum class EPlace
    {
        kCell,
        kRow,
        kLight,
        kNative,
    };
    static constexpr std::size_t kPlaceKinds = 4;
    /// One place of each kind, in the order of EPlace.
    using CPlaces = std::array<void*, kPlaceKinds>;

    /// The values that apply while the stacks are empty; a value copied whole (collection
    /// item factories keep one per item).
    class CHandlerState
    {
    public:
        /// The place of a kind: the cell, row, light child or native widget the next element
        /// goes after (null: first).
        void* GetPlace(EPlace kind) const;
        void SetPlace(EPlace kind, void* place);
        CPlaces GetPlaces() const;
        /// Whether both states place elements of this kind in the same parent.
        bool SharesParentAt(CHandlerState const& other, EPlace kind) const;

        /// The defaults: nothing open, the default font at weight 400 without underline,
        /// black text, light mode on.
        CHandlerState();
        CHandlerState(CHandlerState const& other);
        CHandlerState& operator=(CHandlerState const& other);

        Layout::IGroupLayoutCell* container = nullptr;
        /// The container's insertion point (the cell before it).
        Layout::ILayoutCell* insertPosition = nullptr;
        Layout::CTableLayoutCell* table = nullptr;
        /// The table's current row (the row before its insertion point).
        Layout::ITableLayoutRow* currentRow = nullptr;
        GUI::IWidget* nativeParent = nullptr;
        GUI::ILightWidget* lightParent = nullptr;
        /// With lightInsert (a collection item): the light parent's child behind which the
        /// next widget placed straight in the light parent stands once the collection's count
        /// has changed (null: first), so that the items keep the collection's place in the
        /// drawing order.
        GUI::ILightWidget* lightInsertAfter = nullptr;
        bool lightInsert = false;
        CWidgetPair lastClosed;
        /// The last native widget queued into the native view that the state's widgets go to
        /// (null: none, the next goes below all).
        GUI::IWidget* nativeAfter = nullptr;
        GUI::OpenGL::I3DObject* container3D = nullptr;
        Graphics::CSharedFont font;
        /// Bytes r, g and b in bits 0-7, 8-15 and 16-23.
        std::uint32_t textColor = 0;
        bool lightMode = true;
    };

    /// An element whose handlers live outside the element table (test elements, until the
    /// widget elements arrive): registered after the table in every pass that has the
    /// function. context is handed back unchanged.
    struct CExtraElement
    {
        const char* name = nullptr;
        bool (*collect)(void* context, CSkinUIElementsHandler& handler,
                        Containers::IConstNamedAttributes const& attributes) = nullptr;
        bool (*start)(void* context, CSkinUIElementsHandler& handler,
                      Containers::IConstNamedAttributes const& attributes) = nullptr;
        bool (*end)(void* context, CSkinUIElementsHandler& handler) = nullptr;
        void* context = nullptr;
    };

    using CNameParts = CSkinParser::CNameParts;

    /// log must not be null. outerSkinUI (null for a skin window) is the skin data whose model
    /// resolves ids: set for collection items. The parser must outlive the handler.
    CSkinUIElementsHandler(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinUI* skinUI,
                           GUI::CResourcesManager* resources, ISkinUI* outerSkinUI);
    CSkinUIElementsHandler(CSkinUIElementsHandler const&) = delete;
    CSkinUIElementsHandler& operator=(CSkinUIElementsHandler const&) = delete;
    /// Deletes the queued open commands unrun and resets the parser's handlers, which point
    /// into this handler and its model factory.
    ~CSkinUIElementsHandler() override;

    // Setup.

    /// Null: the handler itself.
    void SetOpenList(ISkinWidgetOpenList* list) { m_openListTarget = list != nullptr ? list : this; }
    /// Given to the root container's EnableLayout at the end of SKIN; a container already off
    /// stays untouched when the flag is false.
    void SetRootEndFlag(bool flag) { m_rootEndFlag = flag; }
    void AddExtraElement(CExtraElement const& element) { m_extraElements.push_back(element); }
    CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
    ISkinUI& GetSkinUI() { return *m_skinUI; }
    CSkinParser& GetParser() { return *m_parser; }

    // Passes.

    /// The model factory's parse-pass handlers, then the UI element table.
    void RegisterElementHandlers();
    /// The model factory's pre-parse handlers, then the id collectors of the UI elements.
    void RegisterPreParseHandlers();
    /// The model root of a collection item, whose content has no SKIN element.
    bool StartModel(Containers::IConstNamedAttributes const& attributes);
    /// The end of SKIN: the link phase, the first layout, then the queued native creations.
    bool OnSkinElementEnd();

    // State.

    CHandlerState SaveState();
    /// The state is applied (insert position, current row, last closed widget); the stacks
    /// stay as they are.
    void RestoreState(CHandlerState const& state);
    /// The current values as a state.
    CHandlerState CaptureState();
    /// Deletes the queued open commands unrun, empties every stack and the model factory's
    /// pending lists.
    void ClearStacks();
    /// The entries on all six stacks (containers, tables, 3-D containers, open widgets, fonts,
    /// text colours): 0 after a skin whose every start met its end.
    std::size_t CountStackEntries() const
    {
        return m_containers.size() + m_tables.size() + m_containers3D.size() + m_openWidgets.size() + m_fonts.size() +
               m_textColors.size();
    }

    // The open list.

    void AddWidget(GUI::IChildCreate* widget, Core::ICommand* openCommand) override;
    void RemoveWidget(GUI::IChildCreate* widget) override;
    /// Queues the native creation of a widget in the current light parent, else the current
    /// native parent (nothing without either), placed above the last native widget queued
    /// into the same native view.
    void QueueWidgetOpen(GUI::ICreatableWidget* widget);
    /// The same for a child that is only created (a tool tip).
    void QueueWindowOpen(GUI::IChildCreate* object);

    // Stacks.

    void PushContainer(Layout::IGroupLayoutCell* container) { m_containers.push_back(container); }
    void PushTable(Layout::CTableLayoutCell* table) { m_tables.push_back(table); }
    void PushOpenWidget(GUI::IWidget* native, GUI::ILightWidget* light)
    {
        m_openWidgets.push_back({native, light});
        if (native != nullptr)
            m_nativeLevels.push_back({native, nullptr});
    }
    void Push3DContainer(GUI::OpenGL::I3DObject* object) { m_containers3D.push_back(object); }
    /// Pops the font, the text colour and the open container.
    void PopElementState();
    /// The top pair becomes the last closed widget; with none open, the state's does.
    void PopOpenWidget();
    void Pop3DContainer();
    void PopTable();

    Layout::IGroupLayoutCell* GetCurrentContainer() const;
    Layout::CTableLayoutCell* GetCurrentTable() const;
    GUI::IWidget* GetCurrentNativeParent() const;
    GUI::ILightWidget* GetCurrentLightParent() const;
    GUI::OpenGL::I3DObject* GetCurrent3DContainer() const;
    Graphics::CSharedFont const& GetCurrentFont() const;
    /// Bytes r, g and b in bits 0-7, 8-15 and 16-23.
    std::uint32_t GetCurrentTextColor() const;
    CWidgetPair GetLastClosedWidget() const { return m_lastClosed; }
    CHandlerState const& GetState() const { return m_state; }
    /// The collection and item whose content this handler builds (none for a skin).
    void SetItemOwner(CSkinUICollectionItemFactory* owner, int index)
    {
        m_itemOwner = owner;
        m_itemIndex = index;
    }
    /// The last collection handed over since the skin or the item started; null after the end.
    CSkinUICollectionItemFactory* GetLastCollection() const { return m_lastCollection; }
    bool IsLightMode() const { return m_state.lightMode; }

    // Shared attributes.

    /// A copy of the current font with the element's font attributes, and "text_color" over
    /// the current text colour.
    void PushFontAndTextColor(Containers::IConstNamedAttributes const& attributes);
    /// The current font and text colour, a transparent background and the text format of
    /// "multiline", "word_break", "text_h_align" and "text_v_align". True.
    bool ApplyTextAttributes(Graphics::CTextDrawer& drawer, Containers::IConstNamedAttributes const& attributes);
    /// The cursor of "cursor", owned by the caller; null (the default cursor) when absent or
    /// unusable, the latter with a warning.
    GUI::CCursor* GetCursorAttribute(Containers::IConstNamedAttributes const& attributes);
    /// The image named by the joined parts with its "_mask" alpha variant, and its hit-test
    /// mask ("_mouse" "_mask", else the image's own alpha); both owned by the caller, null
    /// when missing. True when the image has an alpha channel.
    bool LoadImageAttribute(Containers::IConstNamedAttributes const& attributes, CNameParts const& nameParts,
                            Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mask);
    bool LoadNamedImage(Containers::IConstNamedAttributes const& attributes, const char* name,
                        Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mask);
    /// Puts the image of the joined parts into one slot of a drawer (the alpha form at
    /// opacity 255 for an image with alpha); false, the slot untouched, without an image.
    /// Defined, with the slot kinds, in DrawerImageLoading.h.
    template <class Drawer>
    bool LoadDrawerImage(Drawer& drawer, Containers::IConstNamedAttributes const& attributes,
                         CNameParts const& nameParts, int index);
    /// The five state images of a pushable image drawer (a state without its own file shows
    /// the normal picture), then the drawer's size fits the largest. True.
    template <class Drawer>
    bool LoadStateImages(Drawer& drawer, Containers::IConstNamedAttributes const& attributes);
    /// LOAD_FONT.
    bool OnLoadFontStart(Containers::IConstNamedAttributes const& attributes);

    // Layout elements.

    /// COLUMN, ROW, CELL ("layout_type" "row" or "layer_stack", else vertical), LAYER_STACK:
    /// a group cell in the current container, the container of what they hold.
    bool OnColumnStart(Containers::IConstNamedAttributes const& attributes);
    bool OnRowStart(Containers::IConstNamedAttributes const& attributes);
    bool OnCellStart(Containers::IConstNamedAttributes const& attributes);
    bool OnLayerStackStart(Containers::IConstNamedAttributes const& attributes);
    /// TABLE: a table cell, also the current table.
    bool OnTableStart(Containers::IConstNamedAttributes const& attributes);
    /// Pops the element state.
    bool OnLayoutElementEnd();
    /// Pops the table, then the element state.
    bool OnTableEnd();
    /// The shared body of the group elements.
    bool OpenGroupCell(Containers::IConstNamedAttributes const& attributes, Layout::ELayoutType type);
    /// Adds the cell to the current container (owned by it) with the element's layout options
    /// and pushes it as the current container, also without a container. A cell the container
    /// refuses (a TABLE without a row yet) is owned by the skin data. False when publishing an
    /// option failed.
    bool PushLayoutCell(Layout::IGroupLayoutCell* cell, Containers::IConstNamedAttributes const& attributes);
    /// "h_align", "v_align", "h_position", "v_position", relative "width" and "height", "flex",
    /// and their published properties. True for null options.
    bool ApplyLayoutOptionsAttributes(Layout::ILayoutOptions* options,
                                      Containers::IConstNamedAttributes const& attributes);
    /// Internal alignment, display, and the published margins, internal alignments and display.
    bool ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell, Containers::IConstNamedAttributes const& attributes);
    /// ApplyGroupCellAttributes, then the published layout type and spacing.
    bool ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell,
                                    Containers::IConstNamedAttributes const& attributes);

    // Widget placement.

    /// The common tail of a light-widget element: a child of the current light parent in
    /// light mode (unless "system_widget" is "true"), else wrapped in an adapter of its own;
    /// its common attributes, its layout cell, and its pair pushed. "mouse_sensitive" goes to
    /// the widget itself. size applies when sizeGiven and an auto flag is off.
    bool PlaceLightWidget(GUI::ILightWidget* widget, Containers::IConstNamedAttributes const& attributes,
                          bool mouseSensitive, Core::C2DSize const& size, bool autoWidth, bool autoHeight,
                          bool sizeGiven);
    /// A native widget's layout cell, queued creation, registration and pushed pair (widget,
    /// none). Call ApplyNativeWidgetAttributes first.
    bool PlaceNativeWidget(GUI::ICreatableWidget* widget, Containers::IConstNamedAttributes const& attributes,
                           Core::C2DSize const& size, bool autoWidth, bool autoHeight, bool sizeGiven);
    /// An adapter's layout cell (placed at the current light parent), queued creation and
    /// pushed pair (adapter, its root light widget).
    bool PlaceWidgetAdapter(GUI::CLightWidgetAdapter* adapter, Containers::IConstNamedAttributes const& attributes,
                            Core::C2DSize const& size, bool autoWidth, bool autoHeight, bool sizeGiven);
    /// "cursor", "visible", "auto_focus", "enabled", "opacity", buffering, and the published
    /// "mouse_over", "focus" and "opacity".
    bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, Containers::IConstNamedAttributes const& attributes);
    /// The same with the off-screen mode instead of buffering, and asynchronous redraw at a
    /// refresh mode above 1.
    bool ApplyNativeWidgetAttributes(GUI::IWidget& widget, Containers::IConstNamedAttributes const& attributes);
    /// The widget's layout cell in the current container, its group attributes and the
    /// published "visible"; null when a step failed (the cell then still belongs to its
    /// container).
    GUI::CLightWidgetLayoutCell* CreateLightWidgetLayoutCell(GUI::ILightWidget* widget,
                                                             Containers::IConstNamedAttributes const& attributes,
                                                             Core::C2DSize const& size, bool autoWidth, bool autoHeight,
                                                             bool sizeGiven);
    GUI::CWidgetLayoutCell* CreateWidgetLayoutCell(GUI::IWidget* widget,
                                                   Containers::IConstNamedAttributes const& attributes,
                                                   Core::C2DSize const& size, bool autoWidth, bool autoHeight,
                                                   bool sizeGiven);
    /// The end of a widget element: its pair becomes the last closed widget, then the element
    /// state is popped.
    bool OnWidgetEnd();

    // Plot elements: a light widget bound to its curves, surface or parameter descriptions,
    // its axis configurations and drawer settings, the published drawer properties (every one
    // tried) and the placement at ("width", "height"), also given to the drawer.

    bool OnCurveGraphStart(Containers::IConstNamedAttributes const& attributes);
    bool OnXYCurvesGraphStart(Containers::IConstNamedAttributes const& attributes);
    bool OnSurfaceColormap2DPlotStart(Containers::IConstNamedAttributes const& attributes);
    bool OnCurveGridStart(Containers::IConstNamedAttributes const& attributes);
    /// Without "x_param_info_id" or "y_param_info_id" that axis draws no lines; without both,
    /// a warning. The axis configurations do not fail it.
    bool OnGridStart(Containers::IConstNamedAttributes const& attributes);

    // Scale elements: value labels or a colour gradient along an axis, configured like the
    // plots; the drawer gets the requested size before the placement.

    /// "orientation" "vertical" takes "v_margin" and "text_v_align", else "h_margin" and
    /// "text_h_align"; both margins default to "margin". Its height fits one label line
    /// unless "height" is given, never automatic.
    bool OnRulerStart(Containers::IConstNamedAttributes const& attributes);
    /// "h_margin" and "text_h_align" only.
    bool OnCurveXScaleStart(Containers::IConstNamedAttributes const& attributes);
    /// "v_margin" and "text_v_align" only.
    bool OnCurveYScaleStart(Containers::IConstNamedAttributes const& attributes);
    bool OnColorScaleStart(Containers::IConstNamedAttributes const& attributes);

    // The 3D view and its objects.

    /// VIEW_3D: a 3D object viewer over a new root object, which becomes the current 3D
    /// container; ratios, home viewpoint (angles in degrees), the published ratios, viewpoint
    /// and GL texts under "id", then the native placement. Refused, with only the font and text
    /// colour pushed, inside another view or 3D object.
    bool OnView3DStart(Containers::IConstNamedAttributes const& attributes);
    /// Pops what the matching start pushed: the 3D container, the open widget and the element
    /// state, or only the font and text colour of a refused view.
    bool OnView3DEnd();
    /// COLOR_SURFACE_3D, XY_CURVES_3D and GRID_3D: an object added to the current 3D container
    /// and pushed as the container of what they hold; refused, with nothing pushed, without one.
    bool OnColorSurface3DStart(Containers::IConstNamedAttributes const& attributes);
    bool OnXYCurves3DStart(Containers::IConstNamedAttributes const& attributes);
    bool OnGrid3DStart(Containers::IConstNamedAttributes const& attributes);
    bool On3DObjectEnd();
    /// "opacity", "visible", the position, and with an id the published "opacity" and
    /// "visible" (both tried).
    bool Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object, Containers::IConstNamedAttributes const& attributes);

    // Table rows and collections.

    /// TABLE_ROW: a new current row of the current table ("height" in pixels, or relative
    /// with a trailing '%'). Pushes a font and a text colour only.
    bool OnTableRowStart(Containers::IConstNamedAttributes const& attributes);
    bool OnTableRowEnd();
    /// COLLECTION and FOREACH: the model collection is made at the start; at the end the
    /// recorded content and the state at the element go to a UI item factory that the
    /// collection takes.
    bool OnCollectionStart(Containers::IConstNamedAttributes const& attributes);
    bool OnCollectionEnd();
    bool OnForEachStart(Containers::IConstNamedAttributes const& attributes);
    bool OnForEachEnd();

    // Model object references.

    bool CollectStringId(Containers::IConstNamedAttributes const& attributes);
    bool CollectParamId(Containers::IConstNamedAttributes const& attributes);
    bool CollectXYZParamIds(Containers::IConstNamedAttributes const& attributes);
    bool CollectZoomPadIds(Containers::IConstNamedAttributes const& attributes);
    bool CollectParamInfoId(Containers::IConstNamedAttributes const& attributes);
    bool CollectXYZParamInfoIds(Containers::IConstNamedAttributes const& attributes);
    bool CollectCurveId(Containers::IConstNamedAttributes const& attributes);
    bool CollectSurfaceId(Containers::IConstNamedAttributes const& attributes);
    bool CollectActionId(Containers::IConstNamedAttributes const& attributes);
    bool CollectXYCurveIds(Containers::IConstNamedAttributes const& attributes);
    bool CollectViewpointIds(Containers::IConstNamedAttributes const& attributes);

    /// Each binds the target to the model object named by its id attribute (prefix, may be
    /// null, put before the attribute name) in the link phase, and back to the model's fallback
    /// object of that kind at unload. Without the id attribute nothing is bound: the target
    /// stays on its fallback. The parameter bindings (ConnectConstParam, ConnectParam,
    /// ConnectParamInfo) connect their target once instead: to the object under the id in the
    /// link phase, or to the fallback when the id is not found or not given (at once then);
    /// at unload the target is released, listening to nothing. So a widget built unbound
    /// (EParamBinding: the parameter controls, meters, texts, tool tip, ruler and colour scale)
    /// listens once; the pads' controls and the grids' axis configurations (GRID, GRID_3D) are
    /// built listening to the fallback and switch at link. The targets are borrowed and must
    /// outlive the skin data's disconnectables.
    void ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& target,
                       Containers::IConstNamedAttributes const& attributes);
    void ConnectConstSurface(Core::TIConnect<TConstSurfaceObject>& target,
                             Containers::IConstNamedAttributes const& attributes);
    void ConnectConstParam(Core::TIConnect<TConstParamObject>& target,
                           Containers::IConstNamedAttributes const& attributes);
    void ConnectParam(Core::TIConnect<TParamObject>& target, Containers::IConstNamedAttributes const& attributes,
                      const char* prefix);
    void ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                          Containers::IConstNamedAttributes const& attributes, const char* prefix);
    void ConnectString(Core::TIConnect<TStringObject>& target, Containers::IConstNamedAttributes const& attributes,
                       const char* prefix);
    void ConnectConstString(Core::TIConnect<TConstStringObject>& target,
                            Containers::IConstNamedAttributes const& attributes, const char* prefix);
    void ConnectConstCurve(Core::TIConnect<TConstCurveObject>& target,
                           Containers::IConstNamedAttributes const& attributes, const char* prefix);

    // Parameter display bindings. prefix (may be null) goes before every attribute name read
    // and every published suffix. Every step runs; the result is the AND of the publications.

    /// Positions count, response curve, reverse, zoom, offset, zoom positions and scale; with
    /// an id, the published "reverse", "positions_count", "zoom" and "offset".
    bool ApplyViewerConfigAttributes(DataModel::Controls::IParamViewerConfig& config,
                                     Containers::IConstNamedAttributes const& attributes, const char* prefix);
    /// The x, y and z configurations under prefix + "x_", "y_" and "z_".
    bool ApplySurfaceViewerAttributes(DataModel::Controls::ISurfaceViewer& viewer,
                                      Containers::IConstNamedAttributes const& attributes, const char* prefix);
    /// The x and y configurations, then the orientation ("orientation", never prefixed) and its
    /// published form under the prefix.
    bool ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                    Containers::IConstNamedAttributes const& attributes, const char* prefix);
    /// The viewer's own configuration and its display position as the read-only "value".
    bool ApplyParamViewerAttributes(DataModel::Controls::IParamViewer& viewer,
                                    Containers::IConstNamedAttributes const& attributes);
    /// The pushed flag as the read-only "pushed", re-read on every change of the state.
    bool PublishPushedState(DataModel::GUIWidgets::CPushableWidgetState& state,
                            Containers::IConstNamedAttributes const& attributes);

    // Parameter controls.

    /// The viewer configuration, "fine_ratio", the published position and the control's
    /// registration as a capture object of the skin.
    bool ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                     Containers::IConstNamedAttributes const& attributes, const char* prefix);
    /// The control's display position as the read-write id + "." + prefix + "value".
    bool PublishParamControlValue(DataModel::Controls::CParamControl& control,
                                  Containers::IConstNamedAttributes const& attributes, const char* prefix);

    // Film-strip and track elements: bound, configured and sized from their images, then placed
    // with PlaceLightWidget (mouse input on by default for the controls, off for the meters).

    bool OnImageParamKnobStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageParamSliderStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageParamButtonStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageParamToggleSwitchStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageParamMeterStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageParamLinearMeterStart(Containers::IConstNamedAttributes const& attributes);
    /// The invisible forms take "width" and "height" (-1: that side automatic, any other
    /// negative value 0); the menu buttons the value format of their entries.
    bool OnInvisibleParamButtonStart(Containers::IConstNamedAttributes const& attributes);
    bool OnInvisibleParamToggleSwitchStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageParamMenuButtonStart(Containers::IConstNamedAttributes const& attributes);
    bool OnInvisibleParamMenuButtonStart(Containers::IConstNamedAttributes const& attributes);

    // Image and action button elements.

    bool OnTextStart(Containers::IConstNamedAttributes const& attributes);
    bool OnTextFieldStart(Containers::IConstNamedAttributes const& attributes);
    bool OnParamTextStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageGroupBoxStart(Containers::IConstNamedAttributes const& attributes);
    bool OnImageActionButtonStart(Containers::IConstNamedAttributes const& attributes);
    bool OnInvisibleActionButtonStart(Containers::IConstNamedAttributes const& attributes);

    // Tool tips: created in the enclosing widget at the end of SKIN; they push nothing.

    /// With "string_id", the string's text in the plain style, else the fixed "text".
    bool OnTooltipStart(Containers::IConstNamedAttributes const& attributes);
    bool OnTooltipEnd();
    /// The text of the parameter's value, written with the element's value format.
    bool OnParamTooltipStart(Containers::IConstNamedAttributes const& attributes);
    bool OnParamTooltipEnd();
    /// Colours, delay, show time, show on click, and a font made from the default tool-tip
    /// font with the element's own font attributes (the element font is not inherited).
    void ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                Containers::IConstNamedAttributes const& attributes);
    /// The base of every tool-tip font: the default font description, made on first use.
    Graphics::CFont const& GetDefaultTooltipFont();
    // Text edit boxes: native text fields from the start (never in an adapter), placed with
    // PlaceNativeWidget at "width" by "height" (100 by 20 by default).

    bool OnTextEditBoxStart(Containers::IConstNamedAttributes const& attributes);
    bool OnParamTextEditBoxStart(Containers::IConstNamedAttributes const& attributes);
    /// Current text colour and font, "background_color", "show_edges" (bordered unless
    /// "false"), "change_on_type" (on only for "true"), the native widget attributes and the
    /// placement.
    bool ApplyTextEditBoxAttributes(GUI::Widgets::CTextEditBoxBase& box,
                                    Containers::IConstNamedAttributes const& attributes);

    // Pads, joystick, scratch pad and parameter text control. The multi-parameter elements
    // bind a control only when its prefixed "param_id" is present; the pads take "width" and
    // "height" (-1: that side automatic).

    bool OnXYZoomSelectPadStart(Containers::IConstNamedAttributes const& attributes);
    /// Warns when neither "x_param_id" nor "y_param_id" is present.
    bool OnXYParamPadStart(Containers::IConstNamedAttributes const& attributes);
    /// An absent axis is disabled (z also stops being handled); a bound one reads its
    /// prefixed "enabled".
    bool OnXYZImageParamJoystickStart(Containers::IConstNamedAttributes const& attributes);
    /// Publishes the three pixel ranges on request.
    bool OnXYZParamScratchPadStart(Containers::IConstNamedAttributes const& attributes);
    /// A text colour per widget state; measured unless "width" and "height" are given.
    bool OnParamTextControlStart(Containers::IConstNamedAttributes const& attributes);

    /// A message of the handlers (level 0).
    void LogMessage(int type, const char* text);
    /// The warning for a font attribute that ApplyFontAttributes refused.
    void WarnRefusedFontAttribute(Containers::IConstNamedAttributes const& attributes);
    /// The warning for an image file that gave no image, once per file and skin.
    void ReportUnloadedImage(const char* path, const char* reason);

private:
    struct COpenEntry
    {
        GUI::IChildCreate* widget;
        std::unique_ptr<Core::ICommand> command;
    };

    void ApplyState(CHandlerState const& state);
    /// Reads back the insert position and current row of the state's container and table.
    static void ReadBackPositions(CHandlerState& state);
    void DeleteOpenCommands();
    /// The last native widget queued into the native view that the next one goes to.
    GUI::IWidget*& LastQueuedNative()
    {
        return m_nativeLevels.empty() ? m_state.nativeAfter : m_nativeLevels.back().lastChild;
    }
    /// "cursor", "visible" and "auto_focus".
    void ApplyCommonWidgetAttributes(GUI::IWidgetBase& widget, Containers::IConstNamedAttributes const& attributes);
    /// "enabled", "opacity" and the published "mouse_over", "focus" and "opacity".
    bool ApplyWidgetStateAttributes(GUI::IWidgetBase& widget, Containers::IConstNamedAttributes const& attributes);
    /// The item factories of this handler let their items create their own widgets.
    void DetachItemFactories();
    void ForgetLastCollection();
    /// The end of COLLECTION (forEach false) or FOREACH.
    bool HandOverCollectionContent(bool forEach);
    /// The id text of prefix + name, or null when the element lacks it.
    static const char* GetPrefixedValue(Containers::IConstNamedAttributes const& attributes, const char* prefix,
                                        const char* name);
    /// Queues the connect command of target's member for id and registers the rebinding to
    /// fallback; nothing for a null id.
    template <class Target, class Object, class Argument>
    void Bind(Target& target, void (Target::*member)(Argument&), Argument& fallback, const char* id);
    template <class Object>
    void BindTo(Core::TIConnect<Object>& target, Object& fallback, const char* id);
    /// Connects target once, through connect, to the object under id in the link phase (to
    /// fallback when it is not found, at once without an id), and registers its release to
    /// fallback at unload.
    template <class Target, class Object, class Argument>
    void BindOnce(Target& target, void (Target::*connect)(Argument&), void (Target::*release)(Argument&),
                  Argument& fallback, const char* id);
    template <class Object>
    void BindParamOnce(Core::TIConnect<Object>& target, Object& fallback, const char* id);

    CSkinParser* m_parser;
    std::vector<Layout::IGroupLayoutCell*> m_containers;
    std::vector<Layout::CTableLayoutCell*> m_tables;
    std::vector<GUI::OpenGL::I3DObject*> m_containers3D;
    std::vector<CWidgetPair> m_openWidgets;
    /// One entry per open widget with a native widget: that widget and the last native widget
    /// queued into it. Light widgets put their native children into the nearest one's view.
    struct CNativeLevel
    {
        GUI::IWidget* widget;
        GUI::IWidget* lastChild;
    };
    std::vector<CNativeLevel> m_nativeLevels;
    /// One entry per open VIEW_3D: true when its start was refused.
    std::vector<bool> m_refusedViews3D;
    std::vector<std::unique_ptr<Graphics::CSharedFont>> m_fonts;
    std::vector<std::uint32_t> m_textColors;
    CWidgetPair m_lastClosed;
    std::vector<COpenEntry> m_openList;
    CoreUtilities::CMemMessageLog* m_log;
    GUI::CResourcesManager* m_resources;
    CSkinModelFactory m_modelFactory;
    ISkinUI* m_skinUI;
    ISkinUI* m_outerSkinUI;
    ISkinWidgetOpenList* m_openListTarget;
    bool m_rootEndFlag = true;
    std::set<std::string> m_reportedImages; // image files already reported in this skin
    CHandlerState m_state;
    std::vector<CExtraElement> m_extraElements;
    std::unique_ptr<Graphics::CFont> m_defaultTooltipFont;
    /// Made by this handler and taken by a collection (owned there); detached at the end of
    /// SKIN.
    std::vector<CSkinUICollectionItemFactory*> m_itemFactories;
    /// The last collection kept, for the one that may follow it at the same place; of the skin
    /// being parsed only (its factory goes with the skin).
    CSkinUICollectionItemFactory* m_lastCollection = nullptr;
    CSkinUICollectionItemFactory* m_itemOwner = nullptr;
    int m_itemIndex = 0;
};

} // namespace Orvex::SkinEngine
