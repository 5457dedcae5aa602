// One frame of an editor-like window against its drawers alone, in the same binary: a light
// widget adapter holding 40 light widgets (20 film-strip knobs of 48 x 48 and 20 texts) in a
// 560 x 300 window, displayed through the AppKit stand-in (the adapter's off-screen bitmap,
// then the window's backing), against the same 40 drawers drawn straight onto a 32-bit bitmap
// surface of the window's size. Both pictures are checked to match before the run. Prints the
// ratio framework / plain at the end.
//
//   build/bench/bench/gui_bench [--benchmark_repetitions=<n>]
//   (ORVEX_GUI_BENCH_PNG=FILE also writes the window's frame as a PNG)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"
#include "graphics/C2DRectangleGraphics.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "gui/CGraphicsLightWidget.h"
#include "gui/CTextLightWidget.h"
#include "gui/osx/CLightWidgetAdapter.h"
#include "gui/osx/CWidgetAdapter.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"

namespace {

using namespace Orvex;
using namespace Orvex::Graphics;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

constexpr int kWidth = 560;
constexpr int kHeight = 300;
constexpr int kKnobs = 20;
constexpr int kKnobSide = 48;
constexpr int kFrames = 100;
CColor const kBackground(40, 44, 52);

SEL S(char const* name) { return sel_registerName(name); }

/// A knob's film strip: 100 opaque frames of 48 x 48 stacked vertically.
CDIBBitmap* KnobStrip()
{
    auto* strip = new CDIBBitmap(C2DSize(kKnobSide, kKnobSide * kFrames), 32);
    auto* words = static_cast<std::uint32_t*>(strip->GetData());
    for (int i = 0; i < kKnobSide * kKnobSide * kFrames; ++i)
        words[i] = 0xFF000000u | std::uint32_t(i * 2246822519u >> 8);
    return strip;
}

/// The editor: a background root with ten knobs and their labels in each of two rows.
struct CEditor
{
    CEditor()
    {
        std::unique_ptr<CDIBBitmap> strip(KnobStrip());
        image.reset(strip->CreateImage());
        auto* background = new CColorDrawer(kBackground, false);
        background->SetSize(C2DSize(kWidth, kHeight));
        root = new GUI::LightWidgets::CGraphicsLightWidget(background, true);
        for (int i = 0; i < kKnobs; ++i)
        {
            int const x = 10 + (i % 10) * 54, y = 20 + (i / 10) * 140;
            auto* knob = new CMultiFilmStripDrawer;
            knob->GetStrips().SetImageCount(1);
            knob->GetStrips().SetImage(0, *image, nullptr);
            knob->SetFrameCount(kFrames);
            knob->FitSizeToFrames();
            knob->SetFrame((i * 37) % kFrames);
            auto* knobWidget = new GUI::LightWidgets::CGraphicsLightWidget(knob, true);
            knobWidget->SetPosition(C2DPoint(x, y));
            root->AddChild(knobWidget, true);

            auto* label = new GUI::LightWidgets::CTextLightWidget(false);
            label->GetText().SetValue(("Gain " + std::to_string(i + 1)).c_str());
            label->SetPosition(C2DPoint(x, y + kKnobSide + 6));
            root->AddChild(label, true);
        }
    }

    std::unique_ptr<CSharedImage> image;
    GUI::LightWidgets::CGraphicsLightWidget* root; // owned by the adapter
};

/// The 40 drawers straight onto a fresh surface of the bitmap, each at its place and clipped
/// to its area, as the widgets would draw them without the toolkit.
void PlainFrame(GUI::ILightWidget& root, CDIBBitmap& target)
{
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    root.GetGraphics()->Draw(*surface, nullptr);
    std::unique_ptr<Containers::I2WaysIterator<GUI::ILightWidget>> it(root.CreateChildrenIterator());
    for (it->First(); !it->IsDone(); it->Next())
    {
        GUI::ILightWidget& child = it->GetCurrentMutable();
        surface->SaveState();
        surface->SetOrigin(child.GetPosition());
        surface->ClipToRectangle(C2DRectangle(C2DPoint(), child.GetSize()));
        child.GetGraphics()->Draw(*surface, nullptr);
        surface->RestoreState();
    }
}

/// The window displayed, as one refresh of the editor.
CGContextRef FrameworkFrame(GUI::CLightWidgetAdapter& adapter, id window)
{
    adapter.Invalidate();
    return OrvexWindowRender(reinterpret_cast<NSWindow*>(window));
}

/// Pixels of the window's content that differ from the plain picture (alpha ignored).
int Differences(CGContextRef backing, CDIBBitmap const& plain)
{
    CGContextRef expected = plain.GetNativeContext();
    auto const* a = static_cast<std::uint8_t const*>(CGBitmapContextGetData(backing));
    auto const* b = static_cast<std::uint8_t const*>(CGBitmapContextGetData(expected));
    if (a == nullptr || b == nullptr || int(CGBitmapContextGetWidth(backing)) != kWidth ||
        int(CGBitmapContextGetHeight(backing)) != kHeight)
        return kWidth * kHeight;
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            std::uint32_t wa, wb;
            std::memcpy(&wa, a + std::size_t(y) * CGBitmapContextGetBytesPerRow(backing) + 4 * std::size_t(x), 4);
            std::memcpy(&wb, b + std::size_t(y) * CGBitmapContextGetBytesPerRow(expected) + 4 * std::size_t(x), 4);
            differ += (wa & 0xFFFFFFu) != (wb & 0xFFFFFFu) ? 1 : 0;
        }
    return differ;
}

} // namespace

int main(int argc, char** argv)
{
    NSApplicationLoad();
    id pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
    NSRect const screen = NSMakeRect(0, 0, 1280, 800);
    OrvexSetScreens(&screen, 1);
    id window = objc_msgSend<id>(
        objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc")), S("initWithContentRect:styleMask:backing:defer:"),
        NSMakeRect(100, 100, kWidth, kHeight), NSUInteger(NSTitledWindowMask), NSUInteger(NSBackingStoreBuffered), NO);
    id content = objc_msgSend<id>(window, S("contentView"));
    {
        CEditor editor;
        GUI::CLightWidgetAdapter adapter(editor.root, true);
        if (!adapter.CreateInWidget(*GUI::GetOrAdaptWidget(content)))
        {
            std::fprintf(stderr, "gui_bench: the adapter's view was not created\n");
            return 1;
        }
        CDIBBitmap plain(C2DSize(kWidth, kHeight), 32);

        // Both sides must show the same picture.
        CGContextRef backing = FrameworkFrame(adapter, window);
        PlainFrame(*editor.root, plain);
        if (int const differ = Differences(backing, plain); differ != 0)
        {
            std::fprintf(stderr, "gui_bench: the window and the plain picture differ in %d pixels\n", differ);
            return 1;
        }

        // ORVEX_GUI_BENCH_PNG=FILE writes the window as the frame shows it, to look at.
        if (char const* path = std::getenv("ORVEX_GUI_BENCH_PNG"))
            OrvexWindowWritePNG(reinterpret_cast<NSWindow*>(window), path);

        benchmark::RegisterBenchmark("editorframe/framework", [&](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(FrameworkFrame(adapter, window));
        });
        benchmark::RegisterBenchmark("editorframe/plain", [&](benchmark::State& state) {
            for (auto _ : state)
            {
                PlainFrame(*editor.root, plain);
                benchmark::ClobberMemory();
            }
        });
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            return 1;
        Bench::CMedianReporter reporter(&Bench::CMedianReporter::TimePerIteration);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        double const* framework = reporter.Find("editorframe/framework");
        double const* plainTime = reporter.Find("editorframe/plain");
        if (framework != nullptr && plainTime != nullptr)
            std::printf("\n%-12s %14s %14s %8s\n%-12s %14.0f %14.0f %8.2f\n", "case", "framework ns", "plain ns",
                        "ratio", "editorframe", *framework, *plainTime, *framework / *plainTime);
        benchmark::Shutdown();
    }
    objc_msgSend(window, S("close"));
    objc_msgSend(pool, S("release"));
    OrvexSetScreens(nullptr, 0);
    return 0;
}
