// VIEW_3D and the 3D objects drawn in it (COLOR_SURFACE_3D, XY_CURVES_3D, GRID_3D): the viewer
// with its root object, ratios, home viewpoint and published viewpoint, and the objects that
// hang below the root, each the 3D container of the objects nested in it.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "skin_ui/ISkinUI.h"
#include "skin_ui/PropertyPublication.h"
#include "skin_ui/SkinUINames.h"
#include "skin_ui/UIAttributeReaders.h"
#include "core/CCharString.h"
#include "core/IDisconnect.h"
#include "core/IMessageLog.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CStringInfo.h"
#include "gui/opengl/C3DCompositeObject.h"
#include "gui/opengl/CGUI3DObjectViewer.h"
#include "widgets/exposure/PropertyRows.h"
#include "widgets/opengl/C3DColorSurface.h"
#include "widgets/opengl/C3DGrid.h"
#include "widgets/opengl/C3DXYZCurves.h"

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::GUIWidgets::C3DXYZCurves;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;
namespace Attribute = UINames::Attribute;
namespace Value = UINames::Value;
namespace Prefix = UINames::Prefix;
namespace Rows = DataModel::Exposure::Rows;

constexpr char kXRatio[] = "x_ratio";
constexpr char kYRatio[] = "y_ratio";
constexpr char kZRatio[] = "z_ratio";
constexpr char kTx[] = "transform.tx";
constexpr char kTy[] = "transform.ty";
constexpr char kTz[] = "transform.tz";
constexpr char kRx[] = "transform.rx";
constexpr char kRy[] = "transform.ry";
constexpr char kRz[] = "transform.rz";
constexpr char kXPosition[] = "x_position";
constexpr char kYPosition[] = "y_position";
constexpr char kZPosition[] = "z_position";
constexpr char kColor[] = "color";
constexpr char kLowColor[] = "low_color";
constexpr char kHighColor[] = "high_color";
// These two end in a dot because they are prefixes put in front of curve viewer attributes, not
// whole attribute names.
constexpr char kXCurve[] = "x_curve.";
constexpr char kYCurve[] = "y_curve.";
constexpr char kNestedView[] = "Cannot instantiate a 3D viewer within another";
constexpr char kNoViewer[] = "Cannot create 3D Object outside of a 3D Viewer";

// The element's "id", or null when absent or empty: nothing is published then.
const char* PublishingId(IConstNamedAttributes const& attributes)
{
    const char* id = attributes.GetValue(Attribute::kId);
    return id != nullptr && *id != '\0' ? id : nullptr;
}

// One GL text of the viewer as a read-only string, made only when the skin asked for exactly
// its name.
bool PublishText(CSkinUIElementsHandler& handler, const char* id,
                 DataModel::Exposure::TTextRow<CGUI3DObjectViewer> const& row, CGUI3DObjectViewer& viewer)
{
    using TWrapper = DataModel::Exposure::TTextRow<CGUI3DObjectViewer>::TWrapper;
    const Core::CCharString name = DataModel::Exposure::PublishedName(id, nullptr, row.suffix);
    // A text nobody asked for counts as success, so the caller's result turns false only for a
    // real failure.
    if (!handler.GetModelFactory().GetExposure().IsRequested(name.GetString()))
        return true;
    DataModel::Objects::CStringInfo description;
    description.SetName(name.GetString());
    // The wrapper holds a pointer to the viewer and reads through the row's getter, so the viewer
    // must outlive it. The null arguments leave it with no other callback.
    auto* wrapper = new TWrapper(&viewer, row.getter, nullptr, nullptr, nullptr);
    // The name goes into the wrapper before the model receives it.
    wrapper->GetMutableInfo().CopyFrom(description);
    return handler.GetSkinUI().GetModel().AddConstString(name.GetString(),
                                                         static_cast<ISkinModel::TConstStringWrapper*>(wrapper),
                                                         ISkinModelExposure::kUnaskedMask, true);
}

// The common start of the 3D objects: the object joins the current 3D container (owned there)
// and becomes the container of what it holds. Without a container nothing is made or pushed.
template <class Object, class Make>
Object* Start3DObject(CSkinUIElementsHandler& handler, Make make)
{
    // The container is checked before make is called, so a refused object is never allocated.
    // Callers must test for null and stop, because nothing has been attached or pushed in that
    // case.
    I3DObject* parent = handler.GetCurrent3DContainer();
    if (parent == nullptr)
    {
        handler.LogMessage(Core::IMessageLog::kError, kNoViewer);
        return nullptr;
    }
    Object* object = make();
    // The object joins its parent before it becomes the current container itself. Elements that
    // start before the matching end then hang below it rather than beside it.
    parent->AddChild(object);
    handler.Push3DContainer(object);
    return object;
}

// Takes an object of a collection item out of the scene of the skin around the item when the
// item goes: the object would otherwise outlive the item's model objects it is bound to.
class CRemove3DObject : public Core::IDisconnect
{
public:
    // The parent is held by reference and must still exist when Disconnect runs. Neither object is
    // owned here.
    CRemove3DObject(I3DObject& parent, I3DObject& child) : m_parent(parent), m_child(&child) {}
    void Disconnect() override
    {
        if (m_child != nullptr)
            m_parent.RemoveChild(m_child);
        // Clearing the pointer makes a second Disconnect do nothing, so the child is removed at
        // most once.
        m_child = nullptr;
    }

private:
    I3DObject& m_parent;
    I3DObject* m_child;
};

} // namespace

bool CSkinUIElementsHandler::OnView3DStart(IConstNamedAttributes const& attributes)
{
    // This comes before the nesting check, so a refused view has also pushed a font and a colour.
    // OnView3DEnd counts on that and pops them in its refused branch.
    PushFontAndTextColor(attributes);
    if (GetCurrent3DContainer() != nullptr)
    {
        LogMessage(Core::IMessageLog::kError, kNestedView);
        // Each start pushes one flag and each end pops one, so ends match their starts when views
        // are nested. With a view inside a view the flags are false, true: the inner end sees true
        // and leaves the outer view's container alone.
        m_refusedViews3D.push_back(true);
        return false;
    }
    m_refusedViews3D.push_back(false);
    auto* root = new GUI::OpenGL::C3DCompositeObject;
    // The root becomes the current 3D container, which is what lets Start3DObject accept the
    // objects nested in this element.
    Push3DContainer(root);
    auto* viewer = new CGUI3DObjectViewer(root);
    COpenGLWidget& view = *viewer;

    view.SetScaleX(Containers::GetFloatAttribute(attributes, kXRatio, 1.0f));
    view.SetScaleY(Containers::GetFloatAttribute(attributes, kYRatio, 1.0f));
    view.SetScaleZ(Containers::GetFloatAttribute(attributes, kZRatio, 1.0f));
    // The six values below describe the home viewpoint. Only the Z translation has a default other
    // than 0: it is -2, so that the scene does not start at the origin of the view.
    view.SetDefaultTranslationX(Containers::GetFloatAttribute(attributes, kTx, 0.0f));
    view.SetDefaultTranslationY(Containers::GetFloatAttribute(attributes, kTy, 0.0f));
    view.SetDefaultTranslationZ(Containers::GetFloatAttribute(attributes, kTz, -2.0f));
    // Degrees here; the view keeps radians.
    view.SetDefaultRotationX(Containers::GetFloatAttribute(attributes, kRx, 0.0f));
    view.SetDefaultRotationY(Containers::GetFloatAttribute(attributes, kRy, 0.0f));
    view.SetDefaultRotationZ(Containers::GetFloatAttribute(attributes, kRz, 0.0f));
    // Must follow the setters above, since the viewpoint they define is the one the view is reset
    // to.
    view.ResetView();

    const int width = Containers::GetIntAttribute(attributes, Attribute::kWidth, -1);
    const int height = Containers::GetIntAttribute(attributes, Attribute::kHeight, -1);
    // As with other elements, -1 marks an automatic side. It is passed on as size 0 together with
    // its flag, and PlaceNativeWidget gets both.
    const bool autoWidth = width == -1;
    const bool autoHeight = height == -1;
    view.SetSize(Core::C2DSize(autoWidth ? 0 : width, autoHeight ? 0 : height));
    const bool persistent = Containers::AttributeEquals(attributes, Attribute::kPersistentViewpoint, Value::kTrue);

    bool result = true;
    // Without an id nothing is published. The persistent viewpoint then has no effect either, as
    // it is stored under the published names.
    if (const char* id = PublishingId(attributes))
    {
        // Each call stands left of && so that one failed row does not keep the later ones from
        // being published.
        result = PublishRow(*this, id, nullptr, Rows::kXRatio, view) && result;
        result = PublishRow(*this, id, nullptr, Rows::kYRatio, view) && result;
        result = PublishRow(*this, id, nullptr, Rows::kZRatio, view) && result;
        m_skinUI->RegisterCaptureObject(&view.GetCapture());
        using TRow = DataModel::Exposure::TPropertyRow<COpenGLWidget, float, float>;
        for (TRow const* row : {&Rows::kRotationX, &Rows::kRotationY, &Rows::kRotationZ, &Rows::kTranslationX,
                                &Rows::kTranslationY, &Rows::kTranslationZ})
        {
            const Core::CCharString name = DataModel::Exposure::PublishedName(id, nullptr, row->description.suffix);
            // A nonzero mask means that the skin refers to this published name.
            const bool asked = m_modelFactory.GetExposure().GetParamRequestMask(name.GetString()) != 0;
            const bool published = PublishRow(*this, id, nullptr, *row, view);
            // A viewpoint value is made persistent only if it was asked for, was published and the
            // element wants it. With just one rotation used in the skin, one id is added and not
            // six.
            if (asked && published && persistent)
                m_modelFactory.AddPersistentId(name.GetString());
            result = published && result;
        }
        result = PublishText(*this, id, Rows::kGLVendor, *viewer) && result;
        result = PublishText(*this, id, Rows::kGLRenderer, *viewer) && result;
        result = PublishText(*this, id, Rows::kGLVersion, *viewer) && result;
    }

    // Reached even when publishing failed: the view is still placed, and the failure shows only in
    // the returned value.
    const bool applied = ApplyNativeWidgetAttributes(view, attributes);
    const bool placed = PlaceNativeWidget(viewer, attributes, view.GetSize(), autoWidth, autoHeight, true);
    return applied && placed && result;
}

bool CSkinUIElementsHandler::OnView3DEnd()
{
    // An empty stack counts as not refused, and the guard below keeps pop_back from running on an
    // empty vector.
    const bool refused = !m_refusedViews3D.empty() && m_refusedViews3D.back();
    if (!m_refusedViews3D.empty())
        m_refusedViews3D.pop_back();
    if (refused)
    {
        // Its start pushed only these two.
        if (!m_fonts.empty())
            m_fonts.pop_back();
        if (!m_textColors.empty())
            m_textColors.pop_back();
        return true;
    }
    // An accepted view has a container, an open widget and element state to close. A refused one
    // returned earlier because it opened none of these, and popping here would close those of the
    // outer view.
    Pop3DContainer();
    PopOpenWidget();
    PopElementState();
    return true;
}

// Common to the surface, the curves and the grid, which call it once the object has joined its
// container. Without attributes the object is opaque, visible and at the origin.
bool CSkinUIElementsHandler::Apply3DObjectAttributes(I3DObject& object, IConstNamedAttributes const& attributes)
{
    object.SetOpacity(Containers::GetFloatAttribute(attributes, Attribute::kOpacity, 1.0f));
    object.SetVisible(!Containers::AttributeEquals(attributes, Attribute::kVisible, Value::kFalse));
    object.SetPosition(Containers::GetFloatAttribute(attributes, kXPosition, 0.0f),
                       Containers::GetFloatAttribute(attributes, kYPosition, 0.0f),
                       Containers::GetFloatAttribute(attributes, kZPosition, 0.0f));
    const char* id = PublishingId(attributes);
    if (id == nullptr)
        return true;
    // Both rows are published before the results are joined, so a failure of the first does not
    // skip the second.
    const bool opacity = PublishRow(*this, id, nullptr, Rows::k3DObjectOpacity, object);
    const bool visible = PublishRow(*this, id, nullptr, Rows::k3DObjectVisible, object);
    return opacity && visible;
}

bool CSkinUIElementsHandler::OnColorSurface3DStart(IConstNamedAttributes const& attributes)
{
    // The surface is built on the model's fallback and bound to its own by ConnectConstSurface
    // below. The lambda delays the construction until a container is known to exist.
    auto* surface = Start3DObject<C3DColorSurface>(
        *this, [this] { return new C3DColorSurface(m_skinUI->GetModel().GetFallbackSurface()); });
    if (surface == nullptr)
        return false;
    const bool applied = Apply3DObjectAttributes(*surface, attributes);
    ConnectConstSurface(surface->GetViewer(), attributes);
    const bool axes = ApplySurfaceViewerAttributes(surface->GetViewer(), attributes, nullptr);
    // The colour range runs from black to white unless the element sets its ends.
    surface->SetLowColor(Containers::GetColorAttribute(attributes, kLowColor, Graphics::CColor(0, 0, 0)));
    surface->SetHighColor(Containers::GetColorAttribute(attributes, kHighColor, Graphics::CColor(255, 255, 255)));
    // The null prefix asks for the draw style under its plain name, as a surface has just one.
    surface->SetDrawStyle(GetDrawStyleAttribute(attributes, nullptr));
    bool published = true;
    if (const char* id = PublishingId(attributes))
        published = PublishRow(*this, id, nullptr, Rows::kDrawStyle, *surface);
    return applied && axes && published;
}

bool CSkinUIElementsHandler::OnXYCurves3DStart(IConstNamedAttributes const& attributes)
{
    auto* curves = Start3DObject<C3DXYZCurves>(*this, [this] {
        // Both coordinates start on the same fallback curve. The two ConnectConstCurve calls then
        // bind them separately, told apart by their prefixes.
        TCurveObject& fallback = m_skinUI->GetModel().GetFallbackCurve();
        return new C3DXYZCurves(fallback, fallback);
    });
    if (curves == nullptr)
        return false;
    const bool applied = Apply3DObjectAttributes(*curves, attributes);
    ConnectConstCurve(curves->GetXViewer(), attributes, Prefix::kX);
    ConnectConstCurve(curves->GetYViewer(), attributes, Prefix::kY);
    // The viewer settings use the longer "x_curve." and "y_curve." prefixes, not those that
    // selected the curves above.
    const bool x = ApplyCurveViewerAttributes(curves->GetXViewer(), attributes, kXCurve);
    const bool y = ApplyCurveViewerAttributes(curves->GetYViewer(), attributes, kYCurve);
    // This element pushes no text colour of its own, so the fallback is the one in force around
    // it, such as the colour set on the enclosing view.
    curves->SetColor(Containers::GetColorAttribute(attributes, kColor, FromTextColor(GetCurrentTextColor())));
    curves->SetPositionsCount(Containers::GetIntAttribute(attributes, Attribute::kPositionsCount, 1024));
    bool published = true;
    if (const char* id = PublishingId(attributes))
        published = PublishRow(*this, id, nullptr, Rows::k3DCurvesPositionsCount, *curves);
    return applied && x && y && published;
}

bool CSkinUIElementsHandler::OnGrid3DStart(IConstNamedAttributes const& attributes)
{
    // The axes are built listening to the fallback and switch to their own at link.
    auto* grid = Start3DObject<C3DGrid>(*this, [this] {
        // One parameter description serves all three axes until each is connected.
        DataModel::Objects::IConstParamInfo const& fallback = m_skinUI->GetModel().GetFallbackParam().GetInfo();
        return new C3DGrid(fallback, fallback, fallback);
    });
    if (grid == nullptr)
        return false;
    bool result = Apply3DObjectAttributes(*grid, attributes);
    // Each axis is paired with its prefix so that one loop treats all three alike. The pointers
    // lead into the grid, which its 3D container keeps alive during the loop.
    const std::pair<DataModel::Controls::CParamViewerConfig*, const char*> axes[] = {
        {&grid->GetXConfig(), Prefix::kX}, {&grid->GetYConfig(), Prefix::kY}, {&grid->GetZConfig(), Prefix::kZ}};
    for (auto const& [config, prefix] : axes)
    {
        // The call comes first in the expression, so a bad X axis does not stop Y and Z from being
        // configured, and each axis is connected whatever the result.
        result = ApplyViewerConfigAttributes(*config, attributes, prefix) && result;
        ConnectParamInfo(*config, attributes, prefix);
    }
    return result;
}

bool CSkinUIElementsHandler::On3DObjectEnd()
{
    // An item's own top object hangs below the 3D container the item was built in. Registered
    // at the end, it is removed after the bindings made inside it are undone.
    if (m_containers3D.size() == 1 && m_state.container3D != nullptr)
        m_skinUI->AddDisconnectable(new CRemove3DObject(*m_state.container3D, *m_containers3D.back()));
    // The pop must come after the test above, which needs this object still on the stack. A size
    // of 1 means it is the item's top object; deeper ones, and those below a view of the item's
    // own, see a larger size and are not registered, since they go with their parent.
    Pop3DContainer();
    return true;
}

} // namespace Orvex::SkinEngine
