#pragma once

#include "widgets/exposure/ISkinWindow.h"
#include "gui/IObject.h"
#include "gui/IWidgetBase.h"
#include "gui/layout/CGroupLayoutCell.h"
#include "gui/layout/CLightWidgetLayoutCell.h"
#include "gui/layout/CWidgetLayoutCell.h"
#include "gui/layout/EHAlign.h"
#include "gui/layout/ELayoutType.h"
#include "gui/layout/EVAlign.h"
#include "gui/layout/IGroupLayoutCell.h"
#include "gui/layout/ILayoutCell.h"
#include "gui/layout/ILayoutOptions.h"
#include "gui/opengl/CGUI3DObjectViewer.h"
#include "gui/opengl/COpenGLWidget.h"
#include "gui/opengl/I3DObject.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/controls/ICurveViewer.h"
#include "widgets/controls/IParamViewer.h"
#include "widgets/controls/IParamViewerConfig.h"
#include "widgets/exposure/PropertyRow.h"
#include "widgets/gui/CGUICurveViewer.h"
#include "widgets/gui/CGUIGrid.h"
#include "widgets/gui/CGUISurfaceColorMap.h"
#include "widgets/gui/CParamScratchPad.h"
#include "widgets/gui/CXYCurvesViewer.h"
#include "widgets/opengl/C3DColorSurface.h"
#include "widgets/opengl/C3DXYZCurves.h"
#include "widgets/gui/CPushableWidgetState.h"

/// The published rows of widgets, layout cells, the skin window, the 3D view and objects,
/// controls, viewers and graphs, one descriptor each. Which element publishes which row, in
/// which order and with which prefix is the element handlers'.
namespace Orvex::DataModel::Exposure::Rows {

// Cell options that the parent group keeps for a cell.
extern TPropertyRow<Layout::ILayoutOptions, Core::Align::EHAlign, Core::Align::EHAlign> const kHAlign;
extern TPropertyRow<Layout::ILayoutOptions, Core::Align::EVAlign, Core::Align::EVAlign> const kVAlign;
extern TPropertyRow<Layout::ILayoutOptions, float, float> const kFlex;

// A group, table or widget cell. The margin rows' range is "min_h_margin" to "max_h_margin"
// (and the v forms), -100 to 100 without them.
extern TPropertyRow<Layout::ILayoutCell, bool, bool> const kDisplay;
extern TPropertyRow<Layout::IGroupLayoutCell, int, int> const kHMargin;
extern TPropertyRow<Layout::IGroupLayoutCell, int, int> const kVMargin;
extern TPropertyRow<Layout::IGroupLayoutCell, Core::Align::EHAlign, Core::Align::EHAlign> const kInternalHAlign;
extern TPropertyRow<Layout::IGroupLayoutCell, Core::Align::EVAlign, Core::Align::EVAlign> const kInternalVAlign;
// Group and widget cells; spacing ranges "min_spacing" to "max_spacing", -100 to 100 without.
extern TPropertyRow<Layout::CGroupLayoutCell, Layout::ELayoutType, Layout::ELayoutType> const kLayoutType;
extern TPropertyRow<Layout::CGroupLayoutCell, int, int> const kSpacing;
// A widget cell.
extern TPropertyRow<GUI::CLightWidgetLayoutCell, bool, bool> const kLightWidgetVisible;
extern TPropertyRow<GUI::CWidgetLayoutCell, bool, bool> const kWidgetVisible;

// Every widget element with an id.
extern TPropertyRow<GUI::IWidgetBase, bool, void> const kMouseOver;
extern TPropertyRow<GUI::IObject, bool, bool> const kFocus;
extern TPropertyRow<GUI::IObject, float, float> const kOpacity;
// Pushable image widgets: offered read-only.
extern TPropertyRow<GUIWidgets::CPushableWidgetState, bool, bool> const kPushed;
// The skin window: fixed names, no id in front.
extern TPropertyRow<SkinEngine::ISkinWindow, float, float> const kWindowOpacity;
extern TPropertyRow<SkinEngine::ISkinWindow, bool, void> const kWindowLoaded;

// 3D objects.
extern TPropertyRow<GUI::OpenGL::I3DObject, float, float> const k3DObjectOpacity;
extern TPropertyRow<GUI::OpenGL::I3DObject, bool, bool> const k3DObjectVisible;
// The 3D view: scale ratios, rotation in degrees and translation of the point of view.
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kXRatio;
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kYRatio;
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kZRatio;
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kRotationX;
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kRotationY;
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kRotationZ;
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kTranslationX;
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kTranslationY;
extern TPropertyRow<GUI::OpenGL::COpenGLWidget, float, float> const kTranslationZ;
extern TTextRow<GUI::OpenGL::CGUI3DObjectViewer> const kGLVendor;
extern TTextRow<GUI::OpenGL::CGUI3DObjectViewer> const kGLRenderer;
extern TTextRow<GUI::OpenGL::CGUI3DObjectViewer> const kGLVersion;

// Controls and viewers; suffixes take the caller's prefix. The zoom's maximum is the
// element's prefix + "max_zoom", 10 without it.
extern TPropertyRow<Controls::CParamControl, float, float> const kControlValue;
extern TPropertyRow<Controls::IParamViewer, float, void> const kViewerValue;
extern TPropertyRow<Controls::IParamViewerConfig, int, int> const kPositionsCount;
extern TPropertyRow<Controls::IParamViewerConfig, float, float> const kZoom;
extern TPropertyRow<Controls::IParamViewerConfig, float, float> const kZoomOffset;
extern TPropertyRow<Controls::ICurveViewer, bool, bool> const kOrientation;
// The scratch pad: pixels of mouse travel over the whole range of each axis.
extern TPropertyRow<GUIWidgets::CParamScratchPad, int, int> const kXPixelRange;
extern TPropertyRow<GUIWidgets::CParamScratchPad, int, int> const kYPixelRange;
extern TPropertyRow<GUIWidgets::CParamScratchPad, int, int> const kZPixelRange;

// Graphs.
extern TPropertyRow<GUIWidgets::CCurveGraphics, bool, bool> const kCurveAntiAlias;
extern TPropertyRow<GUIWidgets::CCurveGraphics, float, void> const kCurveXExtraPixels;
extern TPropertyRow<GUIWidgets::CCurveGraphics, float, void> const kCurveYExtraPixels;
extern TPropertyRow<GUIWidgets::CGridGraphics, float, void> const kGridXExtraPixels;
extern TPropertyRow<GUIWidgets::CGridGraphics, float, void> const kGridYExtraPixels;
extern TPropertyRow<GUIWidgets::CXYCurvesGraphics, int, int> const kXYCurvesPositionsCount;
extern TPropertyRow<GUIWidgets::CXYCurvesGraphics, GUIWidgets::CXYCurvesGraphics::EGraphStyle,
                    GUIWidgets::CXYCurvesGraphics::EGraphStyle> const kXYCurvesGraphStyle;
extern TPropertyRow<GUIWidgets::CXYCurvesGraphics, bool, bool> const kXYCurvesAntiAlias;
extern TPropertyRow<GUIWidgets::CXYCurvesGraphics, float, void> const kXYCurvesXExtraPixels;
extern TPropertyRow<GUIWidgets::CXYCurvesGraphics, float, void> const kXYCurvesYExtraPixels;
extern TPropertyRow<GUIWidgets::CGUISurfaceColorMapDrawer, float, void> const kSurfaceXExtraPixels;
extern TPropertyRow<GUIWidgets::CGUISurfaceColorMapDrawer, float, void> const kSurfaceYExtraPixels;

// 3D plots.
extern TPropertyRow<GUIWidgets::C3DColorSurface, int, int> const kDrawStyle;
extern TPropertyRow<GUIWidgets::C3DXYZCurves, int, int> const k3DCurvesPositionsCount;

} // namespace Orvex::DataModel::Exposure::Rows
