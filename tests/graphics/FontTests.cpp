/*
 * Checks the path from a font description to a native font and back. Descriptions carry the
 * properties and report changes; CreateNativeFontFromDescription resolves them to shared native
 * fonts, CFont makes its font when asked, and CSharedFont goes through a CFontManager that counts
 * references per identity. The identity consists of face, height, weight, italic and angle; the
 * remaining fields ride along without making another font. Native fonts follow Core Foundation
 * ownership, so each reference obtained from a create or detach call is released here. The last
 * test uses one native font on three threads and compares the results with single-threaded ones.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/ICommand.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CDrawSurface.h"
#include "graphics/CFont.h"
#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "graphics/FontFunctions.h"

using namespace Orvex::Graphics;

namespace {

// Connected to a change event, it counts how often the event fires. It is connected by reference,
// so a test disconnects it before it goes out of scope.
struct CCounting : Orvex::Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

CFontDescription Description(const char* face, int height, int weight = 400)
{
    CFontDescription description;
    description.SetFaceName(face);
    description.SetHeight(height);
    description.SetWeight(weight);
    return description;
}

} // namespace

// The point size is three quarters of the pixel height: 16 gives 12 and 20 gives 15. Bold depends
// on a weight of exactly 700, so 701 yields the regular face.
TEST(CreateNativeFontFromDescription, MakesTheFaceAtThreeQuartersOfThePixelHeightWithTheAskedTraits)
{
    struct Row
    {
        const char* name;
        int height;
        int weight;
        bool italic;
        float points;
        CTFontSymbolicTraits traits;
    };
    const Row rows[] = {
        {"16 pixels", 16, 400, false, 12.0f, 0},
        {"weight 700 is bold", 20, 700, false, 15.0f, kCTFontBoldTrait},
        {"weight 701 is regular", 20, 701, false, 15.0f, 0},
        {"italic", 16, 400, true, 12.0f, kCTFontItalicTrait},
    };
    // fonts-dejavu-core has no oblique face (fonts-dejavu-extra has): without one, the failed
    // trait copy keeps the regular font of the right size.
    CFStringRef family = CFStringCreateWithCString(nullptr, "DejaVu Sans", kCFStringEncodingUTF8);
    CTFontRef regular = CTFontCreateWithName(family, 12.0f, nullptr);
    CTFontRef oblique =
        CTFontCreateCopyWithSymbolicTraits(regular, 0.0f, nullptr, kCTFontItalicTrait, kCTFontItalicTrait);
    // Noted before the probe font is released; it decides below which traits the italic row can
    // expect on this machine.
    const bool hasOblique = oblique != nullptr;
    if (oblique != nullptr)
        CFRelease(oblique);
    CFRelease(regular);
    CFRelease(family);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CFontDescription description = Description("DejaVu Sans", row.height, row.weight);
        description.SetItalic(row.italic);
        CTFontRef font = CreateNativeFontFromDescription(description);
        ASSERT_NE(nullptr, font);
        EXPECT_FLOAT_EQ(row.points, float(CTFontGetSize(font)));
        // Without an oblique face the italic row expects no traits, but still the size of 12
        // points checked above.
        const CTFontSymbolicTraits traits = row.italic && !hasOblique ? 0 : row.traits;
        EXPECT_EQ(traits, CTFontGetSymbolicTraits(font));
        CFRelease(font);
    }
    // A face name that is no UTF-8 makes no font.
    EXPECT_EQ(nullptr, CreateNativeFontFromDescription(Description("\xff\xfe", 16)));
}

TEST(ReadDescriptionFromNativeFont, ReadsFamilyHeightAndTraitsAndClearsTheRest)
{
    // Starts with values that differ from those expected below, so that a field the read leaves
    // alone would show.
    CFontDescription description = Description("Other", 99, 700);
    description.SetUnderline(true);
    description.SetStrikeOut(true);
    description.SetWidth(7);
    description.SetEscapement(45.0f);
    CFStringRef name = CFStringCreateWithCString(nullptr, "DejaVu Sans", kCFStringEncodingUTF8);
    CTFontRef font = CTFontCreateWithName(name, 12.0f, nullptr);
    CFRelease(name);
    ReadDescriptionFromNativeFont(font, description);
    CFRelease(font);
    EXPECT_STREQ("DejaVu Sans", description.GetFaceName());
    // The inverse of the three-quarter rule: 12 points x 4 / 3 = 16 pixels.
    EXPECT_EQ(16, description.GetHeight());
    EXPECT_EQ(2, description.GetQuality());
    EXPECT_EQ(400, description.GetWeight());
    EXPECT_EQ(0, description.GetWidth());
    EXPECT_EQ(0.0f, description.GetEscapement());
    EXPECT_FALSE(description.IsUnderline());
    EXPECT_FALSE(description.IsStrikeOut());
    EXPECT_FALSE(description.IsItalic());

    // A size whose height lies beyond the int range: the height holds at the range.
    name = CFStringCreateWithCString(nullptr, "DejaVu Sans", kCFStringEncodingUTF8);
    // 2e9 points would be about 2.67e9 pixels, more than 2147483647.
    font = CTFontCreateWithName(name, 2e9f, nullptr);
    CFRelease(name);
    ReadDescriptionFromNativeFont(font, description);
    CFRelease(font);
    EXPECT_EQ(2147483647, description.GetHeight());
}

TEST(CFontDescription, NotifiesOnlyEffectiveChanges)
{
    using Setter = std::function<void(CFontDescription&)>;
    struct Row
    {
        const char* name;
        Setter set;
        int events;
    };
    // The rows without an event lean on the defaults: no face, width 0, quality 1, no strike-out
    // and angle 0. Negative zero compares equal to zero and so is no change. An angle that is not
    // a number or is infinite is refused, which matters because a not-a-number value never equals
    // itself and would otherwise count as new each time.
    const Row rows[] = {
        {"a new face", [](CFontDescription& d) { d.SetFaceName("Sans"); }, 1},
        {"null face over none", [](CFontDescription& d) { d.SetFaceName(nullptr); }, 0},
        {"width 0 again", [](CFontDescription& d) { d.SetWidth(0); }, 0},
        {"height", [](CFontDescription& d) { d.SetHeight(12); }, 1},
        {"quality 1 again", [](CFontDescription& d) { d.SetQuality(1); }, 0},
        {"weight", [](CFontDescription& d) { d.SetWeight(700); }, 1},
        {"italic", [](CFontDescription& d) { d.SetItalic(true); }, 1},
        {"underline", [](CFontDescription& d) { d.SetUnderline(true); }, 1},
        {"strike-out false again", [](CFontDescription& d) { d.SetStrikeOut(false); }, 0},
        {"escapement -0 over 0", [](CFontDescription& d) { d.SetEscapement(-0.0f); }, 0},
        {"escapement", [](CFontDescription& d) { d.SetEscapement(90.0f); }, 1},
        {"escapement not a number", [](CFontDescription& d) { d.SetEscapement(std::nanf("")); }, 0},
        {"escapement infinite", [](CFontDescription& d) { d.SetEscapement(-HUGE_VALF); }, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CFontDescription description;
        CCounting events;
        description.GetChangeEvent().ConnectRef(events);
        // Set twice on purpose: the second call repeats the value, so a row expecting 1 also
        // proves that a repeat stays silent.
        row.set(description);
        row.set(description);
        EXPECT_EQ(row.events, events.count);
        description.GetChangeEvent().Disconnect(&events);
    }
}

TEST(CFontDescription, CopiesTheRideAlongFieldsEvenWhenTheIdentityIsTheSame)
{
    // Same identity: width, quality, underline and strike-out come over without an event.
    CFontDescription target = Description("DejaVu Sans", 16);
    CFontDescription source = Description("DejaVu Sans", 16);
    source.SetUnderline(true);
    source.SetQuality(3);
    source.SetWidth(5);
    source.SetStrikeOut(true);
    CCounting events;
    target.GetChangeEvent().ConnectRef(events);
    // The copy must not stop early because both describe the same font, or the underline and the
    // other fields outside the identity would be lost.
    target.CopyFrom(source);
    EXPECT_EQ(0, events.count);
    EXPECT_TRUE(target.IsUnderline());
    EXPECT_EQ(3, target.GetQuality());
    EXPECT_EQ(5, target.GetWidth());
    EXPECT_TRUE(target.IsStrikeOut());

    // Another identity: all nine fields and exactly one event.
    CFontDescription other = Description("Serif", 30, 700);
    other.SetItalic(true);
    other.SetEscapement(45.0f);
    // Fields the source never set are copied too: the underline and strike-out go off again,
    // quality returns to 1 and width to 0. The event fires once for the whole copy, not once per
    // field.
    target.CopyFromDescription(other);
    EXPECT_EQ(1, events.count);
    EXPECT_STREQ("Serif", target.GetFaceName());
    EXPECT_EQ(30, target.GetHeight());
    EXPECT_EQ(700, target.GetWeight());
    EXPECT_TRUE(target.IsItalic());
    EXPECT_EQ(45.0f, target.GetEscapement());
    EXPECT_FALSE(target.IsUnderline());
    EXPECT_EQ(1, target.GetQuality());
    EXPECT_EQ(0, target.GetWidth());
    EXPECT_FALSE(target.IsStrikeOut());
    target.GetChangeEvent().Disconnect(&events);
}

TEST(CFontDescription, EachIdentityFieldAloneMakesAnotherFont)
{
    // One field changed at a time: a field left out of the identity would be taken as the
    // same font (no copy of it, no event, one shared native font for both).
    struct Row
    {
        const char* name;
        std::function<void(CFontDescription&)> change;
        bool identity;
    };
    const Row rows[] = {
        {"face", [](CFontDescription& d) { d.SetFaceName("DejaVu Serif"); }, true},
        {"height", [](CFontDescription& d) { d.SetHeight(17); }, true},
        {"weight", [](CFontDescription& d) { d.SetWeight(700); }, true},
        {"italic", [](CFontDescription& d) { d.SetItalic(true); }, true},
        {"angle", [](CFontDescription& d) { d.SetEscapement(90.0f); }, true},
        {"width", [](CFontDescription& d) { d.SetWidth(5); }, false},
        {"quality", [](CFontDescription& d) { d.SetQuality(3); }, false},
        {"underline", [](CFontDescription& d) { d.SetUnderline(true); }, false},
        {"strike-out", [](CFontDescription& d) { d.SetStrikeOut(true); }, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const CFontDescription base = Description("DejaVu Sans", 16);
        CFontDescription changed = Description("DejaVu Sans", 16);
        row.change(changed);
        // Asked in both directions, so that a comparison looking at a field on one side only would
        // fail.
        EXPECT_EQ(!row.identity, base.IsSameFont(changed));
        EXPECT_EQ(!row.identity, changed.IsSameFont(base));

        CFontDescription target = Description("DejaVu Sans", 16);
        CCounting events;
        target.GetChangeEvent().ConnectRef(events);
        // The copy leaves both descriptions naming the same font in either case; only a change of
        // identity is announced.
        target.CopyFrom(changed);
        EXPECT_EQ(row.identity ? 1 : 0, events.count);
        EXPECT_TRUE(target.IsSameFont(changed));
        EXPECT_EQ(changed.GetEscapement(), target.GetEscapement());
        target.GetChangeEvent().Disconnect(&events);

        CFontManager manager;
        manager.AcquireFont(base);
        manager.AcquireFont(changed);
        // The manager keys its entries by identity: base and changed share one entry when only a
        // ride-along field differs, and take two otherwise. Releasing each by its own description
        // must find the right entry, so none is left at the end.
        EXPECT_EQ(row.identity ? 2 : 1, manager.GetEntryCount());
        manager.ReleaseFont(changed);
        manager.ReleaseFont(base);
        EXPECT_EQ(0, manager.GetEntryCount());
    }
}

TEST(CreateNativeFontFromDescription, ResolvesEachDescriptionOnceAndKeepsTheFontForTheNextCaller)
{
    // Every text drawer, surface and clone asks again: opening the font file each time made
    // every text cost a file read and a parse.
    CTFontRef first = CreateNativeFontFromDescription(Description("DejaVu Sans", 17));
    ASSERT_NE(nullptr, first);
    struct Row
    {
        const char* name;
        CFontDescription description;
        bool same;
    };
    CFontDescription underlined = Description("DejaVu Sans", 17);
    underlined.SetUnderline(true); // drawn by the surface, not part of the native font
    CFontDescription italic = Description("DejaVu Sans", 17);
    italic.SetItalic(true);
    const Row rows[] = {
        {"the same description", Description("DejaVu Sans", 17), true},
        {"underlined", underlined, true},
        {"another height", Description("DejaVu Sans", 18), false},
        {"bold", Description("DejaVu Sans", 17, 700), false},
        {"italic", italic, false},
        {"another face", Description("DejaVu Serif", 17), false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CTFontRef again = CreateNativeFontFromDescription(row.description);
        ASSERT_NE(nullptr, again);
        EXPECT_EQ(row.same, again == first);
        CFRelease(again);
    }
    // Each caller owns its reference: releasing one leaves the font to the others.
    CFont a(Description("DejaVu Sans", 17));
    CFont b(Description("DejaVu Sans", 17));
    EXPECT_EQ(first, a.GetNativeFont());
    EXPECT_EQ(first, b.GetNativeFont());
    // The two CFont objects still hold the font, so it can be used after the first reference is
    // gone. Its size is 17 x 3 / 4 = 12.75 points.
    CFRelease(first);
    EXPECT_FLOAT_EQ(12.75f, float(CTFontGetSize(a.GetNativeFont())));
}

TEST(CFont, MakesItsNativeFontOnDemandAfterEveryChange)
{
    // Built from no description, the font has no face and so no native font, but it has the
    // default weight of 400. Once a face and a height are set, the next call to GetNativeFont
    // makes one, with 20 pixels giving 15 points.
    CFont fromNull(nullptr);
    EXPECT_EQ(nullptr, fromNull.GetNativeFont());
    EXPECT_EQ(400, fromNull.GetWeight());
    fromNull.SetFaceName("DejaVu Sans");
    fromNull.SetHeight(20);
    CTFontRef made = fromNull.GetNativeFont();
    ASSERT_NE(nullptr, made);
    EXPECT_FLOAT_EQ(15.0f, float(CTFontGetSize(made)));
    EXPECT_EQ(made, fromNull.GetConstNativeFont());
    // An unchanged property keeps the font; a new one remakes it.
    fromNull.SetHeight(20);
    EXPECT_EQ(made, fromNull.GetNativeFont());
    fromNull.SetWeight(700);
    EXPECT_EQ(kCTFontBoldTrait, CTFontGetSymbolicTraits(fromNull.GetNativeFont()));

    CFont dirty(Description("DejaVu Sans", 16));
    // Detaching from a font that was never asked for makes the native font first, then passes its
    // reference to the caller. Afterwards the object stays without one, since no property has
    // changed to make it build another.
    CTFontRef detached = dirty.DetachNativeFont();
    ASSERT_NE(nullptr, detached);
    EXPECT_FLOAT_EQ(12.0f, float(CTFontGetSize(detached)));
    EXPECT_EQ(nullptr, dirty.GetNativeFont());
    CFRelease(detached);

    std::unique_ptr<IFont> clone(fromNull.Clone());
    EXPECT_EQ(20, clone->GetHeight());
    EXPECT_NE(nullptr, clone->GetNativeFont());
    EXPECT_EQ(fromNull.GetNativeFont(), clone->GetNativeFont()) << "one description, one font";

    CFont adopted(nullptr);
    CFStringRef name = CFStringCreateWithCString(nullptr, "DejaVu Sans", kCFStringEncodingUTF8);
    // The new font is not released here because SetNativeFont takes over its reference. The
    // description is read from it, 9 x 4 / 3 = 12 pixels, and the adopted font itself stays in use
    // at 9 points.
    adopted.SetNativeFont(CTFontCreateWithName(name, 9.0f, nullptr));
    CFRelease(name);
    EXPECT_EQ(12, adopted.GetHeight());
    EXPECT_FLOAT_EQ(9.0f, float(CTFontGetSize(adopted.GetNativeFont())));
}

TEST(CSharedFont, SharesOneNativeFontPerIdentityThroughTheManager)
{
    CFontManager manager;
    CFontDescription plain = Description("DejaVu Sans", 16);
    // Created with new so that the test decides when each reference goes. The underline set on the
    // second is outside the identity, so both still share an entry.
    auto* first = new CSharedFont(manager, plain);
    auto* second = new CSharedFont(manager, plain);
    second->SetUnderline(true);
    // Constructing a shared font takes nothing from the manager; the first call to GetNativeFont
    // does.
    EXPECT_EQ(0, manager.GetEntryCount());
    CTFontRef shared = first->GetNativeFont();
    EXPECT_EQ(shared, second->GetNativeFont());
    EXPECT_EQ(1, manager.GetEntryCount());
    EXPECT_EQ(2, manager.GetReferenceCount(plain));

    // A new identity: one entry each, the old one keeps the other font's reference.
    second->SetHeight(24);
    CTFontRef bigger = second->GetNativeFont();
    EXPECT_NE(shared, bigger);
    EXPECT_EQ(1, manager.GetReferenceCount(plain));
    EXPECT_EQ(1, manager.GetReferenceCount(Description("DejaVu Sans", 24)));
    EXPECT_EQ(2, manager.GetEntryCount());

    // The clone counts as a user of its own, raising the count to 2 once it has asked for the
    // font. Deleting the clone and both fonts gives everything back, so the manager ends empty.
    std::unique_ptr<IFont> clone(first->Clone());
    EXPECT_EQ(shared, clone->GetNativeFont());
    EXPECT_EQ(2, manager.GetReferenceCount(plain));
    clone.reset();
    delete first;
    delete second;
    EXPECT_EQ(0, manager.GetEntryCount());
    // Releasing an identity without an entry changes nothing.
    manager.ReleaseFont(plain);
    EXPECT_EQ(0, manager.GetEntryCount());
}

TEST(CSharedFont, AnAngleThatIsNotANumberNeverMakesAFontOfItsOwn)
{
    // A font that never equals itself would take a new entry at every draw.
    CFontManager manager;
    auto* font = new CSharedFont(manager, Description("DejaVu Sans", 16));
    // The setter refuses the value, so the angle stays 0 and the identity still equals itself.
    // Three requests therefore find the same single entry, and the destructor can give it back.
    font->SetEscapement(std::nanf(""));
    EXPECT_EQ(0.0f, font->GetEscapement());
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(nullptr, font->GetNativeFont());
    EXPECT_EQ(1, manager.GetEntryCount());
    delete font;
    EXPECT_EQ(0, manager.GetEntryCount());
}

TEST(CSharedFont, HandsBackTheEntryOfAFailedCreation)
{
    CFontManager manager;
    const CFontDescription broken = Description("\xff\xfe", 16);
    {
        // The face name is not valid UTF-8, so creation fails and the entry holds no font. It is
        // counted all the same, which spares a second attempt for the other object and must be
        // balanced by a release.
        CSharedFont font(manager, broken);
        EXPECT_EQ(nullptr, font.GetNativeFont());
        CSharedFont other(manager, broken);
        EXPECT_EQ(nullptr, other.GetNativeFont());
        // The failure is cached like a success.
        EXPECT_EQ(2, manager.GetReferenceCount(broken));
        // With a usable face the next request leaves the failed entry, and only the other object
        // still counts on it. Both are destroyed at the end of the block, which empties the
        // manager.
        font.SetFaceName("DejaVu Sans");
        EXPECT_NE(nullptr, font.GetNativeFont());
        EXPECT_EQ(1, manager.GetReferenceCount(broken));
    }
    EXPECT_EQ(0, manager.GetEntryCount());
}

TEST(GetDefaultFont, IsTheUserInterfaceFontOnTheProcessWideManager)
{
    IFont& font = GetDefaultFont();
    EXPECT_EQ(&font, &GetDefaultFont());
    // The cast gives the address of the description part of the same object, which need not equal
    // the address of the IFont part.
    EXPECT_EQ(static_cast<IFontDescription*>(&font), &GetDefaultFontDescription());
    EXPECT_STREQ("DejaVu Sans", font.GetFaceName());
    // The interface font has 13 points, and 13 x 4 / 3 = 17.33 makes 17 whole pixels.
    EXPECT_EQ(17, font.GetHeight());
    EXPECT_EQ(2, font.GetQuality());
    EXPECT_EQ(400, font.GetWeight());
    ASSERT_NE(nullptr, font.GetNativeFont());
    // The manager is shared by the whole process, so the counts of 1 and then 2 hold only while no
    // other object keeps a font of this identity.
    EXPECT_EQ(1, GetFontManager().GetReferenceCount(font));
    std::unique_ptr<IFont> clone(font.Clone());
    EXPECT_EQ(font.GetNativeFont(), clone->GetNativeFont());
    EXPECT_EQ(2, GetFontManager().GetReferenceCount(font));

    CTFontRef ui = GetSystemUIFont();
    EXPECT_FLOAT_EQ(13.0f, float(CTFontGetSize(ui)));
    CFRelease(ui);
}

TEST(LoadFontFile, RefusesEveryPath)
{
    // One path has the form of a real font file, one is empty and one names no such file; the
    // answer is the same for each. Unloading after a refused load must simply do nothing.
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "", "missing.ttf"})
    {
        SCOPED_TRACE(path);
        EXPECT_FALSE(LoadFontFile(path));
        UnloadFontFile(path);
    }
}

TEST(FontThreads, ANamedFontMeasuredAndDrawnOnSeveralThreadsMeasuresAndDrawsAsOnOne)
{
    // Every thread that asks for a description gets the one native font resolved for it: two
    // threads measure with it while a third draws with it at scales of its own (so that each
    // drawing renders its glyphs afresh). Each text measures, and each drawing looks, as with a
    // font of the same file used on one thread (the face named in lower case is resolved apart).
    const char* const texts[] = {"iiiiiiiiiiiiiiiiiiii", "WWWWWWWWWWWWWWWWWWWW", "Gain -6.0 dB", "Mix 100 %"};
    constexpr int kMeasures = 600, kDrawings = 150;
    const Orvex::Core::C2DSize picture(180, 40);
    // Clears and reuses the caller's bitmap, so the pixels are copied out before the next drawing.
    // The copy takes 180 x 40 x 4 = 28800 bytes, reading the rows as lying back to back.
    const auto draw = [&](IFont const& font, int i, CDIBBitmap& bitmap) {
        bitmap.Clear();
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
        surface->SetFont(font);
        surface->SetPenColor(CColor(255, 255, 255));
        surface->SaveState();
        // Runs from 1 for the first drawing to 1 + 149 / 64, about 3.33, for the last. The same
        // index gives the same scale, which lets drawings from two runs be compared one to one.
        const CGFloat scale = 1 + CGFloat(i) / 64;
        CGContextScaleCTM(surface->GetNativeContext(), scale, scale);
        surface->DrawText(texts[2], Orvex::Core::C2DPoint(1, 1));
        surface->RestoreState();
        const auto* bytes = static_cast<const unsigned char*>(bitmap.GetConstData());
        return std::vector<unsigned char>(bytes, bytes + picture.width * picture.height * 4);
    };

    // No lock is needed: each thread writes only to the vector given to it, and the main thread
    // reads them after the joins.
    std::vector<Orvex::Core::C2DSize> sizes[2];
    std::vector<std::vector<unsigned char>> drawings;
    std::atomic<bool> go{false};
    const auto measure = [&](std::size_t first, std::vector<Orvex::Core::C2DSize>& measured) {
        CDIBBitmap scratch(Orvex::Core::C2DSize(2, 2), 32);
        std::unique_ptr<IDrawSurface> surface(scratch.CreateDrawSurface());
        surface->SetFont(CFont(Description("DejaVu Sans", 19)));
        // Waiting here until all three threads exist makes their work overlap; without it the
        // first could be done before the last had started.
        while (!go)
            std::this_thread::yield();
        for (int i = 0; i < kMeasures; ++i)
            measured.push_back(surface->GetTextSize(texts[(first + std::size_t(i)) % std::size(texts)]));
    };
    const auto drawer = [&] {
        CFont font(Description("DejaVu Sans", 19));
        CDIBBitmap bitmap(picture, 32);
        while (!go)
            std::this_thread::yield();
        for (int i = 0; i < kDrawings; ++i)
            drawings.push_back(draw(font, i, bitmap));
    };
    // The two measuring threads start one text apart, so in step they work on different strings
    // with the same font.
    std::thread first(measure, 0, std::ref(sizes[0])), second(measure, 1, std::ref(sizes[1])), third(drawer);
    go = true;
    first.join();
    second.join();
    third.join();

    CFont alone(Description("dejavu sans", 19));
    CDIBBitmap scratch(Orvex::Core::C2DSize(2, 2), 32);
    std::unique_ptr<IDrawSurface> surface(scratch.CreateDrawSurface());
    surface->SetFont(alone);
    // Mismatches are counted and reported once, as a failure could otherwise print hundreds of
    // lines.
    int wrongSizes = 0, wrongDrawings = 0;
    for (std::size_t t = 0; t < 2; ++t)
        for (std::size_t i = 0; i < sizes[t].size(); ++i)
        {
            // Repeats the order of the thread: entry i of thread t measured text (t + i) modulo 4.
            const Orvex::Core::C2DSize size = surface->GetTextSize(texts[(t + i) % std::size(texts)]);
            wrongSizes += size.width != sizes[t][i].width || size.height != sizes[t][i].height;
        }
    CDIBBitmap bitmap(picture, 32);
    for (int i = 0; i < kDrawings; ++i)
        wrongDrawings += draw(alone, i, bitmap) != drawings[std::size_t(i)];
    EXPECT_EQ(0, wrongSizes) << "of " << 2 * kMeasures;
    EXPECT_EQ(0, wrongDrawings) << "of " << kDrawings;
}
