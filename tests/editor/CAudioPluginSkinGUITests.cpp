// The skin editor of an instance: opening, the skin fallbacks with their messages, the size it
// follows, the actions a skin finds.

#include "SkinEditorTestSupport.h"

#include "SkinEngine/LookupObject.h"
#include "SkinEngine/SkinModelObjectTypes.h"

using namespace EditorTest;

TEST_F(SkinEditorTest, ANewEditorShowsNothingAndOpenWithoutAParentChangesNothing)
{
    EXPECT_STREQ("", Editor().GetText());
    EXPECT_EQ(nullptr, Editor().GetNativeView());
    EXPECT_FALSE(Editor().Open(nullptr));
    EXPECT_EQ(nullptr, Editor().GetNativeView());
    EXPECT_FALSE(Editor().GetSkinWindow().IsCreated());
    EXPECT_TRUE(ModalRequests().empty());
}

TEST_F(SkinEditorTest, AFreshEditorLoadsTheGlobalSkinAtTheFirstOpenAndFollowsIt)
{
    WriteFile(FactorySkin(), PlainSkin(300, 200));
    ASSERT_TRUE(Editor().Open(HostView()));
    EXPECT_NE(nullptr, Editor().GetNativeView());
    EXPECT_TRUE(Editor().GetSkinWindow().IsLoaded());
    EXPECT_TRUE(Editor().IsUsingGlobalSkin());
    EXPECT_EQ(FactorySkin(), Editor().GetSkinFilePath());
    EXPECT_EQ(300, Editor().GetSize().width);
    EXPECT_EQ(200, Editor().GetSize().height);
    EXPECT_EQ(FactorySkin(), GlobalSkin());
    EXPECT_TRUE(ModalRequests().empty());
}
