#pragma once

#include "graphics/IFontDescription.h"
#include "platform/coregraphics/CoreText.h"

namespace Orvex::Graphics {

/// A font description that hands out its native font and clones itself.
class IFont : public virtual IFontDescription
{
public:
    /// A new font of the same description; the caller owns it.
    virtual IFont* Clone() const = 0;
    /// The native font (may be null), owned by the font object; valid until its description
    /// changes or it is destroyed. Made on first use after a change.
    virtual CTFontRef GetConstNativeFont() const = 0;
    virtual CTFontRef GetNativeFont() = 0;
};

} // namespace Orvex::Graphics
