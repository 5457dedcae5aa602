/*
 * Records drawing calls in memory and builds the small pictures and click sequences that widget
 * tests work with. Each recorded drawing call starts from Begin, which copies the pen, origin and
 * clip in force, then gets its own arguments and is appended to the surface's list. SetOrigin,
 * ClipToRectangle and RestoreState change the state that later entries copy, so earlier entries
 * keep what they saw. The click helpers call a target's handlers directly, in a fixed order and
 * with one event for the whole sequence.
 */
#include "tests/widgets/support/WidgetsTestSupport.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/CDIBBitmap.h"
#include "graphics/IBitmap.h"
#include "graphics/IImage.h"
#include "gui/INativeEvent.h"

using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;

namespace WidgetsTest {

namespace {

/// The native call behind the synthetic events: nothing runs.
class CNoNativeEvent : public Orvex::GUI::INativeEvent
{
public:
    std::intptr_t CallDefault(Class) override { return 0; }
    id GetReceiver() const override { return nil; }
    SEL GetSelector() const override { return nullptr; }
    id GetNSEvent() const override { return nil; }
    void* GetArguments() override { return nullptr; }
};

// One stateless object serves every synthetic event, so the pointer is never null, stays valid
// after the event is gone and must not be deleted.
Orvex::GUI::INativeEvent* NoNativeEvent()
{
    static CNoNativeEvent event;
    return &event;
}

C2DRectangle Moved(C2DRectangle r, C2DPoint const& by)
{
    r += by;
    return r;
}

} // namespace

CRecordingSurface::CRecordingSurface(C2DRectangle bounds) { m_state.clip = bounds; }

// The whole kind must match: "image" does not find "alpha image" or "stretched image". The result
// holds copies in the order drawn.
std::vector<SDrawCall> CRecordingSurface::Calls(std::string const& kind) const
{
    std::vector<SDrawCall> result;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(result),
                 [&](SDrawCall const& call) { return call.kind == kind; });
    return result;
}

// Arguments are recorded as given, not shifted by the origin. To get surface coordinates, add the
// two: a destination at (4, 5) with origin (11, 21) lands at (15, 26). The fill colour is not part
// of an entry.
SDrawCall CRecordingSurface::Begin(char const* kind) const
{
    SDrawCall call;
    call.kind = kind;
    call.pen = m_state.pen;
    call.penStyle = m_state.penStyle;
    call.origin = m_state.origin;
    call.clip = m_state.clip;
    return call;
}

void CRecordingSurface::DrawLine(C2DPoint const& from, C2DPoint const& to)
{
    SDrawCall call = Begin("line");
    call.points = {from, to};
    calls.push_back(call);
}

void CRecordingSurface::DrawPolyline(C2DPoint const* points, int count)
{
    SDrawCall call = Begin("polyline");
    // A negative count is taken as zero and still leaves an entry, with an empty point list.
    call.points.assign(points, points + std::max(0, count));
    calls.push_back(call);
}

void CRecordingSurface::DrawPoint(C2DPoint const& point)
{
    SDrawCall call = Begin("point");
    call.points = {point};
    calls.push_back(call);
}

void CRecordingSurface::DrawPoints(C2DPoint const* points, int count)
{
    SDrawCall call = Begin("points");
    call.points.assign(points, points + std::max(0, count));
    calls.push_back(call);
}

void CRecordingSurface::DrawRectangle(C2DRectangle const& rectangle)
{
    SDrawCall call = Begin("rectangle");
    call.destination = rectangle;
    calls.push_back(call);
}

void CRecordingSurface::DrawFloatLine(Orvex::Core::C2DFloatPoint const& from, Orvex::Core::C2DFloatPoint const& to)
{
    SDrawCall call = Begin("float line");
    call.floatPoints = {from, to};
    calls.push_back(call);
}

void CRecordingSurface::DrawFloatPolyline(Orvex::Core::C2DFloatPoint const* points, int count)
{
    SDrawCall call = Begin("float polyline");
    call.floatPoints.assign(points, points + (count > 0 ? count : 0));
    calls.push_back(call);
}

void CRecordingSurface::DrawFloatPoint(Orvex::Core::C2DFloatPoint const& point)
{
    SDrawCall call = Begin("float point");
    call.floatPoints = {point};
    calls.push_back(call);
}

void CRecordingSurface::DrawFloatPoints(Orvex::Core::C2DFloatPoint const* points, int count)
{
    SDrawCall call = Begin("float points");
    call.floatPoints.assign(points, points + (count > 0 ? count : 0));
    calls.push_back(call);
}

void CRecordingSurface::FillRectangle(C2DRectangle const& rectangle)
{
    SDrawCall call = Begin("fill");
    call.destination = rectangle;
    calls.push_back(call);
}

void CRecordingSurface::DrawImage(Orvex::Graphics::IImage const& image, C2DPoint const& source,
                                  C2DPoint const& destination, C2DSize const& size)
{
    DrawImageWithAlpha(image, source, destination, size, 255);
    // The alpha version has just appended its entry, so the last one is this call and only its
    // kind needs changing. This relies on DrawImageWithAlpha appending exactly one entry.
    calls.back().kind = "image";
}

void CRecordingSurface::DrawImageWithAlpha(Orvex::Graphics::IImage const& image, C2DPoint const& source,
                                           C2DPoint const& destination, C2DSize const& size, unsigned char opacity)
{
    // Source and destination share one size, so this path never records scaling; only the
    // stretched calls can.
    RecordPicture("alpha image", image.GetNativeImage(), C2DRectangle(source, size), C2DRectangle(destination, size),
                  opacity);
}

void CRecordingSurface::DrawImageStretched(Orvex::Graphics::IImage const& image, C2DRectangle const& source,
                                           C2DRectangle const& destination)
{
    RecordPicture("stretched image", image.GetNativeImage(), source, destination, 255);
}

void CRecordingSurface::DrawBitmap(Orvex::Graphics::IBitmap const& bitmap, C2DPoint const& source,
                                   C2DPoint const& destination, C2DSize const& size)
{
    DrawBitmapWithAlpha(bitmap, source, destination, size, 255);
    calls.back().kind = "bitmap";
}

void CRecordingSurface::DrawBitmapWithAlpha(Orvex::Graphics::IBitmap const& bitmap, C2DPoint const& source,
                                            C2DPoint const& destination, C2DSize const& size, unsigned char opacity)
{
    RecordPicture("alpha bitmap", bitmap.GetNativeContext(), C2DRectangle(source, size),
                  C2DRectangle(destination, size), opacity);
}

void CRecordingSurface::DrawBitmapStretched(Orvex::Graphics::IBitmap const& bitmap, C2DRectangle const& source,
                                            C2DRectangle const& destination)
{
    RecordPicture("stretched bitmap", bitmap.GetNativeContext(), source, destination, 255);
}

// The picture is stored as a bare pointer that keeps nothing alive. It serves to compare identity
// with the image or bitmap the test still holds.
void CRecordingSurface::RecordPicture(char const* kind, void const* picture, C2DRectangle const& source,
                                      C2DRectangle const& destination, int opacity)
{
    SDrawCall call = Begin(kind);
    call.source = source;
    call.destination = destination;
    call.opacity = opacity;
    call.picture = picture;
    calls.push_back(call);
}

// Offsets add up instead of replacing each other: (10, 20) followed by (1, 1) gives (11, 21). Only
// RestoreState brings an earlier origin back.
void CRecordingSurface::SetOrigin(C2DPoint const& offset) { m_state.origin += offset; }

C2DRectangle CRecordingSurface::GetClipRectangle()
{
    C2DPoint back = m_state.origin;
    // The clip is stored in surface coordinates, so the origin is subtracted: a clip at (50, 50)
    // under origin (10, 20) is reported at (40, 30), with its size unchanged.
    return Moved(m_state.clip, back.Negate());
}

void CRecordingSurface::ClipToRectangle(C2DRectangle const& rectangle)
{
    // The rectangle is moved to surface coordinates before it is cut, so a later SetOrigin does
    // not shift the clip. With bounds of 100 x 100 and origin (10, 20), the rectangle (5, 5, 200,
    // 10) becomes (15, 25, 200, 10) and is cut to (15, 25, 85, 10). Clipping here can only shrink
    // the area.
    m_state.clip = m_state.clip.Intersection(Moved(rectangle, m_state.origin));
}

void CRecordingSurface::SaveState()
{
    ++saves;
    m_saved.push_back(m_state);
}

void CRecordingSurface::RestoreState()
{
    // Counted before the check, so an unmatched restore leaves the state alone but still shows as
    // a difference between saves and restores.
    ++restores;
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

std::unique_ptr<Orvex::Graphics::CDIBBitmap> MakeMask(int width, int height,
                                                      std::function<std::uint32_t(int, int)> const& pixel)
{
    auto bitmap = std::make_unique<Orvex::Graphics::CDIBBitmap>(C2DSize(width, height), 32);
    // Pixels are written as whole words in rows of exactly width words, with no padding between
    // them: at width 4, pixel (1, 2) is word 9.
    auto* words = static_cast<std::uint32_t*>(bitmap->GetData());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y);
    return bitmap;
}

Orvex::Graphics::CSharedImage* MakeImage(int width, int height, std::function<std::uint32_t(int, int)> const& pixel)
{
    Orvex::Graphics::CDIBBitmap bitmap(C2DSize(width, height), 32);
    auto* words = static_cast<std::uint32_t*>(bitmap.GetData());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words[size_t(y) * size_t(width) + size_t(x)] = pixel(x, y);
    // The local bitmap is destroyed on return, so the new image has to stand on its own without
    // the bitmap's memory.
    return bitmap.CreateImage();
}

std::uint32_t Word(Orvex::Graphics::IBitmap const& bitmap, int x, int y)
{
    const C2DSize size = bitmap.GetSize();
    // The cast is there because GetData is not const; the words are only read. Nothing checks the
    // range, so x and y must lie inside the bitmap and the bitmap must have 32 bits per pixel.
    auto const* words = static_cast<std::uint32_t const*>(const_cast<Orvex::Graphics::IBitmap&>(bitmap).GetData());
    return words[size_t(y) * size_t(size.width) + size_t(x)];
}

void SavePicture(Orvex::Graphics::IBitmap const& bitmap, const char* name)
{
    const char* folder = std::getenv("ORVEX_WIDGETS_PICTURES");
    // An unset or empty variable writes nothing, so tests can keep their calls to this in normal
    // runs.
    if (folder != nullptr && *folder != '\0')
        OrvexCGBitmapContextWritePNG(bitmap.GetNativeContext(), (std::string(folder) + "/" + name + ".png").c_str());
}

std::uint32_t Coded(int x, int y, int tag)
{
    // Each part keeps its low 8 bits: Coded(2, 3, 1) is 0xFF020301. Column 256 looks like column 0
    // again, so pixels are distinct only within 256 x 256. With full alpha, premultiplied and
    // plain colours are the same.
    return 0xFF000000u | std::uint32_t(x & 255) << 16 | std::uint32_t(y & 255) << 8 | std::uint32_t(tag & 255);
}

std::unique_ptr<Orvex::Graphics::CSharedImage> CodedImage(int width, int height, int tag)
{
    return std::unique_ptr<Orvex::Graphics::CSharedImage>(
        MakeImage(width, height, [tag](int x, int y) { return Coded(x, y, tag); }));
}

Orvex::GUI::INativeEvent* CMouseEvent::GetNativeEvent() const { return NoNativeEvent(); }
Orvex::GUI::INativeEvent* CWheelEvent::GetNativeEvent() const { return NoNativeEvent(); }
Orvex::GUI::INativeEvent* CKeyEvent::GetNativeEvent() const { return NoNativeEvent(); }
Orvex::GUI::INativeEvent* CPlainEvent::GetNativeEvent() const { return NoNativeEvent(); }

// The same event goes to all three handlers, so the position, modifiers and pressed buttons do not
// change between press and release.
void LeftClick(Orvex::GUI::IMouseTarget& target, CMouseEvent const& event)
{
    target.OnLeftButtonDown(event);
    target.OnLeftButtonUp(event);
    target.OnLeftClick(event);
}

void LeftDoubleClick(Orvex::GUI::IMouseTarget& target, CMouseEvent const& event)
{
    // The first click is delivered in full, so a target reacts to a single click before it learns
    // of the double one. The second press is left out on purpose: the sequence goes on with the
    // release.
    LeftClick(target, event);
    target.OnLeftButtonUp(event);
    target.OnLeftDoubleClick(event);
}

void RightClick(Orvex::GUI::IMouseTarget& target, CMouseEvent const& event)
{
    target.OnRightButtonDown(event);
    target.OnRightButtonUp(event);
    target.OnRightClick(event);
}

} // namespace WidgetsTest
