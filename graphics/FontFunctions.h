#pragma once
// Native fonts from descriptions and back, the process-wide font manager and default font, and
// font files (which cannot be registered on this platform).

#include "graphics/CFontManager.h"
#include "graphics/IFont.h"

namespace Orvex::Graphics {

/// A native font the caller owns (one reference): the face at height x 0.75 points, bold for
/// weight 700 exactly, italic when asked (a face the family lacks keeps the regular font); null
/// when the face name cannot be converted or no font can be made. Each description (face,
/// height, bold, italic) is resolved once: later calls return the same font again, for up to
/// kMaxResolvedFonts descriptions (past that the remembered ones are let go and resolved anew).
constexpr int kMaxResolvedFonts = 256;
CTFontRef CreateNativeFontFromDescription(IFontDescription const& description);
/// Fills the description through its setters: family name (when plain ASCII), height from the
/// size (x 1.3333334, truncated), quality 2, weight and italic from the traits, the rest cleared.
void ReadDescriptionFromNativeFont(CTFontRef nativeFont, IFontDescription& description);

/// The process-wide manager, made on first use.
CFontManager& GetFontManager();
/// The system user-interface font, retained once more for the caller.
CTFontRef GetSystemUIFont();
/// The process-wide default font (the UI font on the process-wide manager); callers Clone it.
IFont& GetDefaultFont();
IFontDescription& GetDefaultFontDescription();

/// Always false: font files cannot be registered here.
bool LoadFontFile(const char* path);
/// Nothing to undo.
void UnloadFontFile(const char* path);

} // namespace Orvex::Graphics
