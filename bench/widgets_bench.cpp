// The widget drawers and the value mapping against plain calls, in the same binary: one frame
// of a 100-frame knob drawn by the knob's drawer against CImageCatalog::DrawImagePart of the
// same frame rectangle from the same strip, one frame of a horizontal linear meter (four track
// pieces and a thumb) against DrawImagePart of the same five rectangles from the same
// pictures, each onto a 32-bit bitmap surface made per frame as a widget's refresh does; and
// ValueToPosition of a linear float parameter over 1,000 values against the inline formula
// (v - min) / (max - min); one frame of a 200 x 100 curve graph against one DrawPolyline of the
// same 200 points, of a grid (11 x 5 positions) against DrawLine of the same lines with the same
// pens, and of a 100 x 50 surface colour map against one stretched blit of the same cell bitmap.
// The pixels and the positions are checked to match before the run.
// Prints the ratios framework / plain at the end.
//
// Then the paths whose cost must follow what they show, each at two sizes 8 times apart, with
// the ratio of the large to the small (8 for a cost in proportion; 64 for a quadratic one):
// sibling light widgets added, moved as a layout moves them and removed in a shown window,
// listeners connected and disconnected, a staircase of rectangles united into a region and
// probed, a grid of many positions over 200 columns, text drawers made and measured; a tiled
// image over 800 x 600 with a 1 x 1 tile against a 16 x 16 one; a click on a parameter menu
// button (the menu capped at 256 items) of 12,500 and 100,000 positions; the items of a UI
// collection in a loaded skin added and removed; an unchanged frame of the 3D colour surface in
// an OpenGL context of the AppKit stand-in at 128 x 128 and 362 x 362 samples; and a skin of
// 1,000 and 8,000 knobs on one parameter opened and closed in a skin window.
//
//   build/bench/bench/widgets_bench [--benchmark_repetitions=<n>]

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <GL/gl.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "MedianReporter.h"

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "core/TValue.h"
#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CImageGraphics.h"
#include "platform/coregraphics/HIShape.h"
#include "graphics/CTextDrawer.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "gui/osx/CWidgetAdapter.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamInfo.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CImageCatalog.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureSurface.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"
#include "widgets/controls/CParamViewer.h"
#include "widgets/gui/CGUICurveViewer.h"
#include "widgets/gui/CGUIGrid.h"
#include "widgets/gui/CGUISurfaceColorMap.h"
#include "widgets/gui/CGUIImageParamLinearMeterGraphics.h"
#include "widgets/gui/CParamKnobGraphics.h"
#include "widgets/gui/CGUIInvisibleParamDropDownList.h"
#include "widgets/opengl/C3DColorSurface.h"
#include "gui/osx/OSXOpenGL.h"
#include "platform/coregraphics/CoreGraphics.h"
#include "SkinEngine/ICollection.h"
#include "SkinEngine/LookupObject.h"
#include "tools/CSkinWindowHost.h"

namespace {

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Graphics::CDIBBitmap;
using Graphics::CSharedImage;
using Graphics::IDrawSurface;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

constexpr int kFrameSide = 64;
constexpr int kFrames = 100;
constexpr int kKnobFrame = 37;
constexpr int kValues = 1000;

/// Opaque noise, so that a wrong rectangle shows.
std::unique_ptr<CDIBBitmap> Noise(int width, int height, std::uint32_t seed)
{
    auto bitmap = std::make_unique<CDIBBitmap>(C2DSize(width, height), 32);
    auto* words = static_cast<std::uint32_t*>(bitmap->GetData());
    for (int i = 0; i < width * height; ++i)
        words[i] = 0xFF000000u | (std::uint32_t(i) * 2246822519u + seed) >> 8;
    return bitmap;
}

/// A float parameter from -60 to 60 at a value.
struct SParam
{
    explicit SParam(float value)
    {
        DataModel::Objects::CParamInfo& info = param.GetParamInfo();
        info.SetType(2);
        info.SetMin(-60.0f);
        info.SetMax(60.0f);
        info.SetDefault(0.0f);
        param.SetValue(value);
    }
    DataModel::Objects::CCaptureParam param;
};

/// The knob and its plain counterpart: the same strip in a catalog of its own.
struct SKnob
{
    SKnob()
        : strip(Noise(kFrameSide, kFrameSide * kFrames, 7)), image(strip->CreateImage()),
          param(-60.0f + 120.0f * float(kKnobFrame) / float(kFrames - 1)), viewer(param.param),
          state(PushableWidget::kNormal), graphics(viewer, state), target(C2DSize(kFrameSide, kFrameSide), 32),
          plainTarget(C2DSize(kFrameSide, kFrameSide), 32)
    {
        graphics.SetStateImage(1, *image, nullptr);
        graphics.SetImagesCount(kFrames);
        graphics.FitSizeToImages();
        catalog.SetImageCount(1);
        catalog.SetImage(0, *image, nullptr);
    }
    void Framework()
    {
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        graphics.Draw(*surface, nullptr);
    }
    void Plain()
    {
        std::unique_ptr<IDrawSurface> surface(plainTarget.CreateDrawSurface());
        catalog.DrawImagePart(0, *surface, C2DRectangle(0, kKnobFrame * kFrameSide, kFrameSide, kFrameSide),
                              C2DPoint(0, 0));
    }
    std::unique_ptr<CDIBBitmap> strip;
    std::unique_ptr<CSharedImage> image;
    SParam param;
    DataModel::Controls::CParamViewer viewer;
    Core::TValue<PushableWidget::EStateValue> state;
    CParamKnobGraphics graphics;
    Graphics::CDynamicImageCatalog catalog;
    CDIBBitmap target, plainTarget;
};

/// A horizontal 200 x 16 meter with margins 12 and 8 and a 21 x 24 thumb, at a third.
struct SMeter
{
    SMeter()
        : normalBits(Noise(200, 16, 1)), selectedBits(Noise(200, 16, 2)), thumbBits(Noise(21, 24, 3)),
          normal(normalBits->CreateImage()), selected(selectedBits->CreateImage()), thumb(thumbBits->CreateImage()),
          param(-20.0f), viewer(param.param), state(GUI::IWidgetBase::EWidgetState(1)), graphics(viewer, state)
    {
        CMultiBitmapLinearDrawer& track = graphics.GetTrackDrawer();
        track.GetNormalSet().SetImage(1, *normal, nullptr);
        track.GetSelectedSet().SetImage(1, *selected, nullptr);
        graphics.GetThumbDrawer().GetImages().SetImage(1, *thumb, nullptr);
        track.SetHorizontal(true);
        track.SetMarginBefore(12);
        track.SetMarginAfter(8);
        track.FitSizeToImages();
        graphics.GetThumbDrawer().FitSizeToImages();
        graphics.UpdateState();
        graphics.UpdatePosition();
        graphics.SetSize(graphics.GetRequiredSize());
        target = std::make_unique<CDIBBitmap>(graphics.GetSize(), 32);
        plainTarget = std::make_unique<CDIBBitmap>(graphics.GetSize(), 32);
        normalSet.SetImageCount(1);
        normalSet.SetImage(0, *normal, nullptr);
        selectedSet.SetImageCount(1);
        selectedSet.SetImage(0, *selected, nullptr);
        thumbSet.SetImageCount(1);
        thumbSet.SetImage(0, *thumb, nullptr);
        // The rectangles the meter copies, worked out once: track origin and pieces, thumb.
        trackOrigin = graphics.GetTrackOrigin();
        thumbOrigin = graphics.GetThumbOrigin();
        const int travel = 200 - 12 - 8;
        const int b = int(double(float(travel) * track.GetPosition()) + 0.5);
        pieces = {{&selectedSet, C2DRectangle(0, 0, 12, 16)},
                  {&selectedSet, C2DRectangle(12, 0, b, 16)},
                  {&normalSet, C2DRectangle(12 + b, 0, travel - b, 16)},
                  {&normalSet, C2DRectangle(192, 0, 8, 16)}};
    }
    void Framework()
    {
        std::unique_ptr<IDrawSurface> surface(target->CreateDrawSurface());
        graphics.Draw(*surface, nullptr);
    }
    void Plain()
    {
        std::unique_ptr<IDrawSurface> surface(plainTarget->CreateDrawSurface());
        for (auto const& piece : pieces)
            piece.set->DrawImagePart(0, *surface, piece.rectangle,
                                     C2DPoint(piece.rectangle.x + trackOrigin.x, piece.rectangle.y + trackOrigin.y));
        thumbSet.DrawImagePart(0, *surface, C2DRectangle(0, 0, 21, 24), thumbOrigin);
    }
    struct SPiece
    {
        Graphics::CImageCatalog const* set;
        C2DRectangle rectangle;
    };
    std::unique_ptr<CDIBBitmap> normalBits, selectedBits, thumbBits;
    std::unique_ptr<CSharedImage> normal, selected, thumb;
    SParam param;
    DataModel::Controls::CParamViewer viewer;
    Core::TValue<GUI::IWidgetBase::EWidgetState> state;
    CGUIImageParamLinearMeterGraphics graphics;
    std::unique_ptr<CDIBBitmap> target, plainTarget;
    Graphics::CDynamicImageCatalog normalSet, selectedSet, thumbSet;
    C2DPoint trackOrigin, thumbOrigin;
    std::vector<SPiece> pieces;
};

/// f(x) = 0.5 + 0.4 sin(2 pi x), and z = the same of x times y.
class CSine : public virtual Math::IFunction
{
public:
    char const* GetTypeID() const override { return "bench.sine"; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return false; }
    bool Deserialize(Serialization::IReadDataStream const&) override { return false; }
    float Evaluate(float x) const override { return 0.5f + 0.4f * std::sin(x * 6.2831853f); }
    Math::IFunction* Clone() const override { return new CSine; }
};
class CSineSurface : public virtual Math::IBinaryFunction
{
public:
    char const* GetTypeID() const override { return "bench.sine_surface"; }
    bool Serialize(Serialization::IWriteDataStream&) const override { return false; }
    bool Deserialize(Serialization::IReadDataStream const&) override { return false; }
    float Evaluate(float x, float y) const override { return 0.5f + 0.4f * std::sin(x * y * 6.2831853f); }
    Math::IBinaryFunction* Clone() const override { return new CSineSurface; }
};

DataModel::Objects::CParamInfo UnitAxis()
{
    return DataModel::Objects::CParamInfo(2, 0, 1, 0, "axis", "", "", nullptr, true);
}

/// A 200 x 100 curve graph of the sine and the same 200 points worked out once.
struct SCurve
{
    SCurve() : target(C2DSize(200, 100), 32), plainTarget(C2DSize(200, 100), 32)
    {
        curve.GetCurveInfo().SetXInfo(UnitAxis());
        curve.GetCurveInfo().SetYInfo(UnitAxis());
        curve.SetValue(CSine());
        widget = std::make_unique<CGUICurveViewer>(curve);
        widget->GetCurveGraphics().SetSize(C2DSize(200, 100));
        widget->GetCurveGraphics().SetColor(Graphics::CColor(255, 255, 255));
        for (int x = 0; x < 200; ++x)
        {
            const float p = widget->GetViewer().GetCurvePositionAt(float(x) * (1.0f / 199.0f), false);
            points.emplace_back(x, 99 - int(p * 99.0f + 0.5f));
        }
    }
    void Framework()
    {
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        widget->GetCurveGraphics().Draw(*surface, nullptr);
    }
    void Plain()
    {
        std::unique_ptr<IDrawSurface> surface(plainTarget.CreateDrawSurface());
        surface->SetTransparentMode(true);
        surface->SetPenColor(Graphics::CColor(255, 255, 255));
        surface->SetPenStyle(0);
        surface->DrawPolyline(points.data(), int(points.size()));
    }
    DataModel::Objects::CCaptureCurve curve;
    std::unique_ptr<CGUICurveViewer> widget;
    std::vector<C2DPoint> points;
    CDIBBitmap target, plainTarget;
};

/// A 200 x 100 grid of 11 x 5 positions from the minimum, and its lines drawn directly.
struct SGrid
{
    SGrid()
        : x(UnitAxis()), y(UnitAxis()), widget(x, y), target(C2DSize(200, 100), 32), plainTarget(C2DSize(200, 100), 32)
    {
        widget.GetXConfig().SetPositionsCount(11);
        widget.GetYConfig().SetPositionsCount(5);
        widget.GetGridGraphics().SetSize(C2DSize(200, 100));
        widget.GetGridGraphics().SetColor(Graphics::CColor(128, 128, 128));
        widget.GetGridGraphics().SetOriginColor(Graphics::CColor(255, 0, 0));
    }
    void Framework()
    {
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        widget.GetGridGraphics().Draw(*surface, nullptr);
    }
    void Plain()
    {
        std::unique_ptr<IDrawSurface> surface(plainTarget.CreateDrawSurface());
        surface->SaveState();
        surface->SetTransparentMode(true);
        surface->SetPenStyle(0);
        surface->SetPenColor(Graphics::CColor(128, 128, 128));
        for (int k = 1; k <= 10; ++k)
        {
            const int c = int(float(k) * 0.1f * 199.0f + 0.5f);
            surface->DrawLine(C2DPoint(c, 0), C2DPoint(c, 100));
        }
        surface->SetPenColor(Graphics::CColor(255, 0, 0));
        surface->DrawLine(C2DPoint(0, 99), C2DPoint(200, 99));
        surface->SetPenColor(Graphics::CColor(128, 128, 128));
        for (int k = 1; k <= 4; ++k)
        {
            const int r = 99 - int(float(k) * 0.25f * 99.0f + 0.5f);
            surface->DrawLine(C2DPoint(0, r), C2DPoint(200, r));
        }
        surface->SetPenColor(Graphics::CColor(255, 0, 0));
        surface->DrawLine(C2DPoint(0, 0), C2DPoint(0, 100));
        surface->RestoreState();
    }
    DataModel::Objects::CParamInfo x, y;
    CGUIGrid widget;
    CDIBBitmap target, plainTarget;
};

/// A 100 x 50 colour map at one cell per pixel, and one stretched blit of its cell bitmap.
struct SColorMap
{
    SColorMap() : target(C2DSize(100, 50), 32), plainTarget(C2DSize(100, 50), 32)
    {
        surface.GetSurfaceInfo().SetXInfo(UnitAxis());
        surface.GetSurfaceInfo().SetYInfo(UnitAxis());
        surface.GetSurfaceInfo().SetZInfo(UnitAxis());
        surface.SetValue(CSineSurface());
        widget = std::make_unique<CGUISurfaceColorMap>(surface);
        widget->GetMapDrawer().SetSize(C2DSize(100, 50));
        widget->GetMapDrawer().SetLowColor(Graphics::CColor(0, 0, 255));
        widget->GetMapDrawer().SetHighColor(Graphics::CColor(255, 255, 0));
    }
    void Framework()
    {
        std::unique_ptr<IDrawSurface> drawSurface(target.CreateDrawSurface());
        widget->GetMapDrawer().Draw(*drawSurface, nullptr);
    }
    void Plain()
    {
        std::unique_ptr<IDrawSurface> drawSurface(plainTarget.CreateDrawSurface());
        drawSurface->DrawBitmapStretched(widget->GetMapDrawer().GetCellBitmap(), C2DRectangle(0, 0, 100, 50),
                                         C2DRectangle(0, 0, 100, 50));
    }
    DataModel::Objects::CCaptureSurface surface;
    std::unique_ptr<CGUISurfaceColorMap> widget;
    CDIBBitmap target, plainTarget;
};

std::vector<float> Values()
{
    std::vector<float> values;
    for (int i = 0; i < kValues; ++i)
        values.push_back(-60.0f + 120.0f * float(i * 7919 % kValues) / float(kValues - 1));
    return values;
}

float FrameworkPositions(DataModel::Controls::IParamViewerConfig const& config, std::vector<float> const& values,
                         std::vector<float>& out)
{
    float sum = 0.0f;
    for (size_t i = 0; i < values.size(); ++i)
        sum += out[i] = config.ValueToPosition(values[i], true);
    return sum;
}

float PlainPositions(std::vector<float> const& values, std::vector<float>& out)
{
    float sum = 0.0f;
    for (size_t i = 0; i < values.size(); ++i)
    {
#ifdef ORVEX_BENCH_WRONG_PLAIN_LOOP
        sum += out[i] = (values[i] + 60.0f) / 119.0f;
#else
        sum += out[i] = (values[i] + 60.0f) / 120.0f;
#endif
    }
    return sum;
}

bool SamePixels(CDIBBitmap const& a, CDIBBitmap const& b)
{
    const C2DSize size = a.GetSize();
    return std::memcmp(a.GetConstData(), b.GetConstData(), size_t(4) * size_t(size.width) * size_t(size.height)) == 0;
}

} // namespace

// Scaling paths.

SEL Selector(char const* name) { return sel_registerName(name); }

/// A shown 800 x 600 window whose container holds a light widget adapter over a root.
struct SShownWindow
{
    explicit SShownWindow(CGFloat left = 100)
    {
        window = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSWindow"), Selector("alloc")),
                                  Selector("initWithContentRect:styleMask:backing:defer:"),
                                  NSMakeRect(left, 100, 800, 600), NSUInteger(NSTitledWindowMask),
                                  NSUInteger(NSBackingStoreBuffered), NO);
        auto* ground = new Graphics::CColorDrawer(Graphics::CColor(20, 20, 20), false);
        ground->SetSize(C2DSize(800, 600));
        root = new GUI::LightWidgets::CGraphicsLightWidget(ground, true);
        adapter = std::make_unique<GUI::CLightWidgetAdapter>(root, true);
        adapter->CreateInWidget(*GUI::GetOrAdaptWidget(objc_msgSend<id>(window, Selector("contentView"))));
        objc_msgSend(window, Selector("makeKeyAndOrderFront:"), id(nullptr));
    }
    ~SShownWindow()
    {
        adapter.reset();
        objc_msgSend(window, Selector("close"));
    }
    id window;
    GUI::LightWidgets::CGraphicsLightWidget* root; // owned by the adapter
    std::unique_ptr<GUI::CLightWidgetAdapter> adapter;
};

/// n transparent 48 x 48 widgets added at the origin, moved one after another into rows as a
/// layout places them, then removed, in a shown window.
void Siblings(SShownWindow& shown, int n)
{
    std::vector<GUI::LightWidgets::CGraphicsLightWidget*> widgets;
    widgets.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
    {
        auto* drawer = new Graphics::CColorDrawer(Graphics::CColor(200, 0, 0), true);
        drawer->SetSize(C2DSize(48, 48));
        widgets.push_back(new GUI::LightWidgets::CGraphicsLightWidget(drawer, true));
        shown.root->AddChild(widgets.back(), true);
    }
    for (int i = 0; i < n; ++i)
        widgets[size_t(i)]->SetPosition(C2DPoint((i % 16) * 50, (i / 16) % 12 * 50));
    shown.root->RemoveAllChildren();
}

struct SNoop
{
    void Nothing() {}
};

/// n listeners connected to one provider, then disconnected newest first.
void Listeners(std::vector<Core::TCommand<SNoop>>& commands, int n)
{
    Core::CEventProvider provider;
    for (int i = 0; i < n; ++i)
        provider.Connect(&commands[size_t(i)]);
    for (int i = n - 1; i >= 0; --i)
        provider.Disconnect(&commands[size_t(i)]);
}

/// Two staircases of n overlapping steps each, united once, then probed at 64 places: the
/// cost of a union and of a probe follows the boxes of the shapes.
struct SStaircases
{
    explicit SStaircases(int n) : n(n), first(HIShapeCreateMutable()), second(HIShapeCreateMutable())
    {
        for (int i = 0; i < n; ++i)
        {
            CGRect const a = CGRectMake(i, i, 400, 300), b = CGRectMake(i + 200, i, 400, 300);
            HIShapeRef stepA = HIShapeCreateWithRect(&a), stepB = HIShapeCreateWithRect(&b);
            HIShapeUnion(first, stepA, first);
            HIShapeUnion(second, stepB, second);
            CFRelease(stepA);
            CFRelease(stepB);
        }
    }
    ~SStaircases()
    {
        CFRelease(first);
        CFRelease(second);
    }
    void Run()
    {
        HIMutableShapeRef both = HIShapeCreateMutable();
        HIShapeUnion(first, second, both);
        int inside = 0;
        for (int i = 0; i < 64; ++i)
        {
            CGRect const probe = CGRectMake(i * n / 64 + 0.5, i * n / 64 + 0.5, 1, 1);
            HIShapeRef p = HIShapeCreateWithRect(&probe);
            HIMutableShapeRef overlap = HIShapeCreateMutable();
            HIShapeIntersect(both, p, overlap);
            inside += HIShapeIsEmpty(overlap) ? 0 : 1;
            CFRelease(overlap);
            CFRelease(p);
        }
        benchmark::DoNotOptimize(inside);
        CFRelease(both);
    }
    int n;
    HIMutableShapeRef first, second;
};

/// A 200 x 100 grid of positions x positions, drawn once.
struct SManyLineGrid
{
    explicit SManyLineGrid(int positions) : x(UnitAxis()), y(UnitAxis()), widget(x, y), target(C2DSize(200, 100), 32)
    {
        widget.GetXConfig().SetPositionsCount(positions);
        widget.GetYConfig().SetPositionsCount(positions);
        widget.GetGridGraphics().SetSize(C2DSize(200, 100));
    }
    void Draw()
    {
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        widget.GetGridGraphics().Draw(*surface, nullptr);
    }
    DataModel::Objects::CParamInfo x, y;
    CGUIGrid widget;
    CDIBBitmap target;
};

/// n auto-sized text drawers made (each measures its text) and drawn onto one surface.
void Texts(CDIBBitmap& target, int n)
{
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    for (int i = 0; i < n; ++i)
    {
        Core::TValue<char const*> text("Gain 12.5 dB");
        Graphics::CTextDrawer drawer(text);
        drawer.SetAutoSizeBoth(true);
        drawer.Draw(*surface, nullptr);
    }
}

/// An 800 x 600 tiled image drawer over a tile of side x side opaque pixels.
struct STiling
{
    explicit STiling(int side) : target(C2DSize(800, 600), 32)
    {
        CDIBBitmap tile(C2DSize(side, side), 32);
        auto* words = static_cast<std::uint32_t*>(tile.GetData());
        for (int i = 0; i < side * side; ++i)
            words[i] = 0xFF000000u | std::uint32_t(i * 2246822519u >> 8);
        image.reset(tile.CreateImage());
        drawer.SetImage(*image, nullptr);
        drawer.SetDrawMode(Graphics::CImageGraphics::kTiled);
        drawer.SetSize(C2DSize(800, 600));
    }
    void Draw()
    {
        std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
        drawer.Draw(*surface, nullptr);
    }
    std::unique_ptr<CSharedImage> image;
    Graphics::CImageGraphics drawer;
    CDIBBitmap target;
};

/// An invisible parameter menu button of 20 x 10 on an integer parameter of n positions, in a
/// shown window of its own; each click pops up the menu, which the script dismisses.
struct SMenuButton
{
    SMenuButton(int positions, CGFloat left) : shown(left)
    {
        DataModel::Objects::CParamInfo& info = param.GetParamInfo();
        info.SetType(1);
        info.SetMin(0.0f);
        info.SetMax(float(positions - 1));
        info.SetDefault(0.0f);
        param.SetValue(float(positions / 3));
        button = new CGUIInvisibleParamDropDownList(param);
        button->SetSize(C2DSize(20, 10));
        button->SetPosition(C2DPoint(40, 30));
        shown.root->AddChild(button, true);
        // The button's middle, (50, 35) from the top left of the content, on the screen.
        id view = objc_msgSend<id>(shown.window, Selector("contentView"));
        NSRect const bounds = objc_msgSend<NSRect>(view, Selector("bounds"));
        NSPoint const local =
            NSMakePoint(50, objc_msgSend<BOOL>(view, Selector("isFlipped")) == YES ? 35 : bounds.size.height - 35);
        screen = objc_msgSend<NSPoint>(shown.window, Selector("convertBaseToScreen:"),
                                       objc_msgSend<NSPoint>(view, Selector("convertPoint:toView:"), local, id(nullptr)));
    }
    /// One click; the number of items of the menu it showed (0 for none).
    size_t Click()
    {
        OrvexModalClearRequests();
        OrvexUserClick(screen, OrvexLeftButton, 1);
        OrvexModalRecord record;
        if (OrvexModalRequestCount() != 1 || !OrvexModalRequestAt(0, &record) || record.request != OrvexRequestPopUpMenu)
            return 0;
        return size_t(std::count(record.menu, record.menu + std::strlen(record.menu), '\n')) + 1;
    }
    DataModel::Objects::CCaptureParam param;
    SShownWindow shown;
    CGUIInvisibleParamDropDownList* button; // owned by the root
    NSPoint screen;
};

/// An unchanged frame of a 3D colour surface (the sine of x y, two axes of n positions) through
/// an OpenGL context that the AppKit stand-in makes for a 256 x 256 view.
struct SColorSurfaceFrame
{
    explicit SColorSurfaceFrame(int positions)
    {
        surface.GetSurfaceInfo().SetXInfo(UnitAxis());
        surface.GetSurfaceInfo().SetYInfo(UnitAxis());
        surface.GetSurfaceInfo().SetZInfo(UnitAxis());
        surface.SetValue(CSineSurface());
        plot = std::make_unique<C3DColorSurface>(surface);
        plot->SetLowColor(Graphics::CColor(0, 0, 255));
        plot->SetHighColor(Graphics::CColor(255, 0, 0));
        if (positions > 0)
        {
            plot->GetViewer().GetXConfig().SetPositionsCount(positions);
            plot->GetViewer().GetYConfig().SetPositionsCount(positions);
        }
        view = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSView"), Selector("alloc")),
                                Selector("initWithFrame:"), NSMakeRect(0, 0, 256, 256));
        context = GUI::CreateOpenGLContext();
        GUI::SetOpenGLContextView(context, view);
        GUI::MakeOpenGLContextCurrent(context);
        glViewport(0, 0, 256, 256);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        Frame(); // the samples and arrays made once
    }
    ~SColorSurfaceFrame()
    {
        GUI::MakeOpenGLContextCurrent(context);
        plot.reset();
        GUI::ClearCurrentOpenGLContext();
        GUI::DestroyOpenGLContext(context);
        objc_msgSend(view, Selector("release"));
    }
    void Frame()
    {
        GUI::MakeOpenGLContextCurrent(context);
        glClear(GL_COLOR_BUFFER_BIT);
        plot->Draw();
        glFinish();
    }
    /// The number of pixels that are not the clear colour.
    int Lit()
    {
        GUI::MakeOpenGLContextCurrent(context);
        std::vector<std::uint8_t> pixels(256 * 256 * 4);
        glReadPixels(0, 0, 256, 256, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int lit = 0;
        for (size_t p = 0; p < pixels.size(); p += 4)
            lit += pixels[p] != 0 || pixels[p + 1] != 0 || pixels[p + 2] != 0 ? 1 : 0;
        return lit;
    }
    DataModel::Objects::CCaptureSurface surface;
    std::unique_ptr<C3DColorSurface> plot;
    id view = nil;
    id context = nil;
};

/// A folder of its own for the generated skins and their pictures, removed at the end.
struct SSkinFolder
{
    SSkinFolder()
    {
        char folder[] = "/tmp/orvex-widgets-bench-XXXXXX";
        path = mkdtemp(folder) != nullptr ? folder : "";
    }
    ~SSkinFolder()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
    std::string Write(std::string const& name, std::string const& text) const
    {
        std::ofstream(path + "/" + name) << text;
        return path + "/" + name;
    }
    /// A 2 x 6 strip of three frames: 8,000 knobs of 2 x 2 in a column stay within the 16,384
    /// pixels a skin window may have on a side.
    bool WriteKnobStrip(std::string const& name) const
    {
        std::vector<std::uint32_t> words(2 * 6);
        CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
        CGContextRef bitmap = CGBitmapContextCreate(words.data(), 2, 6, 8, 2 * 4, space, CGBitmapInfo(0x2002));
        CGColorSpaceRelease(space);
        if (bitmap == nullptr)
            return false;
        CGContextSetRGBFillColor(bitmap, 0.8, 0.4, 0.2, 1.0);
        CGContextFillRect(bitmap, CGRectMake(0, 0, 2, 6));
        const bool written = OrvexCGBitmapContextWritePNG(bitmap, (path + "/" + name).c_str());
        CGContextRelease(bitmap);
        return written;
    }
    std::string path;
};

/// n knobs on one parameter in a column.
std::string KnobsSkin(int n)
{
    std::string skin = "<SKIN><MODEL><PARAM id=\"g\" min=\"0\" max=\"10\" default=\"5\"/></MODEL><COLUMN>";
    for (int i = 0; i < n; ++i)
        skin += "<IMAGE_PARAM_KNOB param_id=\"g\" image=\"knob.png\" images_count=\"3\"/>";
    return skin + "</COLUMN></SKIN>\n";
}

void RegisterScaling(char const* name, int n, std::function<void(int)> run)
{
    for (int size : {n, 8 * n})
        benchmark::RegisterBenchmark((std::string(name) + "/" + std::to_string(size)).c_str(),
                                     [run, size](benchmark::State& state) {
                                         for (auto _ : state)
                                             run(size);
                                     });
}

int main(int argc, char** argv)
{
    SKnob knob;
    SMeter meter;
    const std::vector<float> values = Values();
    SParam param(0.0f);
    DataModel::Controls::CParamViewer viewer(param.param);
    std::vector<float> frameworkOut(values.size()), plainOut(values.size());

    SCurve curve;
    SGrid grid;
    SColorMap colorMap;
    curve.Framework();
    curve.Plain();
    grid.Framework();
    grid.Plain();
    colorMap.Framework();
    colorMap.Plain();
    for (auto const& [name, same] : {std::make_pair("curve graph", SamePixels(curve.target, curve.plainTarget)),
                                     std::make_pair("grid", SamePixels(grid.target, grid.plainTarget)),
                                     std::make_pair("colour map", SamePixels(colorMap.target, colorMap.plainTarget))})
        if (!same)
        {
            std::fprintf(stderr, "widgets_bench: the %s differs from its plain calls\n", name);
            return 1;
        }

    // Both sides must compute the same pixels and positions.
    knob.Framework();
    knob.Plain();
    meter.Framework();
    meter.Plain();
    FrameworkPositions(viewer, values, frameworkOut);
    PlainPositions(values, plainOut);
    float worst = 0.0f;
    for (size_t i = 0; i < values.size(); ++i)
        worst = std::fmax(worst, std::fabs(frameworkOut[i] - plainOut[i]));
    if (!SamePixels(knob.target, knob.plainTarget) || !SamePixels(*meter.target, *meter.plainTarget) ||
        !(worst <= 1e-6f))
    {
        std::fprintf(stderr,
                     "widgets_bench: the framework differs by %g from the plain calls (pixels: knob %s, meter %s)\n",
                     double(worst), SamePixels(knob.target, knob.plainTarget) ? "same" : "differ",
                     SamePixels(*meter.target, *meter.plainTarget) ? "same" : "differ");
        return 1;
    }

    benchmark::RegisterBenchmark("knobframe/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            knob.Framework();
    });
    benchmark::RegisterBenchmark("knobframe/plain", [&](benchmark::State& state) {
        for (auto _ : state)
            knob.Plain();
    });
    benchmark::RegisterBenchmark("linearmeter/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            meter.Framework();
    });
    benchmark::RegisterBenchmark("linearmeter/plain", [&](benchmark::State& state) {
        for (auto _ : state)
            meter.Plain();
    });
    benchmark::RegisterBenchmark("valuetoposition/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(FrameworkPositions(viewer, values, frameworkOut));
    });
    benchmark::RegisterBenchmark("valuetoposition/plain", [&](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(PlainPositions(values, plainOut));
    });
    benchmark::RegisterBenchmark("curvegraph/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            curve.Framework();
    });
    benchmark::RegisterBenchmark("curvegraph/plain", [&](benchmark::State& state) {
        for (auto _ : state)
            curve.Plain();
    });
    benchmark::RegisterBenchmark("grid/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            grid.Framework();
    });
    benchmark::RegisterBenchmark("grid/plain", [&](benchmark::State& state) {
        for (auto _ : state)
            grid.Plain();
    });
    benchmark::RegisterBenchmark("colormap/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            colorMap.Framework();
    });
    benchmark::RegisterBenchmark("colormap/plain", [&](benchmark::State& state) {
        for (auto _ : state)
            colorMap.Plain();
    });
    NSApplicationLoad();
    NSRect const screen = NSMakeRect(0, 0, 1280, 800);
    OrvexSetScreens(&screen, 1);
    SShownWindow shown;
    SNoop listenerOwner;
    std::vector<Core::TCommand<SNoop>> commands;
    commands.reserve(16000);
    for (int i = 0; i < 16000; ++i)
        commands.emplace_back(&listenerOwner, &SNoop::Nothing);
    CDIBBitmap textTarget(C2DSize(200, 40), 32);
    SManyLineGrid smallGrid(8192), largeGrid(65536);
    STiling onePixel(1), sixteen(16);
    RegisterScaling("siblings", 500, [&shown](int n) { Siblings(shown, n); });
    RegisterScaling("listeners", 2000, [&commands](int n) { Listeners(commands, n); });
    SStaircases smallStairs(50), largeStairs(400);
    benchmark::RegisterBenchmark("region/50", [&](benchmark::State& state) {
        for (auto _ : state)
            smallStairs.Run();
    });
    benchmark::RegisterBenchmark("region/400", [&](benchmark::State& state) {
        for (auto _ : state)
            largeStairs.Run();
    });
    RegisterScaling("texts", 125, [&textTarget](int n) { Texts(textTarget, n); });
    benchmark::RegisterBenchmark("grid positions/8192", [&](benchmark::State& state) {
        for (auto _ : state)
            smallGrid.Draw();
    });
    benchmark::RegisterBenchmark("grid positions/65536", [&](benchmark::State& state) {
        for (auto _ : state)
            largeGrid.Draw();
    });
    benchmark::RegisterBenchmark("tiling/16x16", [&](benchmark::State& state) {
        for (auto _ : state)
            sixteen.Draw();
    });
    benchmark::RegisterBenchmark("tiling/1x1", [&](benchmark::State& state) {
        for (auto _ : state)
            onePixel.Draw();
    });

    // A click on a menu button shows at most 256 items, whatever the positions.
    OrvexModalAnswer dismiss;
    dismiss.request = OrvexRequestPopUpMenu;
    dismiss.response = -1;
    OrvexModalScriptSetStandingAnswer(&dismiss);
    SMenuButton smallMenu(12500, 200), largeMenu(100000, 300);
    for (SMenuButton* menu : {&smallMenu, &largeMenu})
        if (const size_t items = menu->Click(); items != size_t(CDropDownListButtonAction::kMaxMenuItems))
        {
            std::fprintf(stderr, "widgets_bench: a click showed a menu of %zu items, not %d\n", items,
                         CDropDownListButtonAction::kMaxMenuItems);
            return 1;
        }
    benchmark::RegisterBenchmark("menu button/12500", [&](benchmark::State& state) {
        for (auto _ : state)
            smallMenu.Click();
    });
    benchmark::RegisterBenchmark("menu button/100000", [&](benchmark::State& state) {
        for (auto _ : state)
            largeMenu.Click();
    });

    // The skins: a collection of TEXT items in a column, and knobs on one parameter.
    xercesc::XMLPlatformUtils::Initialize();
    SSkinFolder folder;
    const std::string collectionSkin =
        folder.Write("collection.xml", "<SKIN><COLUMN><COLLECTION id=\"c\" count=\"0\"><TEXT value=\"$item_id$\"/>"
                                       "</COLLECTION></COLUMN></SKIN>\n");
    const std::string smallKnobs = folder.Write("knobs-1000.xml", KnobsSkin(1000));
    const std::string largeKnobs = folder.Write("knobs-8000.xml", KnobsSkin(8000));
    auto collectionHost = std::make_unique<SkinEngine::CSkinWindowHost>();
    auto knobsHost = std::make_unique<SkinEngine::CSkinWindowHost>();
    DataModel::ICollection* collection = nullptr;
    if (collectionHost->Load(collectionSkin.c_str()))
        collection = SkinEngine::LookupObject<DataModel::ICollection>(
            collectionHost->GetSkinWindow().GetSkinData().GetModel().GetConstAllObjects(), "c", false);
    const bool strip = folder.WriteKnobStrip("knob.png");
    if (!strip || collection == nullptr || !knobsHost->Load(smallKnobs.c_str()))
    {
        std::fprintf(stderr, "widgets_bench: the generated skins did not load (%s)\n",
                     !strip ? "the knob strip" : collection == nullptr ? "the collection" : "the knobs");
        for (auto* host : {collectionHost.get(), knobsHost.get()})
        {
            auto const& log = host->GetSkinWindow().GetLastMessages();
            for (int i = 0; i < log.GetCount(); ++i)
                if (log.GetMessage(i).type != 0)
                    std::fprintf(stderr, "  %d %s\n", log.GetMessage(i).type, log.GetMessage(i).text.GetString());
        }
        return 1;
    }
    knobsHost->Unload();
    RegisterScaling("collection", 1000, [collection](int n) {
        collection->SetCount(n);
        collection->SetCount(0);
    });
    for (auto const& [name, path] : {std::make_pair("knobs/1000", &smallKnobs), std::make_pair("knobs/8000", &largeKnobs)})
        benchmark::RegisterBenchmark(name, [&knobsHost, path = path](benchmark::State& state) {
            for (auto _ : state)
            {
                if (!knobsHost->Load(path->c_str()))
                    state.SkipWithError("the knobs skin did not load");
                knobsHost->Unload();
            }
        });

    // Unchanged frames of the colour surface: 128 x 128 samples (continuous axes) and 362 x 362.
    SColorSurfaceFrame smallSurface(0), largeSurface(362);
    for (SColorSurfaceFrame* frame : {&smallSurface, &largeSurface})
        if (frame->Lit() < 256 * 256 / 2)
        {
            std::fprintf(stderr, "widgets_bench: the colour surface covers %d pixels of 256 x 256\n", frame->Lit());
            return 1;
        }
    benchmark::RegisterBenchmark("colour surface/128", [&](benchmark::State& state) {
        for (auto _ : state)
            smallSurface.Frame();
    });
    benchmark::RegisterBenchmark("colour surface/362", [&](benchmark::State& state) {
        for (auto _ : state)
            largeSurface.Frame();
    });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Orvex::Bench::CMedianReporter reporter(&Orvex::Bench::CMedianReporter::TimePerIteration);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintFrameworkRatios({"knobframe", "linearmeter", "valuetoposition", "curvegraph", "grid", "colormap"},
                                  16);
    std::printf("\n%-16s %10s %14s %14s %8s\n", "path", "sizes", "small ns", "large ns", "ratio");
    struct SPair
    {
        char const* path;
        std::string small, large;
    } const pairs[] = {
        {"siblings", "siblings/500", "siblings/4000"},
        {"listeners", "listeners/2000", "listeners/16000"},
        {"region", "region/50", "region/400"},
        {"texts", "texts/125", "texts/1000"},
        {"grid positions", "grid positions/8192", "grid positions/65536"},
        {"tiling", "tiling/16x16", "tiling/1x1"},
        {"menu button", "menu button/12500", "menu button/100000"},
        {"collection", "collection/1000", "collection/8000"},
        {"colour surface", "colour surface/128", "colour surface/362"},
        {"knobs", "knobs/1000", "knobs/8000"},
    };
    for (SPair const& pair : pairs)
    {
        double const* small = reporter.Find(pair.small);
        double const* large = reporter.Find(pair.large);
        if (small != nullptr && large != nullptr)
            std::printf("%-16s %10s %14.0f %14.0f %8.2f\n", pair.path,
                        (pair.small.substr(pair.small.find('/') + 1) + ":" + pair.large.substr(pair.large.find('/') + 1)).c_str(),
                        *small, *large, *large / *small);
    }
    benchmark::Shutdown();
    // Each host drains the autorelease pool it opened: the last made goes first.
    knobsHost.reset();
    collectionHost.reset();
    OrvexModalScriptClear();
    xercesc::XMLPlatformUtils::Terminate();
    return 0;
}
