#pragma once
// A test fixture with a key window at (100, 100) whose content view holds a widget of its size.

#include <gtest/gtest.h>

#include "NativeViewsSupport.h"
#include "WidgetsSupport.h"

namespace WidgetsSupport {

class KeyWindowTest : public ::testing::Test
{
protected:
    KeyWindowTest(int width, int height)
    {
        window = fixture.Window(NSMakeRect(100, 100, width, height));
        objc_msgSend(window, NativeViews::S("makeKeyAndOrderFront:"), nil);
        EXPECT_TRUE(parent.CreateIn(ContentView(window)));
        parent.SetSize(Orvex::Core::C2DSize(width, height));
    }

    NativeViews::Fixture fixture;
    id window = nil;
    /// Created in the window's content view, as large as it.
    TestWidget parent;
};

} // namespace WidgetsSupport
