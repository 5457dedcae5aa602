/*
 * Turns font descriptions into native fonts and back, and holds the font manager, the system UI
 * font and the default font as function-local statics made on first use. Resolved native fonts
 * stay in a map guarded by a mutex, and callers get a reference of their own, so emptying the map
 * leaves fonts already handed out valid. The default font takes its description from the system UI
 * font.
 */
#include "graphics/FontFunctions.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/CFont.h"
#include "graphics/CSharedFont.h"
#include "graphics/FloatToInt.h"

namespace Orvex::Graphics {

namespace {

// The caller owns the result. Pixel height becomes points, so 16 gives 12. Weight 700 alone counts
// as bold; 600 stays regular.
CTFontRef ResolveNativeFont(IFontDescription const& description)
{
    CFStringRef name = CFStringCreateWithCString(nullptr, description.GetFaceName(), kCFStringEncodingUTF8);
    if (name == nullptr)
        return nullptr;
    CTFontRef font = CTFontCreateWithName(name, CGFloat(float(description.GetHeight()) * 0.75f), nullptr);
    if (font != nullptr && (description.GetWeight() == 700 || description.IsItalic()))
    {
        CTFontSymbolicTraits traits = 0;
        if (description.GetWeight() == 700)
            traits |= kCTFontBoldTrait;
        if (description.IsItalic())
            traits |= kCTFontItalicTrait;
        // Size 0 keeps the source font's size, and passing the traits as both value and mask
        // changes the requested bits alone. On null the font without the traits is kept.
        if (CTFontRef traited = CTFontCreateCopyWithSymbolicTraits(font, 0.0f, nullptr, traits, traits))
        {
            CFRelease(font);
            font = traited;
        }
    }
    CFRelease(name);
    return font;
}

/// The fonts resolved so far, each holding one reference; released at exit.
struct CResolvedFonts
{
    // Holds just the properties ResolveNativeFont reads, with the weight reduced to a flag, so 400
    // and 600 share one entry.
    struct CKey
    {
        std::string face;
        int height;
        bool bold;
        bool italic;
        bool operator<(CKey const& other) const
        {
            return std::tie(face, height, bold, italic) < std::tie(other.face, other.height, other.bold, other.italic);
        }
    };
    ~CResolvedFonts() { Clear(); }
    void Clear()
    {
        for (auto& entry : fonts)
            if (entry.second != nullptr)
                CFRelease(entry.second);
        fonts.clear();
    }
    std::mutex lock;
    std::map<CKey, CTFontRef> fonts;
};

CResolvedFonts& ResolvedFonts()
{
    static CResolvedFonts fonts;
    return fonts;
}

} // namespace

CTFontRef CreateNativeFontFromDescription(IFontDescription const& description)
{
    CResolvedFonts& resolved = ResolvedFonts();
    CResolvedFonts::CKey key{description.GetFaceName(), description.GetHeight(), description.GetWeight() == 700,
                             description.IsItalic()};
    // Held until after CFRetain, so no other thread can add the same key or release the found font
    // in between.
    std::lock_guard<std::mutex> guard(resolved.lock);
    auto found = resolved.fonts.find(key);
    if (found == resolved.fonts.end())
    {
        // A font that cannot be made is not remembered: a font file loaded later may give it.
        CTFontRef font = ResolveNativeFont(description);
        if (font == nullptr)
            return nullptr;
        // With 256 entries stored, the next new key empties the map and becomes its sole entry.
        if (resolved.fonts.size() >= std::size_t(kMaxResolvedFonts))
            resolved.Clear();
        found = resolved.fonts.emplace(std::move(key), font).first;
    }
    CFRetain(found->second);
    return found->second;
}

void ReadDescriptionFromNativeFont(CTFontRef nativeFont, IFontDescription& description)
{
    description.SetUnderline(false);
    description.SetStrikeOut(false);
    description.SetQuality(2);
    description.SetEscapement(0.0f);
    description.SetWidth(0);
    description.SetFaceName("");
    if (CFStringRef family = CTFontCopyFamilyName(nativeFont))
    {
        // This pointer can be null even for an ASCII name, hence the copy below. It points into
        // the family string, so it is used before the release.
        if (const char* ascii = CFStringGetCStringPtr(family, kCFStringEncodingASCII))
        {
            description.SetFaceName(ascii);
        }
        else
        {
            // One byte per ASCII character plus the terminator; other characters make the
            // conversion fail and the face name stays empty.
            std::vector<char> buffer(size_t(CFStringGetLength(family)) + 1);
            if (CFStringGetCString(family, buffer.data(), CFIndex(buffer.size()), kCFStringEncodingASCII))
                description.SetFaceName(buffer.data());
        }
        CFRelease(family);
    }
    // Reverses the 0.75 factor: 12 points give 16. The factor lies just above 4/3, which keeps
    // truncation from giving 15.
    description.SetHeight(SaturatedTrunc(float(CTFontGetSize(nativeFont)) * 1.3333334f));
    const CTFontSymbolicTraits traits = CTFontGetSymbolicTraits(nativeFont);
    description.SetItalic((traits & kCTFontItalicTrait) != 0);
    description.SetWeight((traits & kCTFontBoldTrait) != 0 ? 700 : 400);
}

CFontManager& GetFontManager()
{
    static CFontManager manager;
    return manager;
}

namespace {

/// The system UI font, made once and released at exit.
struct CSystemUIFont
{
    CSystemUIFont() : record(new CSharedFontRecord(CTFontCreateUIFontForLanguage(kCTFontSystemFontType, 0.0f, nullptr)))
    {
    }
    ~CSystemUIFont() { CSharedFontRecord::Release(record); }
    CSharedFontRecord* record;
};

CFontDescription UIFontDescription()
{
    CFont font(GetSystemUIFont());
    return CFontDescription(static_cast<CFontDescription const&>(font));
}

/// Built after the manager and the UI font, so destroyed before them.
struct CDefaultFont
{
    // Evaluating the arguments completes the manager and UI font statics first, and statics are
    // destroyed in reverse order of completion.
    CDefaultFont() : font(GetFontManager(), UIFontDescription()) { font.GetNativeFont(); }
    CSharedFont font;
};

} // namespace

CTFontRef GetSystemUIFont()
{
    static CSystemUIFont uiFont;
    if (uiFont.record->native != nullptr)
        CFRetain(uiFont.record->native);
    return uiFont.record->native;
}

IFont& GetDefaultFont()
{
    static CDefaultFont defaultFont;
    return defaultFont.font;
}

IFontDescription& GetDefaultFontDescription() { return GetDefaultFont(); }

bool LoadFontFile(const char*) { return false; }

void UnloadFontFile(const char*) {}

} // namespace Orvex::Graphics
