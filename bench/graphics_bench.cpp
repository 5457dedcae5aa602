// The software draw surface against plain loops over the same memory, in the same binary:
// 1000 integer lines of about 200 pixels on a 256 x 256 32-bit bitmap against a plain Bresenham
// loop, an unscaled opaque 256 x 256 DrawBitmap against a memcpy of its rows, and one 64 x 64
// frame of a 100-frame knob strip drawn by the film-strip drawer against a memcpy of the frame's
// rows. All results
// are checked to match before the run. Prints the ratios framework / plain at the end.
//
//   build/bench/bench/graphics_bench [--benchmark_repetitions=<n>]

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "MedianReporter.h"

#include "graphics/CDIBBitmap.h"
#include "graphics/CMultiFilmStripDrawer.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"

namespace {

using namespace Orvex::Graphics;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;

constexpr int kSide = 256;
constexpr int kLines = 1000;

struct CSegment
{
    C2DPoint from, to;
};

/// 1000 segments of about 200 pixels at every angle, all inside the bitmap.
std::vector<CSegment> Segments()
{
    // Every endpoint coordinate lies between 27 and 228, because dx and dy stay within -100 to
    // 100. PlainLine does no clipping, so a longer radius or a smaller kSide could make it write
    // outside its buffer.
    std::vector<CSegment> segments;
    for (int i = 0; i < kLines; ++i)
    {
        const double angle = i * 2.399963; // the golden angle: spread over every direction
        const int dx = int(std::lround(100 * std::cos(angle))), dy = int(std::lround(100 * std::sin(angle)));
        segments.push_back({C2DPoint(128 - dx, 128 - dy), C2DPoint(127 + dx, 127 + dy)});
    }
    return segments;
}

/// The same Bresenham as the surface's, without clipping, origin or virtual calls.
void PlainLine(std::uint32_t* pixels, int x1, int y1, int x2, int y2, std::uint32_t value)
{
    // A tie counts as x-major, so minor never exceeds major in the loop below.
    const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
    // From here p runs along the longer axis and q along the shorter one, so a single loop serves
    // steep and flat lines alike.
    int p1 = xMajor ? x1 : y1, q1 = xMajor ? y1 : x1, p2 = xMajor ? x2 : y2, q2 = xMajor ? y2 : x2;
    // The loop only counts p upwards, so the ends are swapped together; a segment and its reverse
    // set the same pixels.
    if (p1 > p2)
    {
        std::swap(p1, p2);
        std::swap(q1, q2);
    }
    // For an axis-parallel line step is -1 but is never applied: minor is 0, so error never goes
    // below zero.
    const int major = p2 - p1, minor = std::abs(q2 - q1), step = q2 > q1 ? 1 : -1;
    // Starting at half of major puts the steps in the middle of their runs. The first segment goes
    // from (28, 128) to (227, 127): major is 199, minor 1 and error starts at 99, so x 28 to 127
    // land on row 128 and x 128 to 227 on row 127.
    int error = major / 2;
    for (int p = p1, q = q1; p <= p2; ++p)
    {
        // The row is q for an x-major line and p otherwise; rows are kSide words apart with no
        // padding.
        pixels[xMajor ? q * kSide + p : p * kSide + q] = value;
        error -= minor;
        // One test per pixel is enough: minor is at most major, so adding major once brings error
        // back to zero or above.
        if (error < 0)
        {
            q += step;
            error += major;
        }
    }
}

// The surface is created and released on every call, so its set-up is part of the measured time,
// spread over the 1000 lines.
void FrameworkLines(CDIBBitmap& bitmap, std::vector<CSegment> const& segments)
{
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
    surface->SetPenColor(CColor(200, 100, 50));
    for (const CSegment& s : segments)
        surface->DrawLine(s.from, s.to);
}

void PlainLines(std::uint32_t* pixels, std::vector<CSegment> const& segments)
{
    // The pen colour of FrameworkLines as one word: 255 alpha, then 200, 100 and 50 as C8, 64 and
    // 32. Change both together or the check in main fails.
    for (const CSegment& s : segments)
        PlainLine(pixels, s.from.x, s.from.y, s.to.x, s.to.y, 0xFFC86432u);
}

// The caller owns the returned bitmap.
CDIBBitmap* OpaqueSource()
{
    auto* source = new CDIBBitmap(C2DSize(kSide, kSide), 32);
    auto* words = static_cast<std::uint32_t*>(source->GetData());
    // The product wraps in unsigned arithmetic, and the shift clears the top byte for the alpha.
    // For i = 1 it is 0x9E3779B1, which gives the pixel 0xFF9E3779.
    for (int i = 0; i < kSide * kSide; ++i)
        words[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    return source;
}

void FrameworkBlit(CDIBBitmap& target, CDIBBitmap const& source)
{
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    surface->DrawBitmap(source, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(kSide, kSide));
}

// Copies 1024 bytes per row, one row at a time.
void PlainBlit(std::uint32_t* target, std::uint32_t const* source)
{
    for (int y = 0; y < kSide; ++y)
        std::memcpy(target + y * kSide, source + y * kSide, 4 * kSide);
}

constexpr int kFrameSide = 64;
constexpr int kFrames = 100;
// Must stay below kFrames, since PlainKnob uses it as an unchecked offset into the strip.
constexpr int kKnobFrame = 37;

/// A knob's film strip: 100 opaque frames of 64 x 64 stacked vertically.
CDIBBitmap* KnobStrip()
{
    auto* strip = new CDIBBitmap(C2DSize(kFrameSide, kFrameSide * kFrames), 32);
    auto* words = static_cast<std::uint32_t*>(strip->GetData());
    for (int i = 0; i < kFrameSide * kFrameSide * kFrames; ++i)
        words[i] = 0xFF000000u | std::uint32_t(i * 2246822519u >> 8);
    return strip;
}

void FrameworkKnob(CMultiFilmStripDrawer& drawer, CDIBBitmap& target)
{
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface());
    drawer.Draw(*surface, nullptr);
}

void PlainKnob(std::uint32_t* target, std::uint32_t const* strip)
{
    // Frames are stacked vertically and as wide as the strip, so each is one contiguous run of
    // 4096 words; frame 37 starts at word 151552.
    const std::uint32_t* frame = strip + kKnobFrame * kFrameSide * kFrameSide;
    for (int y = 0; y < kFrameSide; ++y)
        std::memcpy(target + y * kFrameSide, frame + y * kFrameSide, 4 * kFrameSide);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<CSegment> segments = Segments();
    CDIBBitmap lineBitmap(C2DSize(kSide, kSide), 32);
    // Zeroed because the whole picture is compared, including the pixels no line touches.
    std::vector<std::uint32_t> plainPixels(kSide * kSide, 0);
    std::unique_ptr<CDIBBitmap> source(OpaqueSource());
    CDIBBitmap blitTarget(C2DSize(kSide, kSide), 32);
    std::vector<std::uint32_t> plainTarget(kSide * kSide, 0);

    std::unique_ptr<CDIBBitmap> strip(KnobStrip());
    std::unique_ptr<CSharedImage> stripImage(strip->CreateImage());
    CMultiFilmStripDrawer knob;
    knob.GetStrips().SetImageCount(1);
    knob.GetStrips().SetImage(0, *stripImage, nullptr);
    // 100 frames in a strip 6400 high make each frame 64 high, the size of knobTarget.
    knob.SetFrameCount(kFrames);
    knob.FitSizeToFrames();
    knob.SetFrame(kKnobFrame);
    CDIBBitmap knobTarget(C2DSize(kFrameSide, kFrameSide), 32);
    std::vector<std::uint32_t> plainKnob(kFrameSide * kFrameSide, 0);

    // Both sides must compute the same pixels.
    FrameworkLines(lineBitmap, segments);
    PlainLines(plainPixels.data(), segments);
    FrameworkBlit(blitTarget, *source);
    PlainBlit(plainTarget.data(), static_cast<std::uint32_t const*>(source->GetConstData()));
    FrameworkKnob(knob, knobTarget);
    PlainKnob(plainKnob.data(), static_cast<std::uint32_t const*>(strip->GetConstData()));
    // Compares all four bytes of each pixel, alpha included, as one packed block per picture. A
    // mismatch ends the program before anything is registered, so no ratio is printed for unequal
    // work.
    if (std::memcmp(knobTarget.GetConstData(), plainKnob.data(), 4 * kFrameSide * kFrameSide) != 0 ||
        std::memcmp(lineBitmap.GetConstData(), plainPixels.data(), 4 * kSide * kSide) != 0 ||
        std::memcmp(blitTarget.GetConstData(), plainTarget.data(), 4 * kSide * kSide) != 0)
    {
        std::fprintf(stderr, "graphics_bench: the framework and the plain loop disagree\n");
        return 1;
    }

    // The lambdas capture main's locals by reference, which holds because the benchmarks run
    // before main returns. Repeated passes write the same values over the same pixels, so every
    // iteration does equal work.
    benchmark::RegisterBenchmark("lines/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            FrameworkLines(lineBitmap, segments);
    });
    benchmark::RegisterBenchmark("lines/plain", [&](benchmark::State& state) {
        for (auto _ : state)
        {
            PlainLines(plainPixels.data(), segments);
            // Makes the compiler treat the written pixels as observed, so it can't drop the plain
            // loop's stores.
            benchmark::ClobberMemory();
        }
    });
    benchmark::RegisterBenchmark("drawbitmap/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            FrameworkBlit(blitTarget, *source);
    });
    benchmark::RegisterBenchmark("drawbitmap/plain", [&](benchmark::State& state) {
        for (auto _ : state)
        {
            PlainBlit(plainTarget.data(), static_cast<std::uint32_t const*>(source->GetConstData()));
            benchmark::ClobberMemory();
        }
    });
    benchmark::RegisterBenchmark("knobframe/framework", [&](benchmark::State& state) {
        for (auto _ : state)
            FrameworkKnob(knob, knobTarget);
    });
    benchmark::RegisterBenchmark("knobframe/plain", [&](benchmark::State& state) {
        for (auto _ : state)
        {
            PlainKnob(plainKnob.data(), static_cast<std::uint32_t const*>(strip->GetConstData()));
            benchmark::ClobberMemory();
        }
    });
    // Removes the flags it recognises from argv, so the next check sees only what is left over.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Orvex::Bench::CMedianReporter reporter(&Orvex::Bench::CMedianReporter::TimePerIteration);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Needs the finished run's figures; the names are the prefixes registered above, before the
    // slash.
    reporter.PrintFrameworkRatios({"lines", "drawbitmap", "knobframe"}, 12);
    benchmark::Shutdown();
    return 0;
}
