/*
 * Checks the cache that loads images and mouse masks from files and hands out clones of what it
 * holds. Files are written to a temporary folder, requested, then changed or added to show when
 * the manager reads the disk and when it answers from memory. Reference counts and entry counts
 * reveal what is cached: the cache has one share in each entry and each clone adds another. Failed
 * image loads are entries too, and they outlast a partial Clear.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "graphics/CGraphicResourcesManager.h"
#include "graphics/ImageFunctions.h"
#include "tests/graphics/GraphicsTestSupport.h"

using namespace Orvex::Graphics;
using GraphicsTest::PNGFixture;
using Orvex::Core::C2DPoint;

namespace {

/// A 2 x 1 RGBA PNG: the first pixel half transparent red, the second opaque white.
PNGFixture TwoPixels(std::uint8_t alpha = 128)
{
    // Four bytes per pixel; just the first pixel's alpha varies.
    PNGFixture fixture;
    fixture.width = 2;
    fixture.rows = {{255, 0, 0, alpha, 255, 255, 255, 255}};
    return fixture;
}

// A 2 x 1 PNG of one grey. Colour type 2 is RGB without an alpha channel, so each pixel takes
// three bytes.
PNGFixture OpaqueRGB(std::uint8_t grey)
{
    PNGFixture fixture;
    fixture.width = 2;
    fixture.colorType = 2;
    fixture.rows = {{grey, grey, grey, grey, grey, grey}};
    return fixture;
}

} // namespace

TEST(CGraphicResourcesManager, ReadsEachFileOnceAndHandsOutClones)
{
    GraphicsTest::TempFolder folder;
    const std::string path = folder.File("knob.png");
    ASSERT_TRUE(GraphicsTest::WritePNG(path, TwoPixels()));
    CGraphicResourcesManager manager;
    bool alpha = false;
    std::unique_ptr<ISharedImage> first(manager.GetFileImage(path.c_str(), &alpha));
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(alpha);
    // The file changes on disk: the cache does not read it again.
    ASSERT_TRUE(GraphicsTest::WritePNG(path, OpaqueRGB(10)));
    // Reset so that the true below must come from the cache; the file on disk is opaque by now.
    alpha = false;
    std::unique_ptr<ISharedImage> second(manager.GetFileImage(path.c_str(), &alpha));
    EXPECT_TRUE(alpha);
    EXPECT_EQ(first->GetNativeImage(), second->GetNativeImage());
    // The cache's own share and the two clones.
    EXPECT_EQ(3, first->GetReferenceCount());
    EXPECT_EQ(3, second->GetReferenceCount());

    // Another spelling of the same file is another entry.
    const std::string upper = folder.File("KNOB.png");
    // On a volume that ignores case this overwrites the first file, but entries go by the path's
    // text, so it is loaded as a new one either way.
    ASSERT_TRUE(GraphicsTest::WritePNG(upper, OpaqueRGB(10)));
    std::unique_ptr<ISharedImage> third(manager.GetFileImage(upper.c_str(), &alpha));
    EXPECT_FALSE(alpha);
    EXPECT_NE(first->GetNativeImage(), third->GetNativeImage());
    EXPECT_EQ(2, manager.GetImageEntryCount());
    EXPECT_EQ(nullptr, manager.GetFileImage("", &alpha));
}

TEST(CGraphicResourcesManager, RemembersAFailedLoadUntilClearedCompletely)
{
    GraphicsTest::TempFolder folder;
    const std::string path = folder.File("late.png");
    CGraphicResourcesManager manager;
    // Starts true to show that a failed load writes false.
    bool alpha = true;
    EXPECT_EQ(nullptr, manager.GetFileImage(path.c_str(), &alpha));
    EXPECT_FALSE(alpha);
    ASSERT_TRUE(GraphicsTest::WritePNG(path, TwoPixels()));
    // The file exists now, but the remembered failure answers without looking at the disk.
    EXPECT_EQ(nullptr, manager.GetFileImage(path.c_str(), &alpha));
    // A partial clear keeps the failed entry; just the complete one below makes the manager try
    // the file again.
    manager.Clear(false);
    EXPECT_EQ(nullptr, manager.GetFileImage(path.c_str(), &alpha));
    EXPECT_EQ(1, manager.GetImageEntryCount());
    manager.Clear(true);
    EXPECT_EQ(0, manager.GetImageEntryCount());
    std::unique_ptr<ISharedImage> image(manager.GetFileImage(path.c_str(), &alpha));
    EXPECT_NE(nullptr, image);
    EXPECT_TRUE(alpha);
}

// A missing mask is no error: the caller gets the plain image and alpha stays false.
TEST(CGraphicResourcesManager, CombinesAnImageWithAMaskFileAndRetriesAMissingMask)
{
    GraphicsTest::TempFolder folder;
    const std::string image = folder.File("face.png"), mask = folder.File("face-mask.png");
    ASSERT_TRUE(GraphicsTest::WritePNG(image, OpaqueRGB(200)));
    CGraphicResourcesManager manager;
    bool alpha = true;
    std::unique_ptr<ISharedImage> plain(manager.GetImage(image.c_str(), mask.c_str(), &alpha));
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(alpha);
    // The plain image and the failed mask file are cached, the combination is not: the next
    // call tries it again (and finds the mask file's failure remembered).
    EXPECT_EQ(2, manager.GetImageEntryCount());
    plain.reset(manager.GetImage(image.c_str(), mask.c_str(), &alpha));
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(alpha);
    EXPECT_EQ(2, manager.GetImageEntryCount());

    // A missing mask file is looked for again next time, but its failed entry stays: clear it.
    ASSERT_TRUE(GraphicsTest::WritePNG(mask, OpaqueRGB(0)));
    manager.Clear(true);
    plain.reset(manager.GetImage(image.c_str(), mask.c_str(), &alpha));
    ASSERT_NE(nullptr, plain);
    EXPECT_TRUE(alpha);
    // The image, the mask file and now their combination.
    EXPECT_EQ(3, manager.GetImageEntryCount());
    // A black mask hides the pixel completely, so even its grey of 200 is gone and the whole word
    // is zero.
    EXPECT_EQ(0u, GraphicsTest::ImageWord(plain->GetNativeImage(), 0, 0));
    std::unique_ptr<ISharedImage> again(manager.GetImage(image.c_str(), mask.c_str(), &alpha));
    EXPECT_EQ(plain->GetNativeImage(), again->GetNativeImage());
    EXPECT_TRUE(alpha);
    // Without a mask path it is the plain file image.
    std::unique_ptr<ISharedImage> file(manager.GetImage(image.c_str(), "", &alpha));
    // The plain entry was not altered by the combination: it is a different native image and still
    // has no alpha.
    EXPECT_FALSE(alpha);
    EXPECT_NE(plain->GetNativeImage(), file->GetNativeImage());
}

TEST(CGraphicResourcesManager, MakesMouseMasksFromColoursOrFromAlpha)
{
    GraphicsTest::TempFolder folder;
    const std::string transparent = folder.File("hole.png"), opaque = folder.File("solid.png");
    ASSERT_TRUE(GraphicsTest::WritePNG(transparent, TwoPixels(64)));
    ASSERT_TRUE(GraphicsTest::WritePNG(opaque, OpaqueRGB(120)));
    CGraphicResourcesManager manager;

    std::unique_ptr<ISharedBitmap> alphaMask(manager.GetAlphaMouseMask(transparent.c_str()));
    ASSERT_NE(nullptr, alphaMask);
    EXPECT_EQ(8, alphaMask->GetBitsPerPixel());
    // The mask holds the alpha as grey, within 1 for rounding; the opaque white pixel beside it
    // gives 255.
    EXPECT_NEAR(64, ReadBitmapPixel(*alphaMask, C2DPoint(0, 0)).r, 1);
    EXPECT_EQ(255, ReadBitmapPixel(*alphaMask, C2DPoint(1, 0)).r);
    std::unique_ptr<ISharedBitmap> sameMask(manager.GetAlphaMouseMask(transparent.c_str()));
    // Equal data pointers show that the second request shares the cached pixels instead of
    // building another mask.
    EXPECT_EQ(alphaMask->GetConstData(), sameMask->GetConstData());

    const int entries = manager.GetBitmapEntryCount();
    // An image without alpha gives no alpha mask, and unlike a failed image load this leaves no
    // entry behind.
    EXPECT_EQ(nullptr, manager.GetAlphaMouseMask(opaque.c_str()));
    EXPECT_EQ(entries, manager.GetBitmapEntryCount());

    std::unique_ptr<ISharedBitmap> colourMask(manager.GetMouseMask(opaque.c_str()));
    ASSERT_NE(nullptr, colourMask);
    // This mask is made from the colours, so the same opaque file that gave no alpha mask works
    // here.
    EXPECT_EQ(120, ReadBitmapPixel(*colourMask, C2DPoint(1, 0)).g);
    EXPECT_EQ(nullptr, manager.GetMouseMask(folder.File("none.png").c_str()));
    // The alpha mask and the colour mask; the missing file added no bitmap entry.
    EXPECT_EQ(2, manager.GetBitmapEntryCount());
}

TEST(CGraphicResourcesManager, PurgesOnlyWhatNobodyElseHolds)
{
    GraphicsTest::TempFolder folder;
    const std::string kept = folder.File("kept.png"), dropped = folder.File("dropped.png");
    ASSERT_TRUE(GraphicsTest::WritePNG(kept, TwoPixels()));
    ASSERT_TRUE(GraphicsTest::WritePNG(dropped, TwoPixels()));
    CGraphicResourcesManager manager;
    std::unique_ptr<ISharedImage> held(manager.GetFileImage(kept.c_str(), nullptr));
    std::unique_ptr<ISharedBitmap> heldMask(manager.GetMouseMask(kept.c_str()));
    // Deleting the clone at once leaves the cache as the sole holder, which makes the entry one to
    // purge. The alpha result is optional, so null is passed.
    delete manager.GetFileImage(dropped.c_str(), nullptr);
    delete manager.GetAlphaMouseMask(dropped.c_str());
    EXPECT_EQ(nullptr, manager.GetFileImage(folder.File("missing.png").c_str(), nullptr));
    // Kept, dropped and the failed load.
    EXPECT_EQ(3, manager.GetImageEntryCount());
    EXPECT_EQ(2, manager.GetBitmapEntryCount());

    manager.Clear(false);
    EXPECT_EQ(2, manager.GetImageEntryCount()); // kept, and the failed load
    EXPECT_EQ(1, manager.GetBitmapEntryCount());
    // The cache and this clone; the mask made from the same file holds no share in the image.
    EXPECT_EQ(2, held->GetReferenceCount());
    held.reset();
    heldMask.reset();
    manager.Clear(false);
    // With the clones gone the next partial clear drops their entries, and what remains is the
    // failed load.
    EXPECT_EQ(1, manager.GetImageEntryCount());
    EXPECT_EQ(0, manager.GetBitmapEntryCount());
}
