/*
 * Finds where each input parameter's control lies in an effect's editor window, and tells why a
 * control or a text can't be seen there. FindControls first trusts the tool tips, then presses a
 * grid of points for the parameters that no tip names, and gives rects in screen units with y
 * running up. ControlUnseen and TextUnseen work by comparison: they draw the editor with and
 * without one thing, or at two values, and count the pixels that clearly change inside a rect.
 * Both return an empty string when there is nothing to report, otherwise the end of a sentence
 * that gives the reason. The instance is shared state, since presses and setters change its
 * parameter values.
 */
#include "host/validate/EditorControls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/validate/CheckSupport.h"

namespace Orvex::Host::Validation::EditorControls {

using CheckSupport::Quoted;
using SShownText = IValidatedInstance::SShownText;
using SDrawing = IValidatedInstance::SDrawing;

namespace {

// A channel that moves by this much (of 255) is a change the eye sees.
constexpr int kSeenStep = 40;
// The fewest clearly changed pixels that show a control's value, and a text's ink.
constexpr int32_t kControlPixels = 4;
constexpr int32_t kTextPixels = 2;
// The images over a text or a control left out one at a time to find one that covers it: the
// topmost, so that the drawings made stay few however many images lie over it.
constexpr size_t kCoversTried = 4;

// The area two rects share. Rects that only touch at an edge share 0, and a gap between them also
// gives 0 instead of a negative product.
float Overlap(const SRect& a, const SRect& b)
{
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The largest difference in any one of the four bytes, so the order of the channels doesn't
// matter. For 0xFF102030 and 0xFF105030 it is 0x50 - 0x20 = 48, which is over kSeenStep.
int StepBetween(uint32_t a, uint32_t b)
{
    int step = 0;
    for (int shift = 0; shift < 32; shift += 8)
        step = std::max(step, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return step;
}

// Calls f with each pixel of the picture whose middle lies inside rect.
template <typename F> void ForEachPixel(const SDrawing& picture, const SRect& rect, F f)
{
    // Pixel x has its middle at picture.x + x + 0.5. With picture.x 0, rect.x 10 and width 4, the
    // bounds are ceil(9.5) = 10 and ceil(13.5) = 14, so pixels 10 to 13 are visited. The end is
    // exclusive, so rects side by side share no pixel, and the clamps keep the index inside the
    // picture.
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::ceil(rect.x - picture.x - 0.5f)));
    const int32_t x1 = std::min(picture.width, static_cast<int32_t>(std::ceil(rect.x + rect.width - picture.x - 0.5f)));
    // Rows run down from the top; screen y runs up.
    const float top = picture.y + static_cast<float>(picture.height);
    // The rect's upper edge gives the first row. In a picture at y 0 and 100 high, a rect at y 10
    // and 20 high runs from ceil(69.5) = 70 up to, but not including, ceil(89.5) = 90.
    const int32_t r0 = std::max(0, static_cast<int32_t>(std::ceil(top - (rect.y + rect.height) - 0.5f)));
    const int32_t r1 = std::min(picture.height, static_cast<int32_t>(std::ceil(top - rect.y - 0.5f)));
    for (int32_t r = r0; r < r1; ++r)
        for (int32_t x = x0; x < x1; ++x)
            f(static_cast<size_t>(r) * static_cast<size_t>(picture.width) + static_cast<size_t>(x));
}

// Compares each pixel with the first one visited, not with its neighbour, so a slow gradient fails
// once it has moved kSeenStep from its start. A rect that holds no pixel counts as uniform.
bool Uniform(const SDrawing& picture, const SRect& rect)
{
    bool first = true, uniform = true;
    uint32_t colour = 0;
    ForEachPixel(picture, rect, [&](size_t at) {
        if (first)
            colour = picture.pixels[at], first = false;
        else if (StepBetween(colour, picture.pixels[at]) >= kSeenStep)
            uniform = false;
    });
    return uniform;
}

SRect RectOf(const IValidatedInstance::SDrawnImage& i) { return {i.x, i.y, i.width, i.height}; }

bool Contains(const SRect& r, float x, float y)
{
    return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

// The images drawn after order over rect, the last first, at most kCoversTried.
std::vector<int32_t> ImagesOver(const SDrawing& drawing, int32_t order, const SRect& rect)
{
    // Holds indices into drawing.images, which are also what DrawEditor takes to leave images out.
    // The loop's test lowers i before the body uses it, so the unsigned index stops cleanly at 0
    // and an empty list is skipped.
    std::vector<int32_t> over;
    for (size_t i = drawing.images.size(); i-- > 0 && over.size() < kCoversTried;)
        if (drawing.images[i].order > order && Overlap(RectOf(drawing.images[i]), rect) >= 1)
            over.push_back(static_cast<int32_t>(i));
    return over;
}

std::string ImageText(const IValidatedInstance::SDrawnImage& i)
{
    return "an image of " + std::to_string(i.imageWidth) + " x " + std::to_string(i.imageHeight) +
           " pixels at (" + std::to_string(static_cast<int>(i.x)) + ", " + std::to_string(static_cast<int>(i.y)) +
           ")";
}

} // namespace

// The longest parameter name that starts the text wins: with parameters "Gain" and "Gain Fine",
// the text "Gain Fine: 3" belongs to the second. Between equal names the first stays, and -1 means
// no name fits.
int32_t ParameterOfTip(const CEffectDescription& d, const std::string& text)
{
    int32_t best = -1;
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        const std::string& name = d.parameters[i].name;
        if (!name.empty() && text.compare(0, name.size(), name) == 0 &&
            (best < 0 || name.size() > d.parameters[static_cast<size_t>(best)].name.size()))
            best = static_cast<int32_t>(i);
    }
    return best;
}

// Returns the first tip that belongs to the parameter, or null. The pointer points into tips, so
// that vector must outlive it. Of two parameters with the same name only the first can get a tip;
// the other is then looked for by pressing.
const IValidatedInstance::SToolTip* ToolTipOf(const CEffectDescription& d,
                                              const std::vector<IValidatedInstance::SToolTip>& tips, int32_t index)
{
    for (const auto& tip : tips)
        if (ParameterOfTip(d, tip.text) == index)
            return &tip;
    return nullptr;
}

// The result is keyed by parameter index. A parameter that neither a tip nor a press reveals has
// no entry, so callers must look it up before use.
SFound FindControls(IValidatedInstance& instance, const CEffectDescription& d, int32_t width, int32_t height)
{
    SFound found;
    const std::vector<IValidatedInstance::SToolTip> tips = instance.GetEditorToolTips();
    std::vector<int32_t> unnamed;
    for (size_t i = 0; i < d.parameters.size(); ++i)
    {
        if (d.parameters[i].isOutput)
            continue;
        const IValidatedInstance::SToolTip* tip = ToolTipOf(d, tips, static_cast<int32_t>(i));
        if (!tip)
        {
            unnamed.push_back(static_cast<int32_t>(i));
            continue;
        }
        SControl control;
        control.pressX = tip->x + tip->width / 2;
        control.pressY = tip->y + tip->height / 2;
        control.rect = {tip->x, tip->y, tip->width, tip->height};
        control.named = true;
        found.controls[static_cast<int32_t>(i)] = control;
    }
    if (!unnamed.empty())
    {
        // Pressed and released as a musician tries them, away from the controls found.
        std::vector<double> values(d.parameters.size(), 0);
        // Presses can change any parameter, so all values are kept here and put back after the
        // search.
        for (size_t i = 0; i < d.parameters.size(); ++i)
            instance.GetNormalizedValue(static_cast<int32_t>(i), values[i]);
        // Calls recorded before the first press are taken out, or they would be counted as its
        // doing.
        instance.TakeAutomationCalls();
        // The parameters touched by a press at (x, y).
        auto touched = [&](float x, float y) {
            instance.PressInEditor(x, y);
            instance.ReleaseInEditor(x, y);
            ++found.presses;
            std::vector<int32_t> indices;
            // Calls carry a parameter's id, not its index, so they are matched through the
            // description. One press may touch several parameters, and each is listed once.
            for (const auto& call : instance.TakeAutomationCalls())
                for (int32_t index : unnamed)
                    if (call.kind == 't' && d.parameters[static_cast<size_t>(index)].id == call.id &&
                        std::find(indices.begin(), indices.end(), index) == indices.end())
                        indices.push_back(index);
            return indices;
        };
        auto touches = [&](float x, float y, int32_t index) {
            const std::vector<int32_t> indices = touched(x, y);
            return std::find(indices.begin(), indices.end(), index) != indices.end();
        };
        std::map<int32_t, SRect> reach; // the grid points that touch each, as a box
        for (float y = kPressPitch / 2; y < static_cast<float>(height); y += kPressPitch)
            for (float x = kPressPitch / 2; x < static_cast<float>(width); x += kPressPitch)
            {
                bool named = false;
                // During the grid pass this map holds only controls found by tool tip; those found
                // by pressing are added after it.
                for (const auto& [index, c] : found.controls)
                    named = named || Contains(c.rect, x, y);
                if (named)
                    continue;
                for (int32_t index : touched(x, y))
                {
                    auto at = reach.find(index);
                    if (at == reach.end())
                        reach[index] = {x, y, 0, 0};
                    else
                    {
                        SRect& r = at->second;
                        // The far edges are worked out before r.x and r.y move, because they
                        // depend on the old origin. A box at x 20 with width 0 that meets x 36
                        // gets x1 = 36 and width 16.
                        const float x1 = std::max(r.x + r.width, x), y1 = std::max(r.y + r.height, y);
                        r.x = std::min(r.x, x), r.y = std::min(r.y, y);
                        r.width = x1 - r.x, r.height = y1 - r.y;
                    }
                }
            }
        for (const auto& [index, r] : reach)
        {
            // Each edge found to a pixel between the last point that touches and the next.
            const float middleX = r.x + r.width / 2, middleY = r.y + r.height / 2;
            // Halves the gap between a touching point and the next grid point three times, leaving
            // an eighth of kPressPitch, and returns its middle. The outer point is taken as not
            // touching without being pressed. The four edges cost twelve presses, which
            // found.presses counts too.
            auto edge = [&](float inside, float outside, bool horizontal) {
                for (int step = 0; step < 3; ++step)
                {
                    const float middle = (inside + outside) / 2;
                    if (horizontal ? touches(middle, middleY, index) : touches(middleX, middle, index))
                        inside = middle;
                    else
                        outside = middle;
                }
                return (inside + outside) / 2;
            };
            const float left = edge(r.x, r.x - kPressPitch, true);
            const float right = edge(r.x + r.width, r.x + r.width + kPressPitch, true);
            const float bottom = edge(r.y, r.y - kPressPitch, false);
            const float top = edge(r.y + r.height, r.y + r.height + kPressPitch, false);
            SControl control;
            control.rect = {left, bottom, right - left, top - bottom};
            // Pressed where it was found to touch, nearest its middle.
            control.pressX = r.x + std::round(r.width / 2 / kPressPitch) * kPressPitch;
            // The box is a whole number of pitches wide and high, so rounding stays on a grid
            // line. Three pitches give 1.5, rounded to 2, while two pitches give exactly the
            // middle.
            control.pressY = r.y + std::round(r.height / 2 / kPressPitch) * kPressPitch;
            found.controls[index] = control;
        }
        for (size_t i = 0; i < d.parameters.size(); ++i)
        {
            double now = 0;
            instance.GetNormalizedValue(static_cast<int32_t>(i), now);
            // Only values that the presses moved are written back, so untouched parameters get no
            // needless set.
            if (now != values[i])
                instance.SetNormalizedValue(static_cast<int32_t>(i), values[i]);
        }
        // Drops what the presses and the restoring left behind, so that a later check doesn't take
        // it for its own.
        instance.TakeAutomationCalls();
        instance.TakeEditorRequests();
    }

    // A control that reaches the window's edge is cut by it: sound skins keep a margin.
    for (auto& [index, control] : found.controls)
    {
        const SRect& r = control.rect;
        control.clipped = r.x < 0.5f || r.y < 0.5f || r.x + r.width > static_cast<float>(width) - 0.5f ||
                          r.y + r.height > static_cast<float>(height) - 0.5f;
    }
    return found;
}

std::string Where(const std::string& name, const SControl& control)
{
    return "the control of " + Quoted(name) + " at (" + std::to_string(static_cast<int>(control.pressX)) + ", " +
           std::to_string(static_cast<int>(control.pressY)) + ")";
}

// Keeps texts whose middle lines up with the rect's column or row and that lie outside it, with
// one unit of overlap allowed, nearest first. For a rect at y 100, a text at y 80 and 12 high is 8
// away. The pointers point into texts, which must outlive the result.
std::vector<const SShownText*> NearTexts(const std::vector<SShownText>& texts, const SRect& rect)
{
    std::vector<std::pair<float, const SShownText*>> near;
    for (const SShownText& text : texts)
    {
        const float middleX = text.x + text.width / 2, middleY = text.y + text.height / 2;
        const bool column = middleX >= rect.x && middleX <= rect.x + rect.width;
        const bool row = middleY >= rect.y && middleY <= rect.y + rect.height;
        if (column && text.y + text.height <= rect.y + 1)
            near.push_back({rect.y - (text.y + text.height), &text});
        else if (column && text.y >= rect.y + rect.height - 1)
            near.push_back({text.y - (rect.y + rect.height), &text});
        else if (row && text.x >= rect.x + rect.width - 1)
            near.push_back({text.x - (rect.x + rect.width), &text});
        else if (row && text.x + text.width <= rect.x + 1)
            near.push_back({rect.x - (text.x + text.width), &text});
    }
    // Stable, so texts at the same distance keep the order they had in the list.
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const SShownText*> sorted;
    for (const auto& n : near)
        sorted.push_back(n.second);
    return sorted;
}

int32_t DifferingPixels(const SDrawing& a, const SDrawing& b, const SRect& rect)
{
    // Drawings of different size can't be matched pixel by pixel, so the whole rect counts as
    // changed: 30 x 10 gives 300.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size())
        return static_cast<int32_t>(rect.width * rect.height);
    int32_t differing = 0;
    ForEachPixel(a, rect, [&](size_t at) {
        if (StepBetween(a.pixels[at], b.pixels[at]) >= kSeenStep)
            ++differing;
    });
    return differing;
}

std::string TextUnseen(IValidatedInstance& instance, const SShownText& text, const SDrawing& drawing)
{
    // A negative index means there is no drawn text to leave out, so nothing can be compared and
    // nothing is reported.
    if (text.drawn < 0)
        return {};
    const SRect rect{text.x, text.y, text.width, text.height};
    SDrawing without;
    std::string error;
    if (!instance.DrawEditor({text.drawn}, {}, without, error))
        return "cannot be drawn: " + error;
    // What changes when only this text is left out is its visible ink.
    if (DifferingPixels(drawing, without, rect) >= kTextPixels)
        return {};
    for (int32_t over : ImagesOver(drawing, text.order, rect))
    {
        // With the same image gone from both drawings, any difference left is the text's own ink,
        // which that image was hiding.
        SDrawing uncovered, bare;
        if (!instance.DrawEditor({}, {over}, uncovered, error) ||
            !instance.DrawEditor({text.drawn}, {over}, bare, error))
            return "cannot be drawn: " + error;
        if (DifferingPixels(uncovered, bare, rect) >= kTextPixels)
            return "is covered by " + ImageText(drawing.images[static_cast<size_t>(over)]);
    }
    // Reached only when no image tried, taken away alone, brings the ink out.
    return "is drawn in the colour behind it";
}

// The instance must stand at the second value on entry, because the drawings for it are made
// before setFirst is called. That way one change to the first value and one back are enough for
// all images.
std::string ControlUnseen(IValidatedInstance& instance, const SControl& control, const SDrawing& first,
                          const SDrawing& second, const std::string& firstText, const std::string& secondText,
                          const std::function<void()>& setFirst, const std::function<void()>& setSecond)
{
    if (DifferingPixels(first, second, control.rect) >= kControlPixels)
        return {};
    // Each image over it left out at both values: one that hides a change covers it.
    const std::vector<int32_t> over = ImagesOver(second, -1, control.rect);
    // An order of -1 lets in every image numbered 0 or higher, so the control's own pictures are
    // tried too. Leaving one of those out reveals no change, so it isn't named as a cover.
    std::string error;
    std::vector<SDrawing> atSecond(over.size()), atFirst(over.size());
    for (size_t k = 0; k < over.size(); ++k)
        if (!instance.DrawEditor({}, {over[k]}, atSecond[k], error))
            return "cannot be drawn: " + error;
    // With no image over the control there is nothing to compare, and the setters aren't called.
    if (!over.empty())
    {
        setFirst();
        for (size_t k = 0; k < over.size(); ++k)
            if (!instance.DrawEditor({}, {over[k]}, atFirst[k], error))
                return "cannot be drawn: " + error;
        setSecond();
    }
    for (size_t k = 0; k < over.size(); ++k)
        if (DifferingPixels(atFirst[k], atSecond[k], control.rect) >= kControlPixels)
            return "is covered by " + ImageText(second.images[static_cast<size_t>(over[k])]);
    const std::string values = " at " + Quoted(firstText) + " and " + Quoted(secondText);
    // Tells a control with nothing visible in its rect from one that is drawn but looks the same
    // at both values.
    if (Uniform(first, control.rect) && Uniform(second, control.rect))
        return "is not seen: its pixels" + values + " are all of the colour behind it";
    return "shows the same picture" + values;
}

} // namespace Orvex::Host::Validation::EditorControls
