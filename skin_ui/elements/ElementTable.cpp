// The registration tables of the UI elements: one row per element in the order of the element
// table, with its parse-pass handlers and its pre-parse collector. Elements join as their
// creators arrive.

#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/ElementRegistration.h"
#include "skin_ui/SkinUINames.h"

namespace Orvex::SkinEngine {

namespace {

using Handler = CSkinUIElementsHandler;
using TStart = bool (Handler::*)(Containers::IConstNamedAttributes const&);
using TEnd = bool (Handler::*)();

// One row of the registration table. Each of the three handlers is a pointer to a member of the
// elements handler, and null means that the element takes no part in that step, which both
// register functions test before they register anything. An element can thus have a start without
// an end, or go without a collector.
struct CElement
{
    // The key for both passes: the start and end handlers and the collector of a row are
    // registered under this one name.
    const char* name;
    TStart start;
    // Null in the kLoadFont row, so no end handler is registered for that element. The other rows
    // need theirs to undo what their start pushed or to finish what it opened.
    TEnd end;
    // Has the type of a start handler because the pre-parse pass registers it as one: it sees the
    // same attributes, but requests the ids in them and builds nothing.
    TStart collect;
};

namespace E = UINames::Element;

// The three handlers of a row have to fit together. The end must undo the pushes of its start:
// kTable has OnTableEnd because its start also pushes the table, which OnLayoutElementEnd would
// leave in place. The collector must request the attributes that the start later binds:
// CollectActionId asks for both attributes that ConnectAction may read. An id that is bound but
// not collected would not be requested by this pass.
const CElement kElements[] = {
    {E::kLoadFont, &Handler::OnLoadFontStart, nullptr, nullptr},
    {E::kColumn, &Handler::OnColumnStart, &Handler::OnLayoutElementEnd, nullptr},
    {E::kRow, &Handler::OnRowStart, &Handler::OnLayoutElementEnd, nullptr},
    {E::kCell, &Handler::OnCellStart, &Handler::OnLayoutElementEnd, nullptr},
    {E::kLayerStack, &Handler::OnLayerStackStart, &Handler::OnLayoutElementEnd, nullptr},
    {E::kTable, &Handler::OnTableStart, &Handler::OnTableEnd, nullptr},
    {E::kTableRow, &Handler::OnTableRowStart, &Handler::OnTableRowEnd, nullptr},
    {E::kText, &Handler::OnTextStart, &Handler::OnWidgetEnd, &Handler::CollectStringId},
    {E::kImage, &Handler::OnImageStart, &Handler::OnWidgetEnd, nullptr},
    {E::kImageGroupBox, &Handler::OnImageGroupBoxStart, &Handler::OnWidgetEnd, nullptr},
    {E::kTextField, &Handler::OnTextFieldStart, &Handler::OnWidgetEnd, &Handler::CollectStringId},
    {E::kTextEditBox, &Handler::OnTextEditBoxStart, &Handler::OnWidgetEnd, &Handler::CollectStringId},
    {E::kImageParamButton, &Handler::OnImageParamButtonStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kImageParamToggleSwitch, &Handler::OnImageParamToggleSwitchStart, &Handler::OnWidgetEnd,
     &Handler::CollectParamId},
    {E::kInvisibleParamToggleSwitch, &Handler::OnInvisibleParamToggleSwitchStart, &Handler::OnWidgetEnd,
     &Handler::CollectParamId},
    {E::kImageParamSlider, &Handler::OnImageParamSliderStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kImageParamMeter, &Handler::OnImageParamMeterStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kImageParamLinearMeter, &Handler::OnImageParamLinearMeterStart, &Handler::OnWidgetEnd,
     &Handler::CollectParamId},
    {E::kImageParamKnob, &Handler::OnImageParamKnobStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kImageParamMenuButton, &Handler::OnImageParamMenuButtonStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kInvisibleParamMenuButton, &Handler::OnInvisibleParamMenuButtonStart, &Handler::OnWidgetEnd,
     &Handler::CollectParamId},
    {E::kXyzParamScratchPad, &Handler::OnXYZParamScratchPadStart, &Handler::OnWidgetEnd, &Handler::CollectXYZParamIds},
    {E::kXyzImageParamJoystick, &Handler::OnXYZImageParamJoystickStart, &Handler::OnWidgetEnd,
     &Handler::CollectXYZParamIds},
    {E::kXyParamPad, &Handler::OnXYParamPadStart, &Handler::OnWidgetEnd, &Handler::CollectXYZParamIds},
    {E::kXyZoomSelectPad, &Handler::OnXYZoomSelectPadStart, &Handler::OnWidgetEnd, &Handler::CollectZoomPadIds},
    {E::kParamText, &Handler::OnParamTextStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kParamTextEditBox, &Handler::OnParamTextEditBoxStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kInvisibleParamButton, &Handler::OnInvisibleParamButtonStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kParamTooltip, &Handler::OnParamTooltipStart, &Handler::OnParamTooltipEnd, &Handler::CollectParamId},
    {E::kTooltip, &Handler::OnTooltipStart, &Handler::OnTooltipEnd, &Handler::CollectStringId},
    {E::kParamTextControl, &Handler::OnParamTextControlStart, &Handler::OnWidgetEnd, &Handler::CollectParamId},
    {E::kRuler, &Handler::OnRulerStart, &Handler::OnWidgetEnd, &Handler::CollectParamInfoId},
    {E::kColorScale, &Handler::OnColorScaleStart, &Handler::OnWidgetEnd, &Handler::CollectParamInfoId},
    {E::kGrid, &Handler::OnGridStart, &Handler::OnWidgetEnd, &Handler::CollectXYZParamInfoIds},
    {E::kCurveGraph, &Handler::OnCurveGraphStart, &Handler::OnWidgetEnd, &Handler::CollectCurveId},
    {E::kXyCurvesGraph, &Handler::OnXYCurvesGraphStart, &Handler::OnWidgetEnd,
     // The graph binds its curves behind "x_" and "y_": the pre-parse requests those.
     &Handler::CollectXYCurveIds},
    {E::kCurveGrid, &Handler::OnCurveGridStart, &Handler::OnWidgetEnd, &Handler::CollectCurveId},
    {E::kCurveXscale, &Handler::OnCurveXScaleStart, &Handler::OnWidgetEnd, &Handler::CollectCurveId},
    {E::kCurveYscale, &Handler::OnCurveYScaleStart, &Handler::OnWidgetEnd, &Handler::CollectCurveId},
    {E::kSurfaceColormap2DPlot, &Handler::OnSurfaceColormap2DPlotStart, &Handler::OnWidgetEnd,
     &Handler::CollectSurfaceId},
    {E::kImageActionButton, &Handler::OnImageActionButtonStart, &Handler::OnWidgetEnd, &Handler::CollectActionId},
    {E::kInvisibleActionButton, &Handler::OnInvisibleActionButtonStart, &Handler::OnWidgetEnd,
     &Handler::CollectActionId},
    {E::kView3D, &Handler::OnView3DStart, &Handler::OnView3DEnd, &Handler::CollectViewpointIds},
    {E::kXyCurves3D, &Handler::OnXYCurves3DStart, &Handler::On3DObjectEnd, &Handler::CollectXYCurveIds},
    {E::kColorSurface3D, &Handler::OnColorSurface3DStart, &Handler::On3DObjectEnd, &Handler::CollectSurfaceId},
    {E::kGrid3D, &Handler::OnGrid3DStart, &Handler::On3DObjectEnd, &Handler::CollectXYZParamInfoIds},
    {E::kCollection, &Handler::OnCollectionStart, &Handler::OnCollectionEnd, nullptr},
    {E::kForEach, &Handler::OnForEachStart, &Handler::OnForEachEnd, nullptr},
};

// The parser's commands over an extra element's functions.
class CExtraStart : public CSkinParser::IStartHandler
{
public:
    using TFunction = bool (*)(void*, Handler&, Containers::IConstNamedAttributes const&);
    // Keeps a reference to the handler and the bare context pointer, so both must stay valid for
    // as long as the parser may run this command. The function is not tested here; both register
    // functions create the command for a non-null function.
    CExtraStart(Handler& handler, TFunction function, void* context)
        : m_handler(handler), m_function(function), m_context(context)
    {
    }
    bool Execute(Containers::IConstNamedAttributes const& attributes) override
    {
        // The function's result goes back to the parser unchanged, so an extra element reports
        // failure in the same way as a built-in one.
        return m_function(m_context, m_handler, attributes);
    }

private:
    Handler& m_handler;
    TFunction m_function;
    // Handed back to the function as it came: this class neither reads nor releases it.
    void* m_context;
};

// The counterpart for element ends. It is a class of its own because an end has no attributes, so
// both the parser's interface and the function's signature differ from those of a start. The start
// and end of an extra element get the same context, through which they can share data.
class CExtraEnd : public CSkinParser::IEndHandler
{
public:
    using TFunction = bool (*)(void*, Handler&);
    CExtraEnd(Handler& handler, TFunction function, void* context)
        : m_handler(handler), m_function(function), m_context(context)
    {
    }
    bool Execute() override { return m_function(m_context, m_handler); }

private:
    Handler& m_handler;
    TFunction m_function;
    void* m_context;
};

} // namespace

// Sets up the parse pass from three sources in turn: the model factory's own elements, the table
// above and the extra elements.
void CSkinUIElementsHandler::RegisterElementHandlers()
{
    m_modelFactory.RegisterParseHandlers();
    for (CElement const& element : kElements)
    {
        if (element.start != nullptr)
            RegisterElementStartHandler(*m_parser, element.name, this, element.start);
        if (element.end != nullptr)
            RegisterElementEndHandler(*m_parser, element.name, this, element.end);
    }
    // The commands copy the function and context out of the row and keep no reference to the row
    // itself.
    for (CExtraElement const& element : m_extraElements)
    {
        if (element.start != nullptr)
            m_parser->AddElementStartHandler(element.name, new CExtraStart(*this, element.start, element.context));
        // Tested apart from the start, so an extra element may have either one without the other.
        if (element.end != nullptr)
            m_parser->AddElementEndHandler(element.name, new CExtraEnd(*this, element.end, element.context));
    }
}

// Sets up the pre-parse pass, in which elements just name the model objects they refer to.
// Collectors work from the attributes alone, so no end handlers are registered, and none of the
// table's start handlers, which would create widgets and cells.
void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    m_modelFactory.RegisterPreParseHandlers();
    for (CElement const& element : kElements)
        if (element.collect != nullptr)
            RegisterElementStartHandler(*m_parser, element.name, this, element.collect);
    // A collector has the signature of a start function, so the same command class serves both;
    // just the function it is given differs.
    for (CExtraElement const& element : m_extraElements)
        if (element.collect != nullptr)
            m_parser->AddElementStartHandler(element.name, new CExtraStart(*this, element.collect, element.context));
}

} // namespace Orvex::SkinEngine
