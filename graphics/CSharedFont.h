#pragma once

#include <memory>

#include "core/TCommand.h"
#include "graphics/CFontDescription.h"
#include "graphics/IFont.h"

namespace Orvex::Graphics {

class CFontManager;

/// A font that borrows its native font from a font manager, so that every font of one
/// identity shares one native font.
class CSharedFont : public CFontDescription, public virtual IFont
{
public:
    /// The manager is borrowed and must outlive the font.
    explicit CSharedFont(CFontManager& manager);
    CSharedFont(CFontManager& manager, IFontDescription const& description);
    CSharedFont(CSharedFont const& other);
    /// Hands the native font back under the description it was acquired with.
    ~CSharedFont() override;

    void CopyFrom(IFontDescription const& other) override;
    virtual void CopyFromDescriptionImpl(CSharedFont const& other);
    IFont* Clone() const override;
    CTFontRef GetConstNativeFont() const override;
    CTFontRef GetNativeFont() override;

private:
    void OnDescriptionChanged() { m_dirty = true; }

    CFontManager& m_manager;
    mutable CTFontRef m_nativeFont = nullptr;
    mutable bool m_dirty = true;
    /// The identity the held entry was acquired under; null while none is held (the entry of
    /// a failed creation holds a null native font and still counts).
    mutable std::unique_ptr<CFontDescription> m_acquiredAs;
    Core::TCommand<CSharedFont> m_changeCommand;
};

} // namespace Orvex::Graphics
