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
//   build/bench/bench/widgets_bench [--benchmark_repetitions=<n>]

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include "core/TValue.h"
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Orvex::Bench::CMedianReporter reporter(&Orvex::Bench::CMedianReporter::TimePerIteration);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintFrameworkRatios({"knobframe", "linearmeter", "valuetoposition", "curvegraph", "grid", "colormap"},
                                  16);
    benchmark::Shutdown();
    return 0;
}
