#include "graphics/TDIBSurface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "graphics/BitmapContextFunctions.h"

namespace Orvex::Graphics {

namespace {

/// One step of clipping can only clear bits: more rounds than this mean the ends do not settle.
constexpr int kMaxClipRounds = 16;
constexpr float kOneOver255 = 0.003921569f;

float Frac(float v) { return v - float(int(v)); }

template <class T>
int OutCode(T x, T y, T xMin, T xMax, T yMin, T yMax)
{
    int code = y > yMax ? 1 : y < yMin ? 2 : 0;
    if (x > xMax)
        code |= 4;
    else if (x < xMin)
        code |= 8;
    return code;
}

// Where the line from (a1, b1) by (da, db) meets b = edge, along a. TWide holds the products
// (128 bits for integer ends, which may lie far outside the bitmap, past the int range once
// moved by the origin); integer ends round toward zero.
template <class T, class TWide>
T Crossing(T a1, T b1, TWide da, TWide db, T edge)
{
    return T(a1 + (edge - b1) * da / db);
}

// Cohen-Sutherland: moves the ends of a line onto the box [xMin, xMax] x [yMin, yMax]; false
// when the line misses the box or the ends do not settle.
template <class T, class TWide>
bool ClipEnds(T& x1, T& y1, T& x2, T& y2, T xMin, T xMax, T yMin, T yMax)
{
    int c1 = OutCode(x1, y1, xMin, xMax, yMin, yMax);
    int c2 = OutCode(x2, y2, xMin, xMax, yMin, yMax);
    for (int round = 0; (c1 | c2) != 0; ++round)
    {
        if ((c1 & c2) != 0 || round == kMaxClipRounds)
            return false;
        const int code = c1 != 0 ? c1 : c2;
        const TWide dx = TWide(x2) - TWide(x1), dy = TWide(y2) - TWide(y1);
        T x, y;
        if (code & 1)
        {
            x = Crossing(x1, y1, dx, dy, yMax);
            y = yMax;
        }
        else if (code & 2)
        {
            x = Crossing(x1, y1, dx, dy, yMin);
            y = yMin;
        }
        else if (code & 4)
        {
            y = Crossing(y1, x1, dy, dx, xMax);
            x = xMax;
        }
        else
        {
            y = Crossing(y1, x1, dy, dx, xMin);
            x = xMin;
        }
        if (code == c1)
        {
            x1 = x;
            y1 = y;
            c1 = OutCode(x1, y1, xMin, xMax, yMin, yMax);
        }
        else
        {
            x2 = x;
            y2 = y;
            c2 = OutCode(x2, y2, xMin, xMax, yMin, yMax);
        }
    }
    return true;
}

} // namespace

template <class TIterator>
TDIBSurface<TIterator>::TDIBSurface(CGContextRef context)
    : CBitmapSurface(context), m_pixels(static_cast<Unit*>(GetBitmapContextData(context))),
      m_width(GetBitmapContextSize(context).width), m_height(GetBitmapContextSize(context).height),
      m_stride(TIterator::Stride(m_width)), m_penValue(TIterator::PenOf(m_pen))
{
}

template <class TIterator>
void TDIBSurface<TIterator>::SetPenColor(CColor const& color)
{
    CBitmapSurface::SetPenColor(color);
    m_pen = color;
    m_penValue = TIterator::PenOf(color);
}

template <class TIterator>
void TDIBSurface<TIterator>::RestoreState()
{
    CBitmapSurface::RestoreState();
    m_pen = GetPenColor();
    m_penValue = TIterator::PenOf(m_pen);
}

template <class TIterator>
CGContextRef TDIBSurface<TIterator>::DetachContext()
{
    m_pixels = nullptr;
    return CBitmapSurface::DetachContext();
}

template <class TIterator>
bool TDIBSurface<TIterator>::BeginPrimitive()
{
    if (m_pixels == nullptr)
        return false;
    m_origin = CBitmapSurface::GetOrigin();
    m_floatOrigin = Core::C2DFloatPoint(float(m_origin.x), float(m_origin.y));
    // An origin held at an end of the int range lies beyond it: no point reaches the bitmap.
    if (m_origin.x == INT_MIN || m_origin.x == INT_MAX || m_origin.y == INT_MIN || m_origin.y == INT_MAX)
        return false;
    // The clip moved by the origin, in 64 bits (either may lie near the ends of the int range).
    // The native clip lies inside the context; cutting it to the bitmap keeps every write in the
    // pixel memory even when its rounded box does not.
    const Core::C2DRectangle clip = CDrawSurface::GetClipRectangle();
    const SPixel first = Moved(Core::C2DPoint(clip.x, clip.y));
    const long long right = std::min<long long>(first.x + clip.width, m_width);
    const long long bottom = std::min<long long>(first.y + clip.height, m_height);
    m_xMin = int(std::max(first.x, 0LL));
    m_yMin = int(std::max(first.y, 0LL));
    m_xMax = int(std::max<long long>(right, m_xMin) - 1);
    m_yMax = int(std::max<long long>(bottom, m_yMin) - 1);
    return m_xMax >= m_xMin && m_yMax >= m_yMin;
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawPoint(Core::C2DPoint const& point)
{
    DrawPoints(&point, 1);
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawPoints(Core::C2DPoint const* points, int count)
{
    if (count <= 0 || !BeginPrimitive())
        return;
    for (int i = 0; i < count; ++i)
    {
        const SPixel p = Moved(points[i]);
        if (p.x >= m_xMin && p.x <= m_xMax && p.y >= m_yMin && p.y <= m_yMax)
            Put(int(p.x), int(p.y));
    }
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawLine(Core::C2DPoint const& from, Core::C2DPoint const& to)
{
    if (!BeginPrimitive())
        return;
    ClippedLine(Moved(from), Moved(to));
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawPolyline(Core::C2DPoint const* points, int count)
{
    if (count < 2 || !BeginPrimitive())
        return;
    for (int i = 0; i + 1 < count; ++i)
        ClippedLine(Moved(points[i]), Moved(points[i + 1]));
}

template <class TIterator>
void TDIBSurface<TIterator>::ClippedLine(SPixel from, SPixel to)
{
    if (!ClipEnds<long long, __int128>(from.x, from.y, to.x, to.y, m_xMin, m_xMax, m_yMin, m_yMax))
        return;
    // Inside the clip, and so inside the bitmap.
    const int x1 = int(from.x), y1 = int(from.y), x2 = int(to.x), y2 = int(to.y);
    const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
    int p1 = xMajor ? x1 : y1, q1 = xMajor ? y1 : x1;
    int p2 = xMajor ? x2 : y2, q2 = xMajor ? y2 : x2;
    if (p1 > p2)
    {
        std::swap(p1, p2);
        std::swap(q1, q2);
    }
    const int major = p2 - p1;
    const int minor = std::abs(q2 - q1);
    // Walk the pixel memory: one step along the major axis per pixel, one along the minor axis
    // when the error runs out.
    const std::ptrdiff_t alongX = TIterator::kUnits, alongY = m_stride;
    const std::ptrdiff_t majorStep = xMajor ? alongX : alongY;
    const std::ptrdiff_t minorStep = (xMajor ? alongY : alongX) * (q2 > q1 ? 1 : -1);
    Unit* pixel = xMajor ? TIterator::At(m_pixels, m_stride, p1, q1) : TIterator::At(m_pixels, m_stride, q1, p1);
    const typename TIterator::Pen pen = m_penValue;
    int error = major / 2;
    for (int p = p1; p <= p2; ++p, pixel += majorStep)
    {
        TIterator::Put(pixel, pen);
        error -= minor;
        if (error < 0)
        {
            pixel += minorStep;
            error += major;
        }
    }
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawFloatLine(Core::C2DFloatPoint const& from, Core::C2DFloatPoint const& to)
{
    if (!BeginPrimitive())
        return;
    ClippedFloatLine(from.x + m_floatOrigin.x, from.y + m_floatOrigin.y, to.x + m_floatOrigin.x,
                     to.y + m_floatOrigin.y);
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawFloatPolyline(Core::C2DFloatPoint const* points, int count)
{
    if (count < 2 || !BeginPrimitive())
        return;
    for (int i = 0; i + 1 < count; ++i)
        ClippedFloatLine(points[i].x + m_floatOrigin.x, points[i].y + m_floatOrigin.y,
                         points[i + 1].x + m_floatOrigin.x, points[i + 1].y + m_floatOrigin.y);
}

template <class TIterator>
void TDIBSurface<TIterator>::ClippedFloatLine(float x1, float y1, float x2, float y2)
{
    const float xMin = float(m_xMin), xMax = float(m_xMax), yMin = float(m_yMin), yMax = float(m_yMax);
    if (!ClipEnds<float, float>(x1, y1, x2, y2, xMin, xMax, yMin, yMax))
        return;
    // Not-a-number ends (from infinite input) pass every outcode test: only ends really inside
    // the clip are drawn.
    if (!(x1 >= xMin && x1 <= xMax && x2 >= xMin && x2 <= xMax && y1 >= yMin && y1 <= yMax && y2 >= yMin && y2 <= yMax))
        return;

    const bool xMajor = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    float p1 = xMajor ? x1 : y1, q1 = xMajor ? y1 : x1;
    float p2 = xMajor ? x2 : y2, q2 = xMajor ? y2 : x2;
    if (p1 > p2)
    {
        std::swap(p1, p2);
        std::swap(q1, q2);
    }
    const int minorLimit = xMajor ? m_yMax : m_xMax;
    const int minorFirst = xMajor ? m_yMin : m_xMin;
    const int majorFirst = xMajor ? m_xMin : m_yMin, majorLast = xMajor ? m_xMax : m_yMax;
    const float gradient = p2 == p1 ? 0.0f : (q2 - q1) / (p2 - p1);
    // Float error builds up along a long line: every pixel is checked against the clip, which
    // lies inside the bitmap.
    auto inside = [&](int major, int minor) {
        return major >= majorFirst && major <= majorLast && minor >= minorFirst && minor <= minorLimit;
    };
    auto blend = [&](int major, int minor, int weight) {
        if (weight <= 0 || !inside(major, minor))
            return;
        if (xMajor)
            Blend(major, minor, weight);
        else
            Blend(minor, major, weight);
    };

    // An end: the two pixels across the line at major c, split by where the line crosses (n)
    // and weighted by how much of the end's pixel it covers (gap).
    auto end = [&](int c, float n, float gap) {
        const int k = int(n);
        const float f = n - float(k);
        blend(c, k, int((1.0f - f) * gap * 255.0f));
        if (k + 1 <= minorLimit)
            blend(c, k + 1, int(f * gap * 255.0f));
    };
    const int c1st = int(p1 + 0.5f);
    const float n1 = q1 + (float(c1st) - p1) * gradient;
    end(c1st, n1, 1.0f - Frac(p1 + 0.5f));
    const int c2nd = int(p2 + 0.5f);
    end(c2nd, q2 + (float(c2nd) - p2) * gradient, Frac(p2 + 0.5f));

    if (std::fabs(q2 - q1) < kOneOver255)
    {
        const int r = int(q1 + 0.5f);
        if (std::fabs(q1 - float(r)) < kOneOver255)
        {
            for (int c = c1st + 1; c < c2nd; ++c)
            {
                if (!inside(c, r))
                    continue;
                if (xMajor)
                    Put(c, r);
                else
                    Put(r, c);
            }
            return;
        }
        const int k = int(q1);
        const int w = int(255.0f * (q1 - float(k)));
        for (int c = c1st + 1; c < c2nd; ++c)
        {
            blend(c, k + 1, w);
            blend(c, k, 255 - w);
        }
        return;
    }
    float n = n1 + gradient;
    for (int c = c1st + 1; c < c2nd; ++c)
    {
        const int k = int(n);
        const int w = int(Frac(n) * 255.0f);
        blend(c, k + 1, w);
        blend(c, k, 255 - w);
        n += gradient;
    }
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawFloatPoint(Core::C2DFloatPoint const& point)
{
    DrawFloatPoints(&point, 1);
}

template <class TIterator>
void TDIBSurface<TIterator>::DrawFloatPoints(Core::C2DFloatPoint const* points, int count)
{
    if (count <= 0 || !BeginPrimitive())
        return;
    for (int i = 0; i < count; ++i)
        FloatPoint(points[i].x + m_floatOrigin.x, points[i].y + m_floatOrigin.y);
}

template <class TIterator>
void TDIBSurface<TIterator>::FloatPoint(float x, float y)
{
    // Outside the bitmap by far (or not a number): nothing to blend, and no conversion overflow.
    if (!(x > -1.0f && x < float(m_width) && y > -1.0f && y < float(m_height)))
        return;
    const int ix = int(x), iy = int(y);
    const float fx = x - float(ix), fy = y - float(iy);
    const struct
    {
        int x, y, weight;
    } pixels[4] = {
        {ix, iy, int(255.0f * (1.0f - fx) * (1.0f - fy))},
        {ix + 1, iy, int(255.0f * fx * (1.0f - fy))},
        {ix, iy + 1, int(255.0f * (1.0f - fx) * fy)},
        {ix + 1, iy + 1, int(255.0f * fx * fy)},
    };
    for (const auto& p : pixels)
        if (p.x > m_xMin && p.x < m_xMax && p.y > m_yMin && p.y < m_yMax && p.weight > 0)
            Blend(p.x, p.y, p.weight);
}

template class TDIBSurface<CDIB8MonoIterator>;
template class TDIBSurface<CDIB16BGRIterator>;
template class TDIBSurface<CDIB24BGRIterator>;
template class TDIBSurface<CDIB32BGRIterator>;

CBitmapSurface* CreateBitmapSurface(CGContextRef context)
{
    if (GetBitmapContextData(context) == nullptr)
        return nullptr;
    switch (GetBitmapContextBitsPerPixel(context))
    {
        case 8:
            return new TDIBSurface<CDIB8MonoIterator>(context);
        case 16:
            return new TDIBSurface<CDIB16BGRIterator>(context);
        case 24:
            return new TDIBSurface<CDIB24BGRIterator>(context);
        case 32:
            return new TDIBSurface<CDIB32BGRIterator>(context);
        default:
            return new CBitmapSurface(context);
    }
}

IDrawSurface* CreateDIBSurface(CGContextRef context) { return CreateBitmapSurface(context); }

} // namespace Orvex::Graphics
