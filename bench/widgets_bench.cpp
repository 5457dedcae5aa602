// The widget drawers and the value mapping against plain calls, in the same binary: one frame
// of a 100-frame knob drawn by the knob's drawer against CImageCatalog::DrawImagePart of the
// same frame rectangle from the same strip, one frame of a horizontal linear meter (four track
// pieces and a thumb) against DrawImagePart of the same five rectangles from the same
// pictures, each onto a 32-bit bitmap surface made per frame as a widget's refresh does; and
// ValueToPosition of a linear float parameter over 1,000 values against the inline formula
// (v - min) / (max - min). The pixels and the positions are checked to match before the run.
// Prints the ratios framework / plain at the end.
//
//   build/bench/bench/widgets_bench [--benchmark_repetitions=<n>]

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/TValue.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CParamInfo.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CImageCatalog.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "widgets/controls/CParamViewer.h"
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

/// Collects each benchmark's time per iteration for the ratio table.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const
    {
        std::printf("\n%-16s %14s %14s %8s\n", "case", "framework ns", "plain ns", "ratio");
        for (const char* name : {"knobframe", "linearmeter", "valuetoposition"})
        {
            const auto f = m_times.find(std::string(name) + "/framework");
            const auto p = m_times.find(std::string(name) + "/plain");
            if (f != m_times.end() && p != m_times.end())
                std::printf("%-16s %14.0f %14.0f %8.2f\n", name, f->second, p->second, f->second / p->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    SKnob knob;
    SMeter meter;
    const std::vector<float> values = Values();
    SParam param(0.0f);
    DataModel::Controls::CParamViewer viewer(param.param);
    std::vector<float> frameworkOut(values.size()), plainOut(values.size());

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
