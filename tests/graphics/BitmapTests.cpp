/*
 * Exercises the bitmap layer over Core Graphics contexts, from the free functions that create
 * contexts up to bitmaps, clones, images and adapters. Pixels go in through one object and come
 * out through another, or through raw memory, which shows who shares a buffer and how it is laid
 * out. Bitmaps, clones and images made from them hold shares in one counted record, and the pixels
 * must live until the last share goes, in whatever order the holders are deleted. Factory results
 * belong to the caller, so they are wrapped in unique_ptr or deleted by hand. Some ownership rules
 * show up just as AddressSanitizer reports, so a plain build proves less.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/ICommand.h"
#include "graphics/BitmapContextFunctions.h"
#include "graphics/CBitmapAdapter.h"
#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/IDrawSurface.h"
#include "graphics/IRGBPixelAccess.h"
#include "graphics/TDIBPixelAccess.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using Orvex::Core::C2DPoint;
using Orvex::Core::C2DSize;

namespace {

// Counts the notifications of the event it is connected to.
struct CCounting : Orvex::Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

} // namespace

// Each row asks for one depth on a 3 by 2 bitmap and compares what was really allocated.
TEST(CDIBBitmap, PicksTheNativeFormatAndRowStrideByTheRequestedDepth)
{
    struct Row
    {
        int depth;
        size_t bytesPerRow; // 0: no context
        int bitsPerPixel;
        // Whether CreatePixelAccess gives an accessor for this depth.
        bool accessor;
    };
    // At a width of 3, rows are padded to a multiple of 4 bytes: 8-bit needs 3 and takes 4, 16-bit
    // needs 6 and takes 8. Depth 1 is widened to 8 bits and 24 to 32, giving 12 bytes. Depth 12
    // has no format, so there is no context, yet the bitmap still reports 12.
    const Row rows[] = {
        {1, 4, 8, true}, {8, 4, 8, true}, {16, 8, 16, true}, {24, 12, 32, true}, {32, 12, 32, true}, {12, 0, 12, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.depth);
        CDIBBitmap bitmap(C2DSize(3, 2), row.depth);
        CGContextRef context = bitmap.GetNativeContext();
        EXPECT_EQ(row.bytesPerRow != 0, context != nullptr);
        EXPECT_EQ(row.bitsPerPixel, bitmap.GetBitsPerPixel());
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        EXPECT_EQ(row.accessor, access != nullptr);
        // Depth 12 stops here, as the checks below need a context and a buffer.
        if (context == nullptr)
            continue;
        EXPECT_EQ(row.bytesPerRow, CGBitmapContextGetBytesPerRow(context));
        EXPECT_EQ(3, bitmap.GetSize().width);
        EXPECT_EQ(2, bitmap.GetSize().height);
        // Requests for 24 and for 32 bits both come through here, so they must share one bitmap
        // info value and one accessor type.
        if (row.bitsPerPixel == 32)
        {
            EXPECT_EQ(0x2002u, CGBitmapContextGetBitmapInfo(context));
            EXPECT_NE(nullptr, dynamic_cast<TDIBPixelAccess<CDIB32BGRIterator>*>(access.get()));
        }
        // The pixels start zero and Clear zeroes exactly the whole buffer (ASan sees an overrun).
        auto* bytes = static_cast<unsigned char*>(bitmap.GetData());
        // Two rows of the full stride, so the padding counts as well: byte 3 of an 8-bit row
        // belongs to no pixel but must still be zero.
        for (size_t i = 0; i < row.bytesPerRow * 2; ++i)
            ASSERT_EQ(0, bytes[i]);
        // A non-zero pattern gives Clear something to erase; without it the second loop would pass
        // on the zeroes from creation.
        std::memset(bytes, 0xAB, row.bytesPerRow * 2);
        bitmap.Clear();
        for (size_t i = 0; i < row.bytesPerRow * 2; ++i)
            ASSERT_EQ(0, bytes[i]) << "byte " << i;
    }
}

// One zero side is enough to leave the bitmap without a context. The other side is not remembered,
// so 0 by 5 reports 0 by 0, while the depth is kept.
TEST(CDIBBitmap, WithoutPixelsAnswersNullAndKeepsTheRequestedDepth)
{
    CDIBBitmap bitmap(C2DSize(0, 5), 32);
    EXPECT_EQ(nullptr, bitmap.GetNativeContext());
    EXPECT_EQ(0, bitmap.GetSize().width);
    EXPECT_EQ(0, bitmap.GetSize().height);
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    EXPECT_EQ(nullptr, bitmap.GetData());
    EXPECT_EQ(nullptr, bitmap.GetConstData());
    EXPECT_EQ(nullptr, bitmap.CreatePixelAccess());
    EXPECT_EQ(nullptr, bitmap.CreateConstPixelAccess());
    EXPECT_EQ(nullptr, bitmap.CreateDrawSurface());
    // Clear has to cope with there being no buffer.
    bitmap.Clear();
    // Unlike the other factories, CreateImage still returns an object here, with a null native
    // image inside. That image takes no share in the bitmap, so the count below stays at 1.
    std::unique_ptr<CSharedImage> image(bitmap.CreateImage());
    EXPECT_EQ(nullptr, image->GetNativeImage());
    EXPECT_EQ(1, bitmap.GetReferenceCount());
}

// Writes one pixel through the accessor, then checks both the raw unit in memory and the colour
// read back, since the narrow formats lose detail.
TEST(TDIBPixelAccess, StoresAndReadsEachLayoutsPixelValue)
{
    struct Row
    {
        const char* name;
        int depth;
        CColor written;
        std::uint32_t stored; // the unit at (1, 1)
        CColor read;
    };
    // In 1-5-5-5 the channels drop their low three bits: 255, 128 and 7 become 31, 16 and 0,
    // stored as 31 << 10 | 16 << 5 = 0x7E00, and reading shifts back to 248, 128 and 0. Grey of
    // magenta is 127, not the plain average of 170.
    const Row rows[] = {
        {"grey of magenta", 8, {255, 0, 255}, 127, {127, 127, 127}},
        {"grey of white", 8, {255, 255, 255}, 255, {255, 255, 255}},
        {"1-5-5-5", 16, {255, 128, 7}, 0x7E00, {248, 128, 0}},
        {"32-bit with alpha 255", 32, {1, 2, 3}, 0xFF010203u, {1, 2, 3}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CDIBBitmap bitmap(C2DSize(3, 2), row.depth);
        std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
        ASSERT_NE(nullptr, access);
        access->SetPixel(C2DPoint(1, 1), row.written);
        const auto* base = static_cast<const unsigned char*>(bitmap.GetConstData());
        const size_t stride = CGBitmapContextGetBytesPerRow(bitmap.GetNativeContext());
        std::uint32_t stored = 0;
        // One stride skips row 0 and one unit skips the pixel at x = 0; for 16 bits that is 8 + 2
        // = 10 bytes. The copy fills the low bytes of a zeroed word, which relies on a
        // little-endian machine.
        std::memcpy(&stored, base + stride + size_t(row.depth / 8), size_t(row.depth / 8));
        EXPECT_EQ(row.stored, stored);
        const CColor read = access->GetPixel(C2DPoint(1, 1));
        EXPECT_EQ(row.read.r, read.r);
        EXPECT_EQ(row.read.g, read.g);
        EXPECT_EQ(row.read.b, read.b);
        // Neighbours stay as they were.
        EXPECT_EQ(0, access->GetPixel(C2DPoint(0, 1)).r);
        EXPECT_EQ(0, access->GetPixel(C2DPoint(2, 0)).g);
    }
}

// The top byte, 0x10, is the alpha. The colour bytes below it come back as stored and are not
// scaled up by that low alpha.
TEST(TDIBPixelAccess, ReadsThirtyTwoBitColoursWhateverTheirAlpha)
{
    CDIBBitmap bitmap(C2DSize(2, 2), 32);
    const std::uint32_t word = 0x10203040u;
    // Pixel (1, 1) of a bitmap 2 wide is the fourth one, 12 bytes in.
    std::memcpy(static_cast<unsigned char*>(bitmap.GetData()) + 4 * 3, &word, 4);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreateConstPixelAccess());
    const CColor read = access->GetPixel(C2DPoint(1, 1));
    EXPECT_EQ(0x20, read.r);
    EXPECT_EQ(0x30, read.g);
    EXPECT_EQ(0x40, read.b);
}

TEST(CSharedBitmap, ACloneOutlivesItsOriginalWithThePixels)
{
    auto* original = new CDIBBitmap(C2DSize(4, 4), 32);
    // The temporary accessor is deleted at the end of this statement, before the bitmap is cloned.
    std::unique_ptr<IRGBPixelAccess>(original->CreatePixelAccess())->SetPixel(C2DPoint(2, 3), CColor(9, 8, 7));
    std::unique_ptr<ISharedBitmap> clone(original->Clone());
    EXPECT_EQ(2, clone->GetReferenceCount());
    EXPECT_EQ(original->GetNativeContext(), clone->GetNativeContext());
    std::unique_ptr<ISharedBitmap> constClone(static_cast<const CDIBBitmap*>(original)->CloneConst());
    // The original, the clone and the const clone make three; a clone of a const bitmap is counted
    // like any other.
    EXPECT_EQ(3, original->GetReferenceCount());
    constClone.reset();
    // Deleting the original gives up one share and must leave the buffer to the clone.
    delete original;
    EXPECT_EQ(1, clone->GetReferenceCount());
    std::unique_ptr<IRGBPixelAccess> access(clone->CreatePixelAccess());
    EXPECT_EQ(9, access->GetPixel(C2DPoint(2, 3)).r);
    EXPECT_EQ(7, access->GetPixel(C2DPoint(2, 3)).b);
}

TEST(CSharedBitmap, AnImageOfItsPixelsDrawsAfterTheBitmapIsGoneAndFreesThemOnce)
{
    auto* bitmap = new CDIBBitmap(C2DSize(3, 3), 32);
    std::unique_ptr<IRGBPixelAccess>(bitmap->CreatePixelAccess())->SetPixel(C2DPoint(1, 2), CColor(200, 10, 20));
    std::unique_ptr<CSharedImage> image(bitmap->CreateImage());
    ASSERT_NE(nullptr, image->GetNativeImage());
    EXPECT_EQ(3, image->GetSize().width);
    EXPECT_EQ(32, image->GetBitsPerPixel());
    // The bitmap and its image each hold a share in the pixels.
    EXPECT_EQ(2, bitmap->GetReferenceCount());
    // The image reads the pixels in place: a change after it was made shows.
    std::unique_ptr<IRGBPixelAccess>(bitmap->CreatePixelAccess())->SetPixel(C2DPoint(0, 0), CColor(1, 2, 3));
    // From here the image alone keeps the buffer alive, so the reads below would touch freed
    // memory if it held no share.
    delete bitmap;

    const std::uint32_t moved = GraphicsTest::ImageWord(image->GetNativeImage(), 1, 2);
    EXPECT_EQ(200, GraphicsTest::Red(moved));
    EXPECT_EQ(20, GraphicsTest::Blue(moved));
    EXPECT_EQ(255, GraphicsTest::Alpha(moved));
    EXPECT_EQ(3, GraphicsTest::Blue(GraphicsTest::ImageWord(image->GetNativeImage(), 0, 0)));
    // A second holder of the image, then the last one goes: ASan reports a double free or a leak.
    std::unique_ptr<ISharedImage> copy(image->Clone());
    // This counts the holders of the image, the two wrappers, and not the shares in the bitmap's
    // pixels.
    EXPECT_EQ(2, copy->GetReferenceCount());
    image.reset();
    EXPECT_EQ(200, GraphicsTest::Red(GraphicsTest::ImageWord(copy->GetNativeImage(), 1, 2)));
}

TEST(CSharedBitmap, NotifiesEveryChangeOfItsReferenceCount)
{
    // The record's event is reached through a clone's lifetime: two changes per clone.
    struct CProbe : CDIBBitmap
    {
        using CDIBBitmap::CDIBBitmap;
        // Opens the record's event to the test, which the bitmap itself keeps protected.
        Orvex::Core::CEventProvider& Event() { return m_record->changeEvent; }
    } probe(C2DSize(2, 2), 8);
    CCounting changes;
    probe.Event().ConnectRef(changes);
    delete probe.Clone();
    EXPECT_EQ(2, changes.count);
    // An image is counted in the same record as a clone, so making and deleting one adds two more
    // changes.
    delete probe.CreateImage();
    EXPECT_EQ(4, changes.count);
    // The counter is declared after the probe and dies first, so it must be disconnected before
    // the probe gives up its own share.
    probe.Event().Disconnect(&changes);
}

TEST(CBitmap, ResizeGivesZeroPixelsOfTheNewSizeAndNoneForTheSameSize)
{
    CDIBBitmap bitmap(C2DSize(3, 2), 24);
    // Dirties both old rows, 3 pixels of 4 bytes each, so that pixels carried over by Resize would
    // show.
    std::memset(bitmap.GetData(), 0x55, 12 * 2);
    bitmap.Resize(C2DSize(5, 4));
    EXPECT_EQ(5, bitmap.GetSize().width);
    EXPECT_EQ(4, bitmap.GetSize().height);
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    const auto* bytes = static_cast<const unsigned char*>(bitmap.GetConstData());
    for (size_t i = 0; i < 20 * 4; ++i)
        ASSERT_EQ(0, bytes[i]);
    // Asking for the size it already has leaves the bitmap without a context, so callers must not
    // expect pixels afterwards. The depth survives, and the next resize to another size allocates
    // again.
    bitmap.Resize(C2DSize(5, 4));
    EXPECT_EQ(nullptr, bitmap.GetNativeContext());
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    bitmap.Resize(C2DSize(2, 2));
    EXPECT_EQ(2, bitmap.GetSize().width);
    bitmap.Resize(C2DSize(0, 2));
    EXPECT_EQ(nullptr, bitmap.GetData());
}

TEST(CBitmap, ReplacingTheContextKeepsThePixelsOfAnOutstandingImage)
{
    CDIBBitmap bitmap(C2DSize(2, 2), 32);
    std::unique_ptr<IRGBPixelAccess>(bitmap.CreatePixelAccess())->SetPixel(C2DPoint(1, 1), CColor(0, 99, 0));
    std::unique_ptr<CSharedImage> image(bitmap.CreateImage());
    // The bitmap moves to a record of its own for the new context, hence a count of 1, while the
    // image keeps the old pixels.
    bitmap.AttachNativeContext(CreateBitmapContext(C2DSize(4, 4), 32));
    EXPECT_EQ(1, bitmap.GetReferenceCount());
    EXPECT_EQ(1, image->GetReferenceCount());
    EXPECT_EQ(99, GraphicsTest::Green(GraphicsTest::ImageWord(image->GetNativeImage(), 1, 1)));
}

// An adapter wraps a context that belongs to someone else and shares its pixels without copying
// them.
TEST(CBitmapAdapter, LeavesTheContextAndPixelsOfItsOwnerAlone)
{
    // Detached or not, an adapter going must not free its owner's pixels or release the
    // context (ASan reports the double free, the kit the over-release).
    for (bool detach : {true, false})
    {
        SCOPED_TRACE(detach ? "detached first" : "not detached");
        CDIBBitmap owner(C2DSize(2, 2), 32);
        // Taken before the adapter exists, so any retain it fails to balance, or any release too
        // many, shows as a difference at the end.
        const CFIndex before = CFGetRetainCount(owner.GetNativeContext());
        auto* adapter = new CBitmapAdapter(owner.GetNativeContext());
        EXPECT_EQ(owner.GetData(), adapter->GetData());
        EXPECT_EQ(2, adapter->GetSize().width);
        if (detach)
        {
            EXPECT_EQ(owner.GetNativeContext(), adapter->DetachNativeContext());
        }
        delete adapter;
        EXPECT_EQ(before, CFGetRetainCount(owner.GetNativeContext()));
        // Writing through the owner touches the buffer again, which exposes an adapter that freed
        // it.
        std::unique_ptr<IRGBPixelAccess>(owner.CreatePixelAccess())->SetPixel(C2DPoint(1, 1), CColor(5, 5, 5));
    }
}

TEST(BitmapContextFunctions, CreateContextsOnlyForKnownDepthsAndPositiveSizes)
{
    struct Row
    {
        const char* name;
        C2DSize size;
        int depth;
        size_t bytesPerRow; // 0: null
    };
    // The longest side is itself allowed and one more is refused. Both are tried with the other
    // side at 1, so the limit applies to a side and not just to the area.
    const Row rows[] = {
        {"width 0", {0, 3}, 32, 0},        {"negative height", {3, -1}, 32, 0},
        {"depth 12", {3, 2}, 12, 0},       {"grey rows of 4 bytes", {3, 2}, 8, 4},
        {"24 bits as 32", {3, 2}, 24, 12},
        {"the longest side", {kMaxBitmapSide, 1}, 32, size_t(4 * kMaxBitmapSide)},
        {"a side past the longest", {1, kMaxBitmapSide + 1}, 32, 0},
        // 4 TiB of pixels: refused before the buffer is asked for.
        {"sides of a million", {1 << 20, 1 << 20}, 32, 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CGContextRef context = CreateRawBitmapContext(row.size, row.depth);
        EXPECT_EQ(row.bytesPerRow != 0, context != nullptr);
        if (context == nullptr)
            continue;
        EXPECT_EQ(row.bytesPerRow, CGBitmapContextGetBytesPerRow(context));
        EXPECT_EQ(context, GetBitmapContextWithData(context));
        // A raw context keeps the device's y-up identity transform.
        EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformIdentity, CGContextGetCTM(context)));
        CGImageRef image = CreateImageFromBitmapContext(context, true, nullptr, nullptr);
        EXPECT_EQ(row.size.width, GetNativeImageSize(image).width);
        ReleaseNativeObject(image);
    }
    // Null is accepted by all of these functions and answered with null or zero; releasing null
    // must do nothing.
    EXPECT_EQ(nullptr, CreateImageFromBitmapContext(nullptr, true, nullptr, nullptr));
    EXPECT_EQ(nullptr, GetBitmapContextData(nullptr));
    EXPECT_EQ(nullptr, GetBitmapContextWithData(nullptr));
    EXPECT_EQ(0, GetBitmapContextBitsPerPixel(nullptr));
    EXPECT_EQ(0, GetBitmapContextSize(nullptr).width);
    EXPECT_EQ(0, GetNativeImageBitsPerPixel(nullptr));
    EXPECT_EQ(0, GetNativeImageSize(nullptr).height);
    ReleaseNativeObject(nullptr);
}

// The rectangle covers y from 0 to 1. With the flipped transform it lands in the first row in
// memory; in a raw y-up context the same call would fill the last row, row 2.
TEST(BitmapContextFunctions, AFlippedContextPutsTheFirstRowOfPixelsAtTheTop)
{
    CGContextRef context = CreateBitmapContext(C2DSize(4, 3), 32);
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, CGRectMake(0, 0, 4, 1));
    EXPECT_EQ(255, GraphicsTest::Red(GraphicsTest::Word32(context, 2, 0)));
    EXPECT_EQ(0, GraphicsTest::Red(GraphicsTest::Word32(context, 2, 2)));
    CGImageRef image = CreateImageFromBitmapContext(context, true, nullptr, nullptr);
    EXPECT_EQ(255, GraphicsTest::Red(GraphicsTest::ImageWord(image, 1, 0)));
    ReleaseNativeObject(image);
}
