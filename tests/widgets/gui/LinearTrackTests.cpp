/*
 * Checks how a linear track is cut into selected and normal pieces at a value, and how a meter
 * combines that track with a thumb, sizes itself and answers hits. The track tests drive a drawer
 * directly through its setters and read back the copies it makes on a recording surface. The meter
 * tests start from a parameter and a state value, fill the picture slots, then call FitToImages
 * before looking at sizes or origins, since those come from the picture sizes. The last test
 * follows the same path down to real pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/TValue.h"
#include "datamodel/CCaptureParam.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSimple2DRegion.h"
#include "tests/support/CountingListener.h"
#include "tests/widgets/controls/ControlsTestSupport.h"
#include "tests/widgets/support/WidgetsTestSupport.h"
#include "widgets/controls/CParamViewer.h"
#include "widgets/gui/CMultiBitmapLinearDrawer.h"
#include "widgets/gui/TGUISkinParamLinearMeterGraphics.h"

using namespace Orvex;
using namespace Orvex::DataModel::GUIWidgets;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DRectangle;
using Orvex::Core::C2DSize;
using Orvex::DataModel::Controls::CParamViewer;
using Orvex::DataModel::Objects::CCaptureParam;
using WidgetsTest::Box;
using WidgetsTest::CodedImage;
using WidgetsTest::CRecordingSurface;

namespace {

/// A track drawer with a normal and a selected picture of the track's size in slot 0, and
/// the pieces it copies as "S"/"N" with their rectangles.
struct STrack
{
    // The two pictures have one size but different codes, so a copy can be told by its picture.
    // Two slots are made but slot 0 alone is filled; the transparency test relies on slot 1 being
    // empty. Fitting comes last, as the drawer takes its size from the pictures.
    STrack(C2DSize size, bool horizontal)
        : normal(CodedImage(size.width, size.height, 1)), selected(CodedImage(size.width, size.height, 2))
    {
        drawer.GetNormalSet().SetImageCount(2);
        drawer.GetSelectedSet().SetImageCount(2);
        drawer.GetNormalSet().SetImage(0, *normal, nullptr);
        drawer.GetSelectedSet().SetImage(0, *selected, nullptr);
        drawer.SetHorizontal(horizontal);
        drawer.FitSizeToImages();
    }
    /// "S 0 0 10 20" per piece, in drawing order.
    std::vector<std::string> Pieces()
    {
        // A new recording surface per call keeps earlier drawings out of the list.
        CRecordingSurface surface;
        drawer.Draw(surface, nullptr);
        std::vector<std::string> pieces;
        for (auto const& call : surface.calls)
        {
            EXPECT_EQ(Box(call.source), Box(call.destination)) << "copied from the same place";
            // The set is found by comparing native images, so a picture from neither set shows as
            // "?" and fails the row's comparison.
            const char* set = call.picture == selected->GetNativeImage() ? "S"
                              : call.picture == normal->GetNativeImage() ? "N"
                                                                         : "?";
            // The source rectangle is enough, because the check above has already compared it with
            // the destination.
            pieces.push_back(std::string(set) + " " + std::to_string(call.source.x) + " " +
                             std::to_string(call.source.y) + " " + std::to_string(call.source.width) + " " +
                             std::to_string(call.source.height));
        }
        return pieces;
    }
    // Declared before the drawer and so destroyed after it, since the drawer was handed these
    // pictures.
    std::unique_ptr<Graphics::CSharedImage> normal, selected;
    CMultiBitmapLinearDrawer drawer;
};

using TPieces = std::vector<std::string>;

/// A test instance of the meter drawer: the slot is the source value itself.
enum ETestState : int
{
    kOff = 0,
    kOn = 1,
};
class CTestMeterGraphics : public TGUISkinParamLinearMeterGraphics<ETestState, 2, ETestState>
{
public:
    using TGUISkinParamLinearMeterGraphics::TGUISkinParamLinearMeterGraphics;
    // The state's number is the slot, so kOn uses the pictures in slot 1 and kOff those in slot 0.
    ETestState GetStateImageIndex(ETestState state) const override { return state; }
    /// Fits both drawers to their images, takes up state and position and the size required.
    void FitToImages()
    {
        // The drawers must take their picture sizes first, because the required size is worked out
        // from the track's size and the thumb's overhang.
        GetTrackDrawer().FitSizeToImages();
        GetThumbDrawer().FitSizeToImages();
        UpdateState();
        UpdatePosition();
        SetSize(GetRequiredSize());
    }
};

/// A float parameter from 0 to 1 and a viewer on it.
struct SUnitViewer
{
    // The comma operator describes the parameter before the viewer is built on it, so the viewer
    // starts with the range 0 to 1. This also needs param to be declared ahead of viewer, as
    // members are constructed in order of declaration.
    SUnitViewer() : viewer((OrvexTest::Describe(param, {2, 0.0f, 1.0f, 0.0f}), param)) {}
    CCaptureParam param;
    CParamViewer viewer;
};

} // namespace

// The margins leave 100 - 10 - 10 = 80 pixels of travel, so 0.5 selects 40 of them and the cut
// falls at x = 10 + 40 = 50. Without reverse, the start margin turns normal only at 0 and the end
// margin turns selected only at 1. Reversing swaps the two sets and leaves the cut where it was.
TEST(CMultiBitmapLinearDrawer, CutsAHorizontalTrackAtTheValueWithItsMargins)
{
    const struct
    {
        const char* name;
        float position;
        bool reverse;
        // Listed from left to right. A middle piece of zero width is not drawn, so the rows at 0
        // and 1 have three pieces instead of four.
        TPieces pieces;
    } rows[] = {
        {"half", 0.5f, false, {"S 0 0 10 20", "S 10 0 40 20", "N 50 0 40 20", "N 90 0 10 20"}},
        {"minimum: the start margin is normal", 0.0f, false, {"N 0 0 10 20", "N 10 0 80 20", "N 90 0 10 20"}},
        {"maximum: the end margin is selected", 1.0f, false, {"S 0 0 10 20", "S 10 0 80 20", "S 90 0 10 20"}},
        {"a quarter rounds to 20", 0.25f, false, {"S 0 0 10 20", "S 10 0 20 20", "N 30 0 60 20", "N 90 0 10 20"}},
        {"reversed half", 0.5f, true, {"N 0 0 10 20", "N 10 0 40 20", "S 50 0 40 20", "S 90 0 10 20"}},
        {"reversed minimum", 0.0f, true, {"S 0 0 10 20", "S 10 0 80 20", "S 90 0 10 20"}},
        {"reversed maximum", 1.0f, true, {"N 0 0 10 20", "N 10 0 80 20", "N 90 0 10 20"}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        STrack track(C2DSize(100, 20), true);
        track.drawer.SetMarginBefore(10);
        track.drawer.SetMarginAfter(10);
        track.drawer.SetPosition(row.position);
        track.drawer.SetReverse(row.reverse);
        EXPECT_EQ(row.pieces, track.Pieces());
    }
}

// Positions grow upwards while the pieces are listed from the top. With margins 10 and 20 the
// travel is 100 - 30 = 70; 0.5 selects 35 of it, from y = 90 - 35 = 55 to 90, and the bottom
// margin below that is selected too.
TEST(CMultiBitmapLinearDrawer, FillsAVerticalTrackFromTheBottom)
{
    const struct
    {
        const char* name;
        float position;
        bool reverse;
        // Before is the bottom end and after the top end of a vertical track. With 60 and 40 they
        // use up all 100 pixels, so the travel is 0 and no middle piece is expected.
        int marginBefore, marginAfter;
        TPieces pieces;
    } rows[] = {
        {"a quarter, no margins", 0.25f, false, 0, 0, {"N 0 0 8 75", "S 0 75 8 25"}},
        {"half with margins (after at the top)",
         0.5f,
         false,
         10,
         20,
         {"N 0 0 8 20", "N 0 20 8 35", "S 0 55 8 35", "S 0 90 8 10"}},
        {"maximum", 1.0f, false, 10, 20, {"S 0 0 8 20", "S 0 20 8 70", "S 0 90 8 10"}},
        {"reversed a quarter", 0.25f, true, 0, 0, {"S 0 0 8 75", "N 0 75 8 25"}},
        {"a travel below one pixel draws the margins only", 0.5f, false, 60, 40, {"N 0 0 8 40", "S 0 40 8 60"}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        STrack track(C2DSize(8, 100), false);
        track.drawer.SetMarginBefore(row.marginBefore);
        track.drawer.SetMarginAfter(row.marginAfter);
        track.drawer.SetPosition(row.position);
        track.drawer.SetReverse(row.reverse);
        EXPECT_EQ(row.pieces, track.Pieces());
    }
}

// The opposite masks turn a hit into a sign of which set was asked. At 0.3 in a vertical track the
// cut is at y = 100 - 30 = 70, so y = 60 shows the normal picture, whose mask is black there, and
// no hit is expected; asking the selected set would give one.
TEST(CMultiBitmapLinearDrawer, HitsThePictureOfTheSetDrawnAtThePoint)
{
    // Each set lets the mouse through on its own half only: the normal picture's mask is white
    // where the selected one's is black and back.
    auto mask = [](bool horizontal, bool whiteAtStart) {
        return WidgetsTest::MakeMask(100, 100, [=](int x, int y) {
            // The start of the range: the left, or the bottom.
            const bool atStart = horizontal ? x < 50 : y >= 50;
            // White is where a hit counts and black where it does not: with whiteAtStart set, x =
            // 20 in a horizontal mask is white and x = 80 is black.
            return atStart == whiteAtStart ? 0xFFFFFFFFu : 0xFF000000u;
        });
    };
    const struct
    {
        const char* name;
        bool horizontal;
        float position;
        C2DPoint point;
        bool hit;
    } rows[] = {
        {"horizontal, inside the selected part", true, 0.5f, {20, 50}, true},
        {"horizontal, inside the normal part", true, 0.5f, {80, 50}, true},
        {"horizontal, nothing selected", true, 0.0f, {20, 50}, false},
        {"vertical at 0.3, the bottom is selected", false, 0.3f, {50, 90}, true},
        {"vertical at 0.3, the top is normal", false, 0.3f, {50, 10}, true},
        {"vertical at 0.3, y 40 is normal", false, 0.3f, {50, 40}, true},
        {"vertical at 0.3, y 60 is normal, not selected", false, 0.3f, {50, 60}, false},
        {"vertical, nothing selected", false, 0.0f, {50, 90}, false},
        {"vertical, all selected", false, 1.0f, {50, 10}, false},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        STrack track(C2DSize(100, 100), row.horizontal);
        std::unique_ptr<Graphics::CDIBBitmap> normalMask = mask(row.horizontal, false),
                                              selectedMask = mask(row.horizontal, true);
        // Fills slot 0 again with the same pictures, this time with masks, which STrack left out.
        track.drawer.GetNormalSet().SetImage(0, *track.normal, normalMask.get());
        track.drawer.GetSelectedSet().SetImage(0, *track.selected, selectedMask.get());
        track.drawer.SetPosition(row.position);
        EXPECT_EQ(row.hit, track.drawer.HitTest(row.point));
    }
}

// Of the eight setter calls before the count, three change something: the position to 0.5, the
// margin before to 3 and the reverse flag to true. The others repeat the value in force and must
// not raise the redraw event.
TEST(CMultiBitmapLinearDrawer, RedrawsOnlyOnAChangeAndCountsEmptyOrAlphaSlotsAsTransparent)
{
    STrack track(C2DSize(50, 10), true);
    struct CCount : Core::TIArgCommand<C2DRectangle const&>
    {
        void Execute(C2DRectangle const& area) override
        {
            ++count;
            last = area;
        }
        int count = 0;
        C2DRectangle last;
    } redraws;
    track.drawer.GetRedrawEvent().Connect(&redraws);
    track.drawer.SetPosition(0.5f);
    track.drawer.SetPosition(0.5f);
    track.drawer.SetMarginBefore(3);
    track.drawer.SetMarginBefore(3);
    track.drawer.SetMarginAfter(0);
    track.drawer.SetHorizontal(true);
    track.drawer.SetReverse(true);
    track.drawer.SetStateIndex(0);
    EXPECT_EQ(3, redraws.count);
    // The event reports the whole 50 x 10 track, not just the strip that changed.
    EXPECT_EQ(Box(redraws.last), std::make_tuple(0, 0, 50, 10));
    EXPECT_FALSE(track.drawer.IsTransparent());
    track.drawer.SetStateIndex(1);
    EXPECT_TRUE(track.drawer.IsTransparent()) << "slot 1 is empty";
    track.drawer.SetStateIndex(0);
    // An alpha picture in the selected set alone is enough to make the drawer transparent; the
    // normal picture in slot 0 stays as it was.
    track.drawer.GetSelectedSet().SetAlphaImage(0, *track.selected, nullptr, 255);
    EXPECT_TRUE(track.drawer.IsTransparent());
    // The listener is declared after the track and so is destroyed first; without this the
    // drawer's event would still point to it.
    track.drawer.GetRedrawEvent().Disconnect(&redraws);
}

// The thumb's hot spot is put on the track pixel for the position, and the track moves by the part
// of the thumb its margins do not cover. At the horizontal maximum the last track pixel is x = 10
// + 99 = 109, so the thumb starts at 109 - 10 = 99. With vertical margins 4 and 6 the thumb sticks
// out 10 - 6 = 4 above and 10 - 4 = 6 below, which gives the height 100 + 4 + 6 = 110 and the
// track origin y = 4.
TEST(TGUISkinParamLinearMeterGraphics, PlacesTrackAndThumbOnTheirHotSpotsAndSizesForTheOverhang)
{
    const struct
    {
        const char* name;
        bool horizontal;
        // A thumb of size 0 means that no thumb picture is set; the expected thumb origin is then
        // the bare point on the track, (50, 2) in that row.
        C2DSize track, thumb;
        int marginBefore, marginAfter;
        float position;
        C2DSize required;
        C2DPoint trackOrigin, thumbOrigin;
    } rows[] = {
        // A 21-pixel thumb has its hot spot at 10: the track moves 10 right, the width grows by 20.
        {"horizontal, 21-pixel thumb at the minimum", true, {100, 6}, {21, 15}, 0, 0, 0.0f, {120, 15}, {10, 5}, {0, 0}},
        {"horizontal, at the maximum", true, {100, 6}, {21, 15}, 0, 0, 1.0f, {120, 15}, {10, 5}, {99, 0}},
        {"horizontal, margins take up the overhang",
         true,
         {100, 6},
         {21, 15},
         10,
         10,
         0.5f,
         {100, 15},
         {0, 5},
         {40, 0}},
        {"horizontal, no thumb", true, {100, 6}, {0, 0}, 0, 0, 0.5f, {100, 6}, {0, 0}, {50, 2}},
        {"vertical, at the minimum (bottom)", false, {6, 100}, {15, 21}, 0, 0, 0.0f, {15, 120}, {5, 10}, {0, 99}},
        {"vertical, at the maximum (top)", false, {6, 100}, {15, 21}, 0, 0, 1.0f, {15, 120}, {5, 10}, {0, 0}},
        {"vertical, margins", false, {6, 100}, {15, 21}, 4, 6, 0.5f, {15, 110}, {5, 4}, {0, 45}},
    };
    for (auto const& row : rows)
    {
        SCOPED_TRACE(row.name);
        SUnitViewer unit;
        unit.param.SetValue(row.position);
        Core::TValue<ETestState> state(kOn);
        CTestMeterGraphics graphics(unit.viewer, state);
        std::unique_ptr<Graphics::CSharedImage> track = CodedImage(row.track.width, row.track.height, 1);
        std::unique_ptr<Graphics::CSharedImage> thumb;
        // The state is kOn, so slot 1 is the one in use. One picture serves both sets, because
        // places and sizes are checked here and not the set a piece came from.
        graphics.GetTrackDrawer().GetNormalSet().SetImage(1, *track, nullptr);
        graphics.GetTrackDrawer().GetSelectedSet().SetImage(1, *track, nullptr);
        if (row.thumb.width > 0)
        {
            thumb = CodedImage(row.thumb.width, row.thumb.height, 3);
            graphics.GetThumbDrawer().GetImages().SetImage(1, *thumb, nullptr);
        }
        graphics.GetTrackDrawer().SetHorizontal(row.horizontal);
        graphics.GetTrackDrawer().SetMarginBefore(row.marginBefore);
        graphics.GetTrackDrawer().SetMarginAfter(row.marginAfter);
        graphics.FitToImages();
        EXPECT_EQ(row.required.width, graphics.GetSize().width);
        EXPECT_EQ(row.required.height, graphics.GetSize().height);
        EXPECT_EQ(row.trackOrigin, graphics.GetTrackOrigin());
        EXPECT_EQ(row.thumbOrigin, graphics.GetThumbOrigin());
        EXPECT_EQ(row.track.width, graphics.GetTrackDrawer().GetSize().width) << "the track keeps its length";
        EXPECT_EQ(row.track.height, graphics.GetTrackDrawer().GetSize().height);

        CRecordingSurface surface;
        graphics.Draw(surface, nullptr);
        const auto images = surface.Calls("image");
        ASSERT_FALSE(images.empty());
        // The track is drawn first and the thumb last, on top of it, so the front and back calls
        // give both places.
        EXPECT_EQ(row.trackOrigin, images.front().origin);
        if (row.thumb.width > 0)
        {
            EXPECT_EQ(row.thumbOrigin, images.back().origin);
            EXPECT_EQ(thumb->GetNativeImage(), images.back().picture);
        }
        EXPECT_EQ(surface.saves, surface.restores);
    }
}

// The 21-pixel thumb overhangs by 10 at both ends, so a meter 200 wide leaves 200 - 20 = 180 for
// the track, while one 10 wide would leave -10, which becomes 0. The second half changes the state
// and the viewer's direction without calling the update methods, so the meter has to follow both
// by itself.
TEST(TGUISkinParamLinearMeterGraphics, GivesTheTrackTheNewLengthLessTheOverhangAndFollowsStateAndReverse)
{
    SUnitViewer unit;
    Core::TValue<ETestState> state(kOn);
    CTestMeterGraphics graphics(unit.viewer, state);
    std::unique_ptr<Graphics::CSharedImage> normal = CodedImage(100, 6, 1), disabled = CodedImage(100, 6, 0),
                                            thumb = CodedImage(21, 15, 3), thumbOff = CodedImage(21, 15, 4);
    graphics.GetTrackDrawer().GetNormalSet().SetImage(1, *normal, nullptr);
    graphics.GetTrackDrawer().GetNormalSet().SetImage(0, *disabled, nullptr);
    graphics.GetThumbDrawer().GetImages().SetImage(1, *thumb, nullptr);
    graphics.GetThumbDrawer().GetImages().SetImage(0, *thumbOff, nullptr);
    graphics.GetTrackDrawer().SetHorizontal(true);
    graphics.FitToImages();
    EXPECT_TRUE(graphics.IsTransparent()) << "the thumb reaches outside the track";

    // Listening starts after FitToImages, so the resizing done there is not counted and the one
    // change from 100 to 180 is.
    OrvexTest::CListening trackSize(graphics.GetTrackDrawer().GetSizeChangedEvent());
    graphics.SetSize(C2DSize(200, graphics.GetSize().height));
    EXPECT_EQ(180, graphics.GetTrackDrawer().GetSize().width);
    EXPECT_EQ(6, graphics.GetTrackDrawer().GetSize().height);
    EXPECT_EQ(1, trackSize.Count());
    graphics.SetSize(C2DSize(10, 15));
    EXPECT_EQ(0, graphics.GetTrackDrawer().GetSize().width) << "not below 0";

    state.SetValue(kOff);
    EXPECT_EQ(0, graphics.GetTrackDrawer().GetStateIndex());
    EXPECT_EQ(0, graphics.GetThumbDrawer().GetCurrentImage());
    unit.viewer.SetReverse(true);
    EXPECT_TRUE(graphics.GetTrackDrawer().IsReversed());
    EXPECT_EQ(1.0f, graphics.GetTrackDrawer().GetPosition()) << "the value 0 sits at the top of a reversed range";
}

// The value is 0, so the thumb stands at the left end and the track shows its normal picture over
// the whole length, which is why the selected set can stay empty.
TEST(TGUISkinParamLinearMeterGraphics, TestsTheTrackFirstThenTheThumbAndClipsTheTrackRegion)
{
    SUnitViewer unit;
    Core::TValue<ETestState> state(kOn);
    CTestMeterGraphics graphics(unit.viewer, state);
    std::unique_ptr<Graphics::CSharedImage> track = CodedImage(100, 6, 1), thumb = CodedImage(21, 15, 3);
    graphics.GetTrackDrawer().GetNormalSet().SetImage(1, *track, nullptr);
    graphics.GetThumbDrawer().GetImages().SetImage(1, *thumb, nullptr);
    graphics.GetTrackDrawer().SetHorizontal(true);
    graphics.FitToImages();
    // Track at (10, 5), 100 x 6; thumb at (0, 0), 21 x 15.
    EXPECT_TRUE(graphics.HitTest(C2DPoint(60, 5)));
    EXPECT_TRUE(graphics.HitTest(C2DPoint(3, 1))) << "the thumb";
    // Right of the thumb, whose last column is x = 20, and above the track, which begins at y = 5.
    EXPECT_FALSE(graphics.HitTest(C2DPoint(60, 1)));
    // Inside the 120-pixel meter but past the track, whose last column is x = 109.
    EXPECT_FALSE(graphics.HitTest(C2DPoint(115, 5)));
}

// The margins of 10 equal the thumb's hot spot, so nothing overhangs and the meter stays 100 wide;
// the thumb's 30 rows set the height, with the track in rows 5 to 24. The cut at x = 10 + 40 = 50
// is hidden under the thumb, which covers x = 40 to 60.
TEST(TGUISkinParamLinearMeterGraphics, DrawsTheFilledTrackAndTheThumbOntoASoftwareSurface)
{
    SUnitViewer unit;
    unit.param.SetValue(0.5f);
    Core::TValue<ETestState> state(kOn);
    CTestMeterGraphics graphics(unit.viewer, state);
    const std::uint32_t grey = 0xFF808080u, green = 0xFF20C040u, red = 0xFFE02020u;
    std::unique_ptr<Graphics::CSharedImage> normal(WidgetsTest::MakeImage(100, 20, [=](int, int) { return grey; }));
    std::unique_ptr<Graphics::CSharedImage> selected(WidgetsTest::MakeImage(100, 20, [=](int, int) { return green; }));
    std::unique_ptr<Graphics::CSharedImage> thumb(WidgetsTest::MakeImage(21, 30, [=](int, int) { return red; }));
    graphics.GetTrackDrawer().GetNormalSet().SetImage(1, *normal, nullptr);
    graphics.GetTrackDrawer().GetSelectedSet().SetImage(1, *selected, nullptr);
    graphics.GetThumbDrawer().GetImages().SetImage(1, *thumb, nullptr);
    graphics.GetTrackDrawer().SetHorizontal(true);
    graphics.GetTrackDrawer().SetMarginBefore(10);
    graphics.GetTrackDrawer().SetMarginAfter(10);
    graphics.FitToImages();
    // The pixel table below is worked out for 100 x 30, so another size ends the test here.
    ASSERT_EQ(100, graphics.GetSize().width);
    ASSERT_EQ(30, graphics.GetSize().height);

    Graphics::CDIBBitmap target(graphics.GetSize(), 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateDrawSurface());
    graphics.Draw(*surface, nullptr);
    WidgetsTest::SavePicture(target, "linear-meter-half");
    // Track at (0, 5), thumb at (40, 0).
    const struct
    {
        // The points sit close to the edges: 39 and 61 are the columns beside the thumb, (40, 0)
        // and (60, 29) its opposite corners, and rows 4 and 25 lie just outside the track.
        int x, y;
        // A word of 0 is expected where neither track nor thumb covers the pixel.
        std::uint32_t word;
    } rows[] = {{5, 10, green}, {39, 10, green}, {61, 10, grey}, {95, 24, grey}, {40, 0, red},
                {60, 29, red},  {39, 2, 0u},     {61, 27, 0u},   {0, 4, 0u},     {99, 25, 0u}};
    for (auto const& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        EXPECT_EQ(row.word, WidgetsTest::Word(target, row.x, row.y));
    }
}
