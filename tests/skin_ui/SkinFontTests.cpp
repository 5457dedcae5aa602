// The fonts the skin's text elements get on this machine: text sizes in the tests rest on them.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinUITestSupport.h"
#include "graphics/CSharedFont.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex::SkinEngine {
namespace {

std::string FamilyOf(CTFontRef font)
{
    if (font == nullptr)
        return "(none)";
    CFStringRef name = CTFontCopyFamilyName(font);
    const char* text = CFStringGetCStringPtr(name, kCFStringEncodingUTF8);
    std::string family = text != nullptr ? text : "";
    CFRelease(name);
    return family;
}

TEST(SkinFont, TheInheritedAndTheBoldTextFontsAreDejaVuSansAndANamedFaceIsFound)
{
    SkinUITest::CProbeSkin skin;
    std::vector<std::string> families;
    skin.probe = [&families](CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const&) {
        families.push_back(FamilyOf(const_cast<Graphics::CSharedFont&>(handler.GetCurrentFont()).GetNativeFont()));
        return true;
    };
    ASSERT_TRUE(skin.Parse("<PROBE/><COLUMN font_weight=\"bold\" font_size=\"150%\"><PROBE/></COLUMN>"
                           "<COLUMN font_face=\"DejaVu Sans Mono\"><PROBE/></COLUMN>"))
        << skin.Log();
    // A face the skin names is found too, so the first two are not a fallback.
    EXPECT_EQ((std::vector<std::string>{"DejaVu Sans", "DejaVu Sans", "DejaVu Sans Mono"}), families);
}

} // namespace
} // namespace Orvex::SkinEngine
