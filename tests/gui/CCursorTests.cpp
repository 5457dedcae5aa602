/*
 * Checks who owns a native cursor, by counting how often one is really deallocated while handles
 * are cloned, repointed and destroyed. The native cursors come from an NSCursor subclass built at
 * run time, whose dealloc bumps a global counter that the fixture zeroes before each test. System
 * cursors are checked by their change in retain count instead. The last test turns to the
 * process-wide resources manager and reads image reference counts to tell what a partial and a
 * full clearing leave behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "tests/support/PngCompare.h"
#include "gui/CCursor.h"
#include "gui/CResourcesManager.h"
#include "platform/appkit/AppKit.h"

using namespace Orvex;
using namespace Orvex::GUI;

namespace {

SEL S(char const* name) { return sel_registerName(name); }

int gCursorDeallocs = 0;

// Counts, then passes the message on with NSCursor named as the class to search from. A plain send
// to self would find this same function again and recurse without end.
void CountingDealloc(id self, SEL cmd)
{
    ++gCursorDeallocs;
    objc_super super{self, objc_getClass("NSCursor")};
    objc_msgSendSuper(&super, cmd);
}

/// A new native cursor (retain count 1) whose end is counted.
void* NewNativeCursor()
{
    // The static initializer builds and registers the class on the first call and reuses it
    // afterwards, because the runtime refuses a second class pair under a name already registered.
    static Class const cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSCursor"), "CursorTestCursor", 0);
        class_addMethod(c, S("dealloc"), objc_imp(CountingDealloc), "v@:");
        objc_registerClassPair(c);
        return c;
    }();
    return objc_msgSend<id>(objc_msgSend<id>(cls, S("alloc")), S("init"));
}

class CursorTest : public ::testing::Test
{
protected:
    void SetUp() override { gCursorDeallocs = 0; }
};

TEST_F(CursorTest, ClonesShareTheNativeCursorUntilTheLastHandleGoes)
{
    void* native = NewNativeCursor();
    // The handle takes over the single retain that NewNativeCursor returns, so the test itself
    // releases nothing. A raw pointer lets this handle end before its clones.
    auto* first = new CCursor(native);
    std::unique_ptr<ICursor> second(first->Clone());
    // A clone of a clone, made through the const interface, has to join the same record instead of
    // starting a new one.
    std::unique_ptr<ICursor> third(static_cast<ICursor const*>(second.get())->Clone());
    EXPECT_EQ(second->GetNativeCursor(), native);
    EXPECT_EQ(static_cast<ICursor const*>(third.get())->GetNativeCursor(), native);
    delete first;
    EXPECT_EQ(gCursorDeallocs, 0);
    EXPECT_EQ(third->GetNativeCursor(), native);
    second.reset();
    EXPECT_EQ(gCursorDeallocs, 0);
    third.reset();
    EXPECT_EQ(gCursorDeallocs, 1) << "released with the last handle";
}

TEST_F(CursorTest, ANewNativeCursorOnOneHandleLeavesTheOthersOnTheOldOne)
{
    void* old = NewNativeCursor();
    void* fresh = NewNativeCursor();
    CCursor first(old);
    std::unique_ptr<ICursor> second(first.Clone());
    EXPECT_EQ(first.SetNativeCursor(fresh), fresh);
    EXPECT_EQ(first.GetNativeCursor(), fresh);
    EXPECT_EQ(second->GetNativeCursor(), old);
    EXPECT_EQ(gCursorDeallocs, 0);
    second.reset();
    EXPECT_EQ(gCursorDeallocs, 1) << "the old cursor went with its last handle";
    // The fresh cursor has just this one holder, so replacing it with null ends it at once and the
    // count goes from 1 to 2.
    first.SetNativeCursor(nullptr);
    EXPECT_EQ(gCursorDeallocs, 2);
    EXPECT_EQ(first.GetNativeCursor(), nullptr);
}

TEST_F(CursorTest, AnEmptyCursorClonesIntoTheSameEmptyRecord)
{
    auto empty = std::make_unique<CCursor>(nullptr);
    std::unique_ptr<ICursor> clone(empty->Clone());
    EXPECT_EQ(clone->GetNativeCursor(), nullptr);
    empty.reset(); // nothing to release
    EXPECT_EQ(clone->GetNativeCursor(), nullptr);
}

TEST_F(CursorTest, SystemCursorsAreMadeByIdAndImageCursorsNever)
{
    id arrow = objc_msgSend<id>(objc_getClass("NSCursor"), S("arrowCursor"));
    id beam = objc_msgSend<id>(objc_getClass("NSCursor"), S("IBeamCursor"));
    // The system cursor is shared with the whole process, so its count is compared with this
    // starting value and not with a fixed number.
    NSUInteger const before = objc_msgSend<NSUInteger>(beam, S("retainCount"));
    {
        std::unique_ptr<CCursor> a(CreateSystemCursor(0));
        std::unique_ptr<CCursor> b(CreateSystemCursor(12));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->GetNativeCursor(), static_cast<void*>(arrow));
        EXPECT_EQ(b->GetNativeCursor(), static_cast<void*>(beam));
        EXPECT_EQ(objc_msgSend<NSUInteger>(beam, S("retainCount")), before + 1);
    }
    EXPECT_EQ(objc_msgSend<NSUInteger>(beam, S("retainCount")), before) << "the handle gave its retain back";
    for (char const* path : {__FILE__, "missing.png", static_cast<char const*>(nullptr)})
        EXPECT_EQ(CreateImageCursor(path), nullptr);
}

TEST(CResourcesManager, ClearingKeepsWhatAWidgetStillHoldsUnlessAllMustGo)
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/orvex-resources-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string const folder = pattern;
    OrvexTest::CRgbaImage picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    std::string const held = folder + "/held.png";
    std::string const cached = folder + "/cached.png";
    ASSERT_TRUE(OrvexTest::WritePng(held, picture));
    ASSERT_TRUE(OrvexTest::WritePng(cached, picture));

    CResourcesManager& manager = GetResourcesManager();
    EXPECT_EQ(&manager, &GetResourcesManager());
    Graphics::CGraphicResourcesManager& cache = manager.m_graphicResources;
    // The manager is one object for the whole process. Emptying it first makes the exact entry
    // counts below independent of earlier tests.
    manager.Clear(true);
    std::unique_ptr<Graphics::ISharedImage> widgetImage(cache.GetFileImage(held.c_str(), nullptr));
    ASSERT_NE(widgetImage, nullptr);
    delete cache.GetFileImage(cached.c_str(), nullptr); // only the cache holds it now
    ASSERT_EQ(cache.GetImageEntryCount(), 2);

    manager.Clear(false);
    EXPECT_EQ(cache.GetImageEntryCount(), 1);
    EXPECT_EQ(widgetImage->GetReferenceCount(), 2) << "still shared with the cache";
    // The two references so far are the cache's and widgetImage's; this handle adds the third. The
    // full clearing below then drops the cache's and leaves 3 - 1 = 2.
    std::unique_ptr<Graphics::ISharedImage> again(cache.GetFileImage(held.c_str(), nullptr));
    EXPECT_EQ(widgetImage->GetReferenceCount(), 3) << "served from the cache, not read again";

    manager.Clear(true);
    EXPECT_EQ(cache.GetImageEntryCount(), 0);
    EXPECT_EQ(widgetImage->GetReferenceCount(), 2) << "the widget's copies live on";
    EXPECT_EQ(&manager.GetFontManager(), &manager.GetFontManager());
    EXPECT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
}

} // namespace
