#include "skin_ui/DrawerImageLoading.h"

#include "SkinUITestSupport.h"
#include "graphics/CImageCatalog.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"
#include "core/TValue.h"
#include "datamodel/CCaptureParam.h"
#include "widgets/controls/CParamViewer.h"
#include "widgets/gui/CGUIImageParamLinearMeterGraphics.h"
#include "widgets/gui/CGUIImageParamMeterGraphics.h"
#include "widgets/gui/CImageGroupBoxGraphics.h"
#include "widgets/gui/CImageJoystickGraphics.h"
#include "widgets/gui/CParamKnobGraphics.h"
#include "widgets/gui/CPushableImageWidgetGraphics.h"
#include "widgets/gui/CSkinParamLinearSliderGraphics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

/// A drawer with state slots that describes what each slot was given.
struct CStateDrawer
{
    // Image and mask are turned into text during the call and no pointer to them is kept, so the
    // record stays readable after the loader releases them. A second call for the same state
    // overwrites the first.
    void SetStateAlphaImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                            unsigned char opacity)
    {
        slots[state] = Describe("a" + std::to_string(opacity) + ":", image, mask);
    }
    void SetStateImage(int state, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask)
    {
        slots[state] = Describe("o:", image, mask);
    }
    void FitSizeToImages() { ++fits; }

    // Builds one slot's text: a 4x4 image set with opacity 255 and a mask gives "a255:4x4+m", an
    // opaque one without a mask "o:4x4". Only the presence of the mask is recorded, not its
    // content.
    static std::string Describe(std::string kind, Graphics::ISharedImage const& image,
                                Graphics::ISharedBitmap const* mask)
    {
        const Core::C2DSize size = image.GetSize();
        return kind + std::to_string(size.width) + "x" + std::to_string(size.height) + (mask != nullptr ? "+m" : "");
    }
    /// "state=slot" in state order.
    std::string Slots() const
    {
        std::string text;
        // The map iterates by ascending state, so the text doesn't depend on the order in which
        // the loader called the setters. A state that was never set is left out, and with no slots
        // the result is empty.
        for (auto const& [state, slot] : slots)
            text += (text.empty() ? "" : " ") + std::to_string(state) + "=" + slot;
        return text;
    }

    std::map<int, std::string> slots;
    // Counted rather than flagged, so that a second fit during one load would show up.
    int fits = 0;
};

class DrawerImages : public ::testing::Test
{
protected:
    // A new instance for each test. Tests that need an empty folder for every table row create
    // their own skin inside the loop instead.
    SkinUITest::CProbeSkin skin;
};

// Picture sides serve as fingerprints: each file in a row that could be confused with another has
// its own side, so "3=o:5x5" tells that state 3 came from h.png and not from b.png (4) or
// b_hover.png (6).
TEST_F(DrawerImages, StateImagesTakeTheStateFileElseTheBaseWithTheSuffixElseTheBase)
{
    struct CCase
    {
        const char* name;
        std::vector<std::pair<const char*, int>> opaqueFiles; // name, side
        const char* attributes;
        // The expected CStateDrawer::Slots() text. Empty means that no setter may be called at
        // all, as opposed to one being called with an empty image.
        const char* slots;
    };
    const CCase cases[] = {
        {"only the base picture", {{"b.png", 4}}, "image=\"b.png\"", "0=o:4x4 1=o:4x4 2=o:4x4 3=o:4x4 4=o:4x4"},
        {"a pushed picture beside it",
         {{"b.png", 4}, {"b_pushed.png", 6}},
         "image=\"b.png\"",
         "0=o:4x4 1=o:4x4 2=o:4x4 3=o:4x4 4=o:6x6"},
        {"a state attribute wins",
         {{"b.png", 4}, {"b_hover.png", 6}, {"h.png", 5}},
         "image=\"b.png\" image_hover=\"h.png\"",
         "0=o:4x4 1=o:4x4 2=o:4x4 3=o:5x5 4=o:4x4"},
        {"a hit-test mask beside the base",
         {{"b.png", 4}, {"b_mouse_mask.png", 4}},
         "image=\"b.png\"",
         "0=o:4x4+m 1=o:4x4+m 2=o:4x4+m 3=o:4x4+m 4=o:4x4+m"},
        {"no image", {}, "", ""},
        {"a missing file", {}, "image=\"none.png\"", ""},
    };
    for (CCase const& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Files written for one row must not be found by the next: a leftover b_pushed.png would
        // change state 4 in the rows after it.
        SkinUITest::CProbeSkin caseSkin;
        for (auto const& [file, side] : row.opaqueFiles)
            caseSkin.folder.WritePicture(file, side, side);
        CStateDrawer drawer;
        caseSkin.probe = [&drawer](CSkinUIElementsHandler& handler,
                                   Containers::IConstNamedAttributes const& attributes) {
            return handler.LoadStateImages(drawer, attributes);
        };
        // Holds for the rows without a usable picture too: neither an absent image attribute nor a
        // missing file may make the parse fail.
        ASSERT_TRUE(caseSkin.Parse(std::string("<PROBE ") + row.attributes + "/>")) << caseSkin.Log();
        EXPECT_EQ(row.slots, drawer.Slots());
        // The fit is expected exactly once per load, after five filled slots as well as after
        // none.
        EXPECT_EQ(1, drawer.fits);
    }
}

// Both folders hold a b.png, 4x4 at the top and 6x6 in parts. The 4x4 slots prove that the top one
// was taken, although the element naming it stands in parts/inc.xml.
TEST_F(DrawerImages, FilesOfAnIncludedPartResolveAgainstTheSkinsFolder)
{
    skin.folder.WritePicture("b.png", 4, 4);
    skin.folder.WritePicture("parts/b.png", 6, 6);
    skin.folder.Write("parts/inc.xml", "<PROBE image=\"b.png\"/>");
    CStateDrawer drawer;
    std::string currentFile;
    skin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
        // Has to be read while the probe runs, since that is when the parser is inside the
        // included file. The check on it shows that the lookup ignores the included file's folder
        // even though the parser knows it.
        currentFile = handler.GetParser().GetCurrentFile();
        return handler.LoadStateImages(drawer, attributes);
    };
    ASSERT_TRUE(skin.Parse("<INCLUDE file=\"parts/inc.xml\"/>")) << skin.Log();
    EXPECT_EQ("0=o:4x4 1=o:4x4 2=o:4x4 3=o:4x4 4=o:4x4", drawer.Slots());
    EXPECT_EQ(skin.folder.File("parts/inc.xml"), currentFile) << "the file being read is the included one";
}

TEST_F(DrawerImages, AnImageThatCannotBeLoadedIsReportedWithItsFileAndTheReason)
{
    skin.folder.Write("text.png", "this is no picture");
    const std::string whole = skin.folder.WritePicture("whole.png", 8, 8);
    {
        // Makes a damaged copy of a valid picture. The inner block keeps the file handles and the
        // buffer out of the rest of the test, and both files are closed before anything is parsed.
        std::FILE* in = std::fopen(whole.c_str(), "rb");
        std::vector<char> content(4096);
        const size_t size = std::fread(content.data(), 1, content.size(), in);
        std::fclose(in);
        std::FILE* out = std::fopen(skin.folder.File("truncated.png").c_str(), "wb");
        // Leaves off the last 20 bytes. The start of the file stays intact, so it still looks like
        // a PNG, unlike text.png, and fails only further into reading.
        std::fwrite(content.data(), 1, size - 20, out);
        std::fclose(out);
    }
    struct CCase
    {
        const char* file;
        const char* reason;
    } const cases[] = {
        {"missing.png", "cannot be opened"},
        {"text.png", "not a PNG"},
        {"truncated.png", "PNG"},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.file);
        CStateDrawer drawer;
        // The rows share the fixture's skin and its log, so without this the second row would also
        // count the warning of the first.
        skin.log.Clear();
        skin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
            // The result is dropped and the probe reports success, which leaves the log and the
            // empty slots as the evidence of the failed load.
            handler.LoadStateImages(drawer, attributes);
            return true;
        };
        // Once per file, however many widgets and states name it.
        ASSERT_TRUE(skin.Parse(std::string("<PROBE image=\"") + c.file + "\"/><PROBE image=\"" + c.file + "\"/>"))
            << skin.Log();
        const std::string log = skin.Log();
        // The total also covers the names derived for the states: a separate warning for an absent
        // file such as missing_pushed.png would raise it above one.
        EXPECT_EQ(1, skin.log.GetMessageCount(Core::IMessageLog::kWarning)) << log;
        EXPECT_NE(std::string::npos, log.find(skin.folder.File(c.file))) << log;
        EXPECT_NE(std::string::npos, log.find(c.reason)) << log;
        EXPECT_EQ("", drawer.Slots());
    }
}

TEST_F(DrawerImages, AnAlphaPictureGoesToTheAlphaSetterAtFullOpacityWithAMaskFromItsAlpha)
{
    skin.folder.WritePicture("a.png", 4, 4, 128);
    CStateDrawer drawer;
    // Points into what the mask pointer below owns. That owner is declared outside the probe so
    // that the bitmap is still alive for the checks after the parse.
    Graphics::ISharedBitmap const* keptMask = nullptr;
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mask;
    skin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
        handler.LoadStateImages(drawer, attributes);
        Graphics::ISharedImage* loadedImage = nullptr;
        Graphics::ISharedBitmap* loadedMask = nullptr;
        EXPECT_TRUE(handler.LoadNamedImage(attributes, "image", loadedImage, loadedMask));
        // LoadNamedImage hands both objects to its caller, who has to delete them. The raw
        // pointers start as null, so an output left unset is harmless to take over.
        image.reset(loadedImage);
        mask.reset(loadedMask);
        keptMask = loadedMask;
        return true;
    };
    ASSERT_TRUE(skin.Parse("<PROBE image=\"a.png\"/>")) << skin.Log();
    // The opacity is 255 although the picture was written with 128: transparency stays in the
    // image's own alpha, and the setter's opacity does not apply it a second time.
    EXPECT_EQ("0=a255:4x4+m 1=a255:4x4+m 2=a255:4x4+m 3=a255:4x4+m 4=a255:4x4+m", drawer.Slots());
    ASSERT_NE(nullptr, keptMask);
    // One byte per pixel, which is why the next check can read the first pixel of the mask as a
    // single byte.
    EXPECT_EQ(8, keptMask->GetBitsPerPixel());
    EXPECT_EQ(0, static_cast<unsigned char const*>(keptMask->GetConstData())[0]) << "the left half is transparent";
}

// Differs from the _mouse_mask file of the state images: that one leaves the picture with the
// opaque setter and only adds a mask, while this one makes it an alpha picture.
TEST_F(DrawerImages, AMaskFileBesideAnOpaquePictureGivesItAnAlphaChannel)
{
    struct CCase
    {
        const char* name;
        std::vector<std::string> files;
        const char* attributes;
        bool alpha;
    };
    const CCase cases[] = {
        {"no mask", {"x.png"}, "image=\"x.png\"", false},
        {"x_mask.png by suffix insertion", {"x.png", "x_mask.png"}, "image=\"x.png\"", true},
        {"an image_mask attribute", {"x.png", "m.png"}, "image=\"x.png\" image_mask=\"m.png\"", true},
    };
    for (CCase const& row : cases)
    {
        SCOPED_TRACE(row.name);
        SkinUITest::CProbeSkin caseSkin;
        for (std::string const& file : row.files)
            caseSkin.folder.WritePicture(file, 4, 4);
        // Starts as the opposite of the expected value, so a probe that never ran fails the row
        // instead of passing by chance.
        bool alpha = !row.alpha;
        bool loaded = false;
        caseSkin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
            Graphics::ISharedImage* image = nullptr;
            Graphics::ISharedBitmap* mask = nullptr;
            alpha = handler.LoadNamedImage(attributes, "image", image, mask);
            // The return value tells whether the image has alpha, not whether it was loaded: the
            // row without a mask expects false together with a loaded image. Success is therefore
            // read from the pointer.
            loaded = image != nullptr;
            delete image;
            delete mask;
            return true;
        };
        ASSERT_TRUE(caseSkin.Parse(std::string("<PROBE ") + row.attributes + "/>")) << caseSkin.Log();
        EXPECT_TRUE(loaded);
        EXPECT_EQ(row.alpha, alpha);
    }
}

TEST_F(DrawerImages, ASlotLoadedTwiceHoldsTheSecondImageAndAnAbsentAttributeKeepsIt)
{
    skin.folder.WritePicture("first.png", 4, 4);
    skin.folder.WritePicture("second.png", 6, 6);
    Graphics::CImageCatalog catalog;
    catalog.SetImageCount(1);
    std::vector<bool> results;
    skin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
        const char* parts[] = {"image"};
        // Returns whether the element gave the slot an image. The third element has no image
        // attribute, so it yields false and must leave slot 0 as the second one set it.
        results.push_back(handler.LoadDrawerImage(catalog, attributes, CSkinParser::CNameParts(1, parts), 0));
        return true;
    };
    ASSERT_TRUE(skin.Parse("<PROBE image=\"first.png\"/><PROBE image=\"second.png\"/><PROBE/>")) << skin.Log();
    EXPECT_EQ((std::vector<bool>{true, true, false}), results);
    EXPECT_EQ(6, catalog.GetImageSize(0).width) << "the second image, kept after the absent one";

    // Only the catalog holds a picture now: what the loads took from the cache went back.
    skin.resources.Clear(false);
    // The remaining entry is second.png, still in use by the catalog. An entry left for first.png
    // would mean that replacing the slot, or the load itself, had kept a reference.
    EXPECT_EQ(1, skin.resources.m_graphicResources.GetImageEntryCount());
    EXPECT_EQ(2, catalog.GetImage(0).GetReferenceCount()) << "the cache's record and the catalog's clone";
}

TEST_F(DrawerImages, EveryDrawerSlotKindOfTheWidgetsTakesTheImageOfItsAttribute)
{
    using namespace DataModel::GUIWidgets;
    skin.folder.WritePicture("opaque.png", 4, 6);
    skin.folder.WritePicture("alpha.png", 8, 2, 100);
    // The parameter, the viewer and the state values come before the graphics built on them, so
    // they are destroyed after them.
    DataModel::Objects::CCaptureParam param;
    DataModel::Controls::CParamViewer viewer(param);
    Core::TValue<PushableWidget::EStateValue> pushable(PushableWidget::kNormal);
    Core::TValue<InactiveWidget::EStateValue> inactive(InactiveWidget::kNormal);
    Core::TValue<GUI::IWidgetBase::EWidgetState> widgetState(GUI::IWidgetBase::EWidgetState(1));
    CPushableImageWidgetGraphics button(pushable);
    CParamKnobGraphics knob(viewer, pushable);
    CGUIImageParamMeterGraphics meter(viewer, inactive);
    CSkinParamLinearSliderGraphics slider(viewer, widgetState);
    CGUIImageParamLinearMeterGraphics linearMeter(viewer, widgetState);
    CImageGroupBoxGraphics groupBox;
    CImageJoystickGraphics joystick(pushable, &viewer, &viewer);

    // Pairs a way to load into slot 1 of one drawer with a way to read that slot's size back, so
    // that a single loop can test drawers of unrelated types.
    struct CKind
    {
        const char* name;
        std::function<bool(CSkinUIElementsHandler&, Containers::IConstNamedAttributes const&,
                           CSkinParser::CNameParts const&)>
            load;
        std::function<Core::C2DSize()> slot;
    };
    auto catalogSize = [](Graphics::CImageCatalog& catalog) {
        // Reads the size when called, after the load, not when the table is built. With fewer than
        // two images it returns a default size, so a failed load shows as a mismatch instead of an
        // access past the last slot.
        return [&catalog] { return catalog.GetImageCount() > 1 ? catalog.GetImageSize(1) : Core::C2DSize(); };
    };
    const CKind kinds[] = {
        {"pushable image", [&](auto& h, auto& a, auto& p) { return h.LoadDrawerImage(button, a, p, 1); },
         catalogSize(button.GetImageDrawer().GetImages())},
        {"knob", [&](auto& h, auto& a, auto& p) { return h.LoadDrawerImage(knob, a, p, 1); },
         catalogSize(knob.GetStripDrawer().GetStrips())},
        {"meter", [&](auto& h, auto& a, auto& p) { return h.LoadDrawerImage(meter, a, p, 1); },
         catalogSize(meter.GetStripDrawer().GetStrips())},
        {"joystick thumb", [&](auto& h, auto& a, auto& p) { return h.LoadDrawerImage(joystick, a, p, 1); },
         catalogSize(joystick.GetImages())},
        {"slider thumb",
         [&](auto& h, auto& a, auto& p) { return h.LoadDrawerImage(slider.GetThumbDrawer().GetImages(), a, p, 1); },
         catalogSize(slider.GetThumbDrawer().GetImages())},
        {"slider selected track",
         [&](auto& h, auto& a, auto& p) {
             return h.LoadDrawerImage(slider.GetTrackDrawer().GetSelectedSet(), a, p, 1);
         },
         catalogSize(slider.GetTrackDrawer().GetSelectedSet())},
        {"slider track",
         [&](auto& h, auto& a, auto& p) { return h.LoadDrawerImage(slider.GetTrackDrawer().GetNormalSet(), a, p, 1); },
         catalogSize(slider.GetTrackDrawer().GetNormalSet())},
        {"linear meter thumb",
         [&](auto& h, auto& a, auto& p) {
             return h.LoadDrawerImage(linearMeter.GetThumbDrawer().GetImages(), a, p, 1);
         },
         catalogSize(linearMeter.GetThumbDrawer().GetImages())},
        {"linear meter selected track",
         [&](auto& h, auto& a, auto& p) {
             return h.LoadDrawerImage(linearMeter.GetTrackDrawer().GetSelectedSet(), a, p, 1);
         },
         catalogSize(linearMeter.GetTrackDrawer().GetSelectedSet())},
        {"linear meter track",
         [&](auto& h, auto& a, auto& p) {
             return h.LoadDrawerImage(linearMeter.GetTrackDrawer().GetNormalSet(), a, p, 1);
         },
         catalogSize(linearMeter.GetTrackDrawer().GetNormalSet())},
        {"group box top-right corner", [&](auto& h, auto& a, auto& p) { return h.LoadDrawerImage(groupBox, a, p, 1); },
         [&groupBox] {
             // The group box is checked through its layout, not through a catalog: part 1 takes
             // the size of its picture, and the 40x40 box has room for either test file.
             groupBox.SetSize(Core::C2DSize(40, 40)); // lays the parts out
             return groupBox.GetPartArea(1);
         }},
    };
    // The graphics live through both passes, so the alpha pass also tests replacement: a slot that
    // kept the opaque picture would still measure 4x6 instead of 8x2.
    for (const char* file : {"opaque.png", "alpha.png"})
        for (CKind const& kind : kinds)
        {
            SCOPED_TRACE(std::string(kind.name) + " " + file);
            bool loaded = false;
            skin.probe = [&](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
                // The parts are joined into one attribute name, here thumb_image. The array is
                // local to the probe, so the name parts are only usable during this call.
                const char* parts[] = {"thumb", "_image"};
                loaded = kind.load(handler, attributes, CSkinParser::CNameParts(2, parts));
                return true;
            };
            skin.factory.ResetState();
            ASSERT_TRUE(skin.Parse(std::string("<PROBE thumb_image=\"") + file + "\"/>")) << skin.Log();
            EXPECT_TRUE(loaded);
            // Neither picture is square and they share no side, so swapped dimensions or a picture
            // from the other pass cannot match.
            const Core::C2DSize expected =
                std::string(file) == "opaque.png" ? Core::C2DSize(4, 6) : Core::C2DSize(8, 2);
            EXPECT_EQ(expected.width, kind.slot().width);
            EXPECT_EQ(expected.height, kind.slot().height);
        }
}

// Repeats the state lookup with a real widget in place of the recording drawer, which shows that
// the slot numbers and the final fit mean the same there.
TEST_F(DrawerImages, APushableImageDrawerShowsTheBasePictureInEveryStateAndFitsItsSize)
{
    skin.folder.WritePicture("b.png", 4, 4);
    skin.folder.WritePicture("b_pushed.png", 6, 5);
    Core::TValue<DataModel::GUIWidgets::PushableWidget::EStateValue> state(
        DataModel::GUIWidgets::PushableWidget::kNormal);
    DataModel::GUIWidgets::CPushableImageWidgetGraphics drawer(state);
    skin.probe = [&drawer](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes) {
        return handler.LoadStateImages(drawer, attributes);
    };
    ASSERT_TRUE(skin.Parse("<PROBE image=\"b.png\"/>")) << skin.Log();
    Graphics::CImageCatalog& images = drawer.GetImageDrawer().GetImages();
    // Asserted before the loop, because the size checks below index slots 0 to 4.
    ASSERT_EQ(5, images.GetImageCount());
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(4, images.GetImageSize(slot).width) << slot;
    EXPECT_EQ(6, images.GetImageSize(4).width);
    // The base is 4x4 and the pushed picture 6x5, so the widget becomes 6x5. Fitting to the base
    // or to the current normal state would give 4x4.
    EXPECT_EQ(6, drawer.GetSize().width) << "the largest state picture";
    EXPECT_EQ(5, drawer.GetSize().height);
}

} // namespace
} // namespace Orvex::SkinEngine
