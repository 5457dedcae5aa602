#pragma once

#include "core/TCommand.h"
#include "graphics/CFontDescription.h"
#include "graphics/IFont.h"

namespace Orvex::Graphics {

/// A font that owns its native font, made again on the first request after a change.
class CFont : public CFontDescription, public virtual IFont
{
public:
    /// Takes over the caller's reference (no retain) and reads the description from it; null
    /// keeps the default description. Clean: a font from null hands out null until a property
    /// changes.
    explicit CFont(CTFontRef nativeFont);
    /// No native font yet (dirty).
    explicit CFont(IFontDescription const& description);
    CFont(CFont const& other);
    ~CFont() override;

    virtual void CopyFromImpl(CFont const& other);
    virtual void CopyFromDescriptionImpl(CFont const& other);
    IFont* Clone() const override;
    CTFontRef GetConstNativeFont() const override;
    CTFontRef GetNativeFont() override;
    /// Takes over the native font (null allowed), reads the description from it; clean.
    virtual void SetNativeFont(CTFontRef nativeFont);
    /// The native font (made first when dirty), now the caller's; the font holds none and is
    /// clean afterwards.
    virtual CTFontRef DetachNativeFont();

private:
    void OnDescriptionChanged() { m_dirty = true; }
    void ReadDescription(CTFontRef nativeFont);

    mutable CTFontRef m_nativeFont = nullptr;
    mutable bool m_dirty = true;
    Core::TCommand<CFont> m_changeCommand;
};

} // namespace Orvex::Graphics
