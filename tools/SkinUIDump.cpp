// skin-ui-dump FILE [--png OUT] [--plugin BUNDLE [--set NAME=VALUE]...]: loads the skin FILE
// into a skin window in a stand-in frame window, without a plug-in or with the objects of a
// bundle's instance (CBundleSkinObjects), and prints the font that text is measured with, the
// widget tree (class, frame in window coordinates, drawer size, bound objects with their
// positions count and response curve, the texts of the tool tips created in it; a 3D view's
// scene below it), the tool tips, the model's objects and the messages of the load. With --png
// the skin window is saved as a PNG file. Exit status 0 when the skin loaded, 1 when it did not
// (or the bundle, a --set or the PNG failed), 2 on a usage error.

#include "SkinEngine/LookupObject.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "tools/CBundleSkinObjects.h"
#include "tools/CElementStreamRecorder.h"
#include "tools/CSkinWindowHost.h"
#include "tools/ModelObjectLines.h"
#include "tools/SkinUIDumpOptions.h"
#include "skin_ui/CGUISkinWindow.h"
#include "core/IConstValueIterator.h"
#include "datamodel/EParamValueCurve.h"
#include "gui/ILightWidget.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "gui/osx/CTooltipBase.h"
#include "gui/opengl/C3DObjectBase.h"
#include "gui/opengl/CGUI3DObjectViewer.h"
#include "gui/osx/CWidget.h"
#include "platform/coregraphics/CoreText.h"
#include "widgets/gui/CGUIColorScaleViewer.h"
#include "widgets/gui/CGUICurveViewer.h"
#include "widgets/gui/CGUIGrid.h"
#include "widgets/gui/CGUIImageParamButton.h"
#include "widgets/gui/CGUIImageParamDropDownList.h"
#include "widgets/gui/CGUIImageParamJoystick.h"
#include "widgets/gui/CGUIImageParamKnob.h"
#include "widgets/gui/CGUIImageParamLinearMeter.h"
#include "widgets/gui/CGUIImageParamMeter.h"
#include "widgets/gui/CGUIImageParamToggleSwitch.h"
#include "widgets/gui/CGUIInvisibleParamButton.h"
#include "widgets/gui/CGUIInvisibleParamDropDownList.h"
#include "widgets/gui/CGUIInvisibleParamToggleSwitch.h"
#include "widgets/gui/CGUIParamMouseCoordinates.h"
#include "widgets/gui/CGUIParamTextControl.h"
#include "widgets/gui/CGUIParamTextWidget.h"
#include "widgets/gui/CGUIRuler.h"
#include "widgets/gui/CGUIStringEditableViewer.h"
#include "widgets/gui/CGUIStringViewer.h"
#include "widgets/gui/CGUISurfaceColorMap.h"
#include "widgets/gui/CGUISysParamCheckBox.h"
#include "widgets/gui/CGUISysParamDropDownList.h"
#include "widgets/gui/CGUISysParamTextEditBox.h"
#include "widgets/gui/CGUISysParamTooltip.h"
#include "widgets/gui/CGUISysStringEditBox.h"
#include "widgets/gui/CGUISysStringTooltip.h"
#include "widgets/gui/CGUIXYZoomSelector.h"
#include "widgets/gui/CParamScratchPad.h"
#include "widgets/gui/CSkinLinearParamSlider.h"
#include "widgets/gui/CXYCurvesViewer.h"
#include "widgets/opengl/C3DColorSurface.h"
#include "widgets/opengl/C3DGrid.h"
#include "widgets/opengl/C3DXYZCurves.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

using namespace Orvex;
using namespace Orvex::SkinEngine;
namespace Controls = Orvex::DataModel::Controls;
namespace W = Orvex::DataModel::GUIWidgets;

namespace {

// A null text prints as "", the same as an empty one. Quotes inside the text are not escaped.
std::string Quoted(char const* text) { return std::string("\"") + (text != nullptr ? text : "") + "\""; }

/// The class's name without its namespaces.
std::string ClassName(std::type_info const& type)
{
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. On failure it
    // returns null with a non-zero status, and the mangled name is printed instead.
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template names keep their namespaces, because the last "::" may lie inside the arguments:
    // A::B<C::D> would be cut to "D>". A plain A::B becomes "B".
    if (name.find('<') == std::string::npos)
    {
        const std::size_t colon = name.rfind("::");
        if (colon != std::string::npos)
            name = name.substr(colon + 2);
    }
    return name;
}

/// The id under which the model holds the object, or "(fallback)" for one it does not hold
/// (the model's stand-in for a missing object).
template <class T>
std::string IdOf(ISkinDynamicObjectsDictionary const& objects, T const& object)
{
    // The search runs backwards from the ids: each one is looked up as a T and the address of the
    // result compared with the object. If several ids name the same object, the first in iteration
    // order is printed. One call may cost a lookup for each id in the dictionary.
    std::unique_ptr<Containers::IConstValueIterator<char const*>> iterator(objects.CreateIdIterator());
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
        if (LookupObject<T>(objects, iterator->GetValue(), false) == &object)
            return Quoted(iterator->GetValue());
    return "(fallback)";
}

std::string ConfigText(Controls::CParamViewerConfig const& config)
{
    // A negative number prints as "custom" and never reaches the cast to EParamValueCurve. With
    // 128 positions the result is " positions 128 curve custom"; the leading space lets callers
    // append it directly.
    const int curve = config.GetResponseCurve();
    return " positions " + std::to_string(config.GetTotalPositionsCount()) + " curve " +
           (curve < 0
                ? std::string("custom")
                : DataModel::Objects::GetValueCurveName(static_cast<DataModel::Objects::EParamValueCurve>(curve)));
}

/// One binding of a widget: what it is bound to and, for a parameter display, its positions
/// count and response curve.
template <class B>
std::string BindingText(B& binding, ISkinDynamicObjectsDictionary const& objects)
{
    std::string text;
    // The branch is chosen at compile time from the type the accessor returns, so only calls that
    // B supports are compiled. The first matching base wins: a type that is both an IParamViewer
    // and an ICurveViewer shows its parameter alone. A type with none of these bases leaves the
    // text empty.
    if constexpr (std::is_base_of_v<Controls::IParamViewer, B>)
        text = " param " + IdOf<TConstParamObject>(objects, binding.GetConstParam());
    else if constexpr (std::is_base_of_v<Controls::IParamTextViewer, B>)
        text = " param " + IdOf<TConstParamObject>(objects, binding.GetParam()) + " text " + Quoted(binding.GetValue());
    else if constexpr (std::is_base_of_v<Controls::CBaseStringViewer, B>)
        text = " string " + Quoted(binding.GetValue());
    else if constexpr (std::is_base_of_v<Controls::ICurveViewer, B>)
        text = " curve " + IdOf<TConstCurveObject>(objects, binding.GetCurve());
    else if constexpr (std::is_base_of_v<Controls::ISurfaceViewer, B>)
        text = " surface " + IdOf<TConstSurfaceObject>(objects, binding.GetSurface());
    // A separate test and not one more branch: a parameter viewer that is also a
    // CParamViewerConfig gets both parts, while a bare config prints just its positions and curve.
    if constexpr (std::is_base_of_v<Controls::CParamViewerConfig, B>)
        text += ConfigText(binding);
    return text;
}

// The widgets' accessors of their bindings: each one a widget class has is shown, under its
// label.
#define ORVEX_DUMP_BINDING(Accessor, label)                                                                            \
    template <class T>                                                                                                 \
    auto Accessor##Text(T& widget, ISkinDynamicObjectsDictionary const& objects, int)                                  \
        ->decltype(widget.Accessor(), std::string())                                                                   \
    {                                                                                                                  \
        return std::string(label) + BindingText(widget.Accessor(), objects);                                           \
    }                                                                                                                  \
    template <class T>                                                                                                 \
    std::string Accessor##Text(T&, ISkinDynamicObjectsDictionary const&, long)                                         \
    {                                                                                                                  \
        return std::string();                                                                                          \
    }
// Each use makes two overloads, here GetControlText. The argument 0 prefers the int version, which
// exists only if widget.GetControl() compiles; otherwise the long version is left and returns an
// empty string. A widget class without the accessor therefore needs no special case. The axis
// labels tell apart bindings that would otherwise read alike.
ORVEX_DUMP_BINDING(GetControl, "")
ORVEX_DUMP_BINDING(GetViewer, "")
ORVEX_DUMP_BINDING(GetTextViewer, "")
ORVEX_DUMP_BINDING(GetTextControl, "")
ORVEX_DUMP_BINDING(GetStringViewer, "")
ORVEX_DUMP_BINDING(GetStringControl, "")
ORVEX_DUMP_BINDING(GetConfig, "")
ORVEX_DUMP_BINDING(GetXControl, " x:")
ORVEX_DUMP_BINDING(GetYControl, " y:")
ORVEX_DUMP_BINDING(GetZControl, " z:")
ORVEX_DUMP_BINDING(GetXViewer, " x:")
ORVEX_DUMP_BINDING(GetYViewer, " y:")
ORVEX_DUMP_BINDING(GetXConfig, " x axis:")
ORVEX_DUMP_BINDING(GetYConfig, " y axis:")
ORVEX_DUMP_BINDING(GetZConfig, " z axis:")
#undef ORVEX_DUMP_BINDING

template <class T>
std::string BindingsOf(T& widget, ISkinDynamicObjectsDictionary const& objects)
{
    // The order of the terms is the order of the bindings in the printed line. A new accessor
    // needs a line in the macro list above and a term here, or it is not printed.
    return GetControlText(widget, objects, 0) + GetViewerText(widget, objects, 0) +
           GetTextViewerText(widget, objects, 0) + GetTextControlText(widget, objects, 0) +
           GetStringViewerText(widget, objects, 0) + GetStringControlText(widget, objects, 0) +
           GetConfigText(widget, objects, 0) + GetXControlText(widget, objects, 0) +
           GetYControlText(widget, objects, 0) + GetZControlText(widget, objects, 0) +
           GetXViewerText(widget, objects, 0) + GetYViewerText(widget, objects, 0) +
           GetXConfigText(widget, objects, 0) + GetYConfigText(widget, objects, 0) + GetZConfigText(widget, objects, 0);
}

/// The bindings of the first of the widget classes that the object is.
template <class... Widgets>
struct CBindingDescriber
{
    // Object is the interface the caller walks with, such as IWidget or I3DObject. The widget
    // classes come from the template list, so one describer serves all of these hierarchies.
    template <class Object>
    static std::string Describe(Object* object, ISkinDynamicObjectsDictionary const& objects)
    {
        // The fold over || stops at the first class whose cast succeeds. For an object that is of
        // two listed classes, the earlier one decides which accessors are shown. An object of no
        // listed class gives an empty text, and its line then simply has no bindings.
        std::string text;
        (void)((TryOne<Widgets>(object, objects, text)) || ...);
        return text;
    }

private:
    template <class Widget, class Object>
    static bool TryOne(Object* object, ISkinDynamicObjectsDictionary const& objects, std::string& text)
    {
        auto* widget = dynamic_cast<Widget*>(object);
        if (widget == nullptr)
            return false;
        // The static type is now Widget, so the accessor overloads are resolved against the
        // concrete class and not against the interface. A match counts even if it yields no text,
        // and ends the search.
        text = BindingsOf(*widget, objects);
        return true;
    }
};

using CWidgetBindings =
    CBindingDescriber<W::CGUIImageParamKnob, W::CGUIImageParamButton, W::CGUIImageParamDropDownList,
                      W::CGUIImageParamJoystick, W::CGUIImageParamLinearMeter, W::CGUIImageParamMeter,
                      W::CGUIImageParamToggleSwitch, W::CGUIInvisibleParamButton, W::CGUIInvisibleParamDropDownList,
                      W::CGUIInvisibleParamToggleSwitch, W::CGUIParamMouseCoordinates, W::CGUIParamTextControl,
                      W::CGUIParamTextWidget, W::CGUIRuler, W::CGUIXCurveRuler, W::CGUIYCurveRuler,
                      W::CGUIStringEditableViewer, W::CGUIStringViewer, W::CGUISurfaceColorMap, W::CGUISysParamCheckBox,
                      W::CGUISysParamDropDownList, W::CGUISysParamTextEditBox, W::CGUISysStringEditBox,
                      W::CGUIXYZoomSelector, W::CParamScratchPad, W::CSkinLinearParamSlider, W::CXYCurvesViewer,
                      W::CGUICurveViewer, W::CGUIGrid, W::CGUICurveGridViewer, W::CGUIColorScaleViewer>;

using CTooltipBindings = CBindingDescriber<W::CGUISysParamTooltip, W::CGUISysStringTooltip>;

using C3DObjectBindings = CBindingDescriber<W::C3DXYZCurves, W::C3DColorSurface, W::C3DGrid>;

// Prints the tree depth first, one line for each node ahead of its children. Native widgets, light
// widgets and 3D objects have separate interfaces, so each kind has its own recursive method;
// Native is the entry and hands over to Scene at a 3D viewer and to Light at an adapter. The
// printer holds references into the skin's data, so the skin must stay loaded while it is used.
class CTreePrinter
{
public:
    explicit CTreePrinter(CGUISkinWindow& skin)
        : m_objects(skin.GetSkinData().GetSkinModel().GetConstAllObjects()), m_tooltips(skin.GetSkinData().GetWidgets())
    {
    }

    void Native(GUI::IWidget& widget, int depth)
    {
        std::string line =
            Indent(depth) + ClassName(typeid(widget)) + Frame(widget.GetPositionInWindow(), widget.GetSize());
        // The graphics are reached through CWidget; a native widget that is not one gets no drawer
        // part.
        if (auto* base = dynamic_cast<GUI::CWidget*>(&widget))
            line += Drawer(base->GetGraphics());
        line += CWidgetBindings::Describe(&widget, m_objects);
        line += Tips(&widget);
        // Printed before any descent, so that the indented lines below belong to this widget.
        std::printf("%s\n", line.c_str());
        // Scene objects come first, then light widgets, then native children, all one level below
        // this widget.
        if (auto* viewer = dynamic_cast<GUI::OpenGL::CGUI3DObjectViewer*>(&widget))
            Scene(viewer->GetRoot(), depth + 1);
        // An adapter may have no root light widget, in which case nothing is added below it.
        if (auto* adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(&widget))
            if (GUI::ILightWidget* root = adapter->GetRootLightWidget())
                Light(*root, depth + 1);
        // The iterator belongs to the caller and is freed on return. A null iterator is taken as a
        // widget without children.
        std::unique_ptr<Containers::I2WaysIterator<GUI::IWidget*>> children(widget.CreateChildrenIterator());
        if (children)
            for (children->First(); !children->IsDone(); children->Next())
                Native(*children->GetCurrent(), depth + 1);
    }

private:
    /// A 3D object and its children: visibility, opacity and bindings.
    void Scene(GUI::OpenGL::I3DObject& object, int depth)
    {
        // %g drops trailing zeros, so 1.0 prints as "1" and 0.5 as "0.5", where std::to_string
        // would give "0.500000". It writes at most six significant digits here, which fits well
        // into 32 characters.
        char opacity[32];
        std::snprintf(opacity, sizeof opacity, "%g", static_cast<double>(object.GetOpacity()));
        std::printf("%s%s%s opacity %s%s\n", Indent(depth).c_str(), ClassName(typeid(object)).c_str(),
                    object.IsVisible() ? "" : " hidden", opacity,
                    C3DObjectBindings::Describe(&object, m_objects).c_str());
        // The children of a hidden object are printed too. An object that is not a C3DObjectBase
        // offers no child access here and ends the branch.
        if (auto* base = dynamic_cast<GUI::OpenGL::C3DObjectBase*>(&object))
            for (std::size_t i = 0; i < base->GetChildCount(); ++i)
                Scene(base->GetChild(i), depth + 1);
    }

    // The counterpart of Native for light widgets. The graphics come straight from the interface,
    // so no cast is needed, and the recursion stays within light widgets: nothing here leads back
    // to Native or Scene.
    void Light(GUI::ILightWidget& widget, int depth)
    {
        const std::string line = Indent(depth) + ClassName(typeid(widget)) +
                                 Frame(widget.GetPositionInWindow(), widget.GetSize()) + Drawer(widget.GetGraphics()) +
                                 CWidgetBindings::Describe(&widget, m_objects) + Tips(&widget);
        std::printf("%s\n", line.c_str());
        std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> children(widget.CreateChildrenIterator());
        if (children)
            for (children->First(); !children->IsDone(); children->Next())
                Light(children->GetCurrentMutable(), depth + 1);
    }

    // Two spaces for each level: the window at depth 1 gets two, a widget at depth 3 gets six. The
    // depth must not be negative, as it is cast to an unsigned size.
    static std::string Indent(int depth) { return std::string(static_cast<std::size_t>(depth) * 2, ' '); }

    static std::string Frame(Core::C2DPoint const& at, Core::C2DSize const& size)
    {
        return " (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(size.width) + " x " +
               std::to_string(size.height) + ")";
    }

    static std::string Drawer(Graphics::I2DGraphics* graphics)
    {
        if (graphics == nullptr)
            return std::string();
        // The size is that of the graphics object, not of the widget, so a mismatch between the
        // two can be seen in the line. A widget without graphics has no drawer part at all.
        const Core::C2DSize size = graphics->GetSize();
        return " drawer " + std::to_string(size.width) + " x " + std::to_string(size.height);
    }

    /// The text of the tool tips created in the widget.
    std::string Tips(GUI::IWidgetBase const* widget) const
    {
        std::string text;
        // The whole list is scanned for each widget printed, as the tips are found by their parent
        // and not from the widget. Children that are not tool tips fail the cast and are passed
        // over.
        for (GUI::IChildCreate* child : m_tooltips)
        {
            auto* tip = dynamic_cast<GUI::Widgets::CTooltipBase*>(child);
            // A tip may hang on a native or a light widget, so both parents are tried. They are
            // cast to IWidgetBase first, to compare pointers of one type. A null parent stays null
            // through the cast and cannot match, since the callers pass the address of a real
            // widget.
            if (tip != nullptr && (dynamic_cast<GUI::IWidgetBase const*>(tip->GetParentWidget()) == widget ||
                                   dynamic_cast<GUI::IWidgetBase const*>(tip->GetParentLightWidget()) == widget))
                text += " tip " + Quoted(tip->GetText());
        }
        return text;
    }

    // Used to turn the objects that widgets are bound to back into ids.
    ISkinDynamicObjectsDictionary const& m_objects;
    std::vector<GUI::IChildCreate*> const& m_tooltips;
};

std::string FontFamily()
{
    // Size 0 asks Core Text for the default size of this font type, which CTFontGetSize reports
    // below. If there is no font the result is just "(none)", without a size.
    CTFontRef font = CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 0, nullptr);
    if (font == nullptr)
        return "(none)";
    std::string text = "(none)";
    if (CFStringRef family = CTFontCopyFamilyName(font))
    {
        // A family name that does not fit into 256 bytes as UTF-8, with its terminator, makes the
        // conversion fail and leaves "(none)" in place.
        char name[256] = {};
        if (CFStringGetCString(family, name, sizeof name, kCFStringEncodingUTF8))
            text = name;
        // Core Foundation functions with Copy or Create in their name return a reference the
        // caller owns, so the family name and the font are each released once.
        CFRelease(family);
    }
    // The cast cuts off a fraction, so 13.5 points would print as 13.
    text += " " + std::to_string(static_cast<int>(CTFontGetSize(font)));
    CFRelease(font);
    return text;
}

// Lists the tool tips with their bindings, while Tips gives their texts beside the parent. As the
// list is read directly, a tip whose parent is not in the printed tree still appears here.
void PrintTooltips(CGUISkinWindow& skin)
{
    ISkinDynamicObjectsDictionary const& objects = skin.GetSkinData().GetSkinModel().GetConstAllObjects();
    std::string lines;
    for (GUI::IChildCreate* child : skin.GetSkinData().GetWidgets())
    {
        if (dynamic_cast<GUI::Widgets::CTooltipBase*>(child) == nullptr)
            continue;
        std::string line = "  " + ClassName(typeid(*child));
        // The describer casts from IChildCreate to the two bound tool tip classes. A tip of
        // another class is listed by its class name alone.
        line += CTooltipBindings::Describe(child, objects);
        lines += line + "\n";
    }
    // The lines are collected first so that the heading is left out when there are no tool tips.
    if (!lines.empty())
        std::printf("tool tips:\n%s", lines.c_str());
}

} // namespace

// Prints the font, the plug-in's name and the messages even if the skin fails to load, so the
// reason for the failure reaches the output. Only the widgets, tool tips, objects and PNG depend
// on a successful load. A failed bundle or --set ends the run earlier, before any of this.
int main(int argc, char** argv)
{
    SSkinUIDumpOptions options;
    // The options reader returns -1 to go on, so 0 must end the program as well: it means that the
    // help was printed.
    if (const int usage = ReadSkinUIDumpOptions(argc, argv, options); usage >= 0)
        return usage;

    // Declared first, destroyed last: the loaded skin reads the instance's parameters.
    CBundleSkinObjects plugin;
    CSkinWindowHost host;
    if (!options.bundle.empty())
    {
        std::string error;
        // The bundle must be open before its parameters can be set. The || stops at the first
        // failure, so the message printed is that of the failed step. Both steps come before the
        // load, so the skin is loaded with the parameters already set.
        if (!plugin.Open(options.bundle, error) || !plugin.SetParameters(options.sets, error))
        {
            std::fprintf(stderr, "skin-ui-dump: %s\n", error.c_str());
            return 1;
        }
    }
    CGUISkinWindow& skin = host.GetSkinWindow();
    // The plugin object exists in either case; without a bundle it was never opened, and null is
    // passed in its place.
    const bool loaded = host.Load(options.file.c_str(), options.bundle.empty() ? nullptr : &plugin);
    std::printf("font: %s\n", FontFamily().c_str());
    if (!options.bundle.empty())
        std::printf("plug-in: %s\n", plugin.GetName().c_str());
    int status = loaded ? 0 : 1;
    if (loaded)
    {
        std::printf("widgets:\n");
        CTreePrinter(skin).Native(skin, 1);
        PrintTooltips(skin);
        std::printf("objects:\n");
        const std::string objects = ModelObjectLines(skin.GetSkinData().GetSkinModel());
        // Indents the objects below their heading: "a\nb\n" prints as "  a" and "  b". Text after
        // the last newline would be dropped, so each object line has to end with one.
        for (std::size_t begin = 0, end; (end = objects.find('\n', begin)) != std::string::npos; begin = end + 1)
            std::printf("  %s\n", objects.substr(begin, end - begin).c_str());
        if (!options.png.empty() && !host.WritePNG(options.png.c_str()))
        {
            // A failed PNG changes the exit status but does not end the run, as the messages still
            // follow.
            std::fprintf(stderr, "skin-ui-dump: cannot write %s\n", options.png.c_str());
            status = 1;
        }
    }
    std::printf("messages:\n");
    // The messages gathered from the plug-in's pre-parse come ahead of those of the skin window.
    std::fputs(CElementStreamRecorder::FormatLog(plugin.GetPreParseMessages()).c_str(), stdout);
    std::fputs(CElementStreamRecorder::FormatLog(skin.GetLastMessages()).c_str(), stdout);
    return status;
}
