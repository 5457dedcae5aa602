#pragma once

#include <cstdint>
#include <unordered_map>

#include "graphics/CFontDescription.h"
#include "graphics/CSharedFontRecord.h"

namespace Orvex::Graphics {

/// One native font per font identity, shared by reference count. Failed creations are kept as
/// null entries like successes. GUI thread only.
class CFontManager
{
public:
    CFontManager() = default;
    CFontManager(CFontManager const&) = delete;
    CFontManager& operator=(CFontManager const&) = delete;
    /// Frees the map and whatever entries are left.
    virtual ~CFontManager();

    /// The native font of that identity (not retained for the caller), made on the first
    /// request; every acquire is matched by a ReleaseFont under the same identity.
    virtual CTFontRef AcquireFont(IFontDescription const& description);
    /// Drops one reference of that identity's entry; the last one removes it. Nothing when
    /// there is no entry.
    virtual void ReleaseFont(IFontDescription const& description);

    /// The entry's count, 0 without one.
    int GetReferenceCount(IFontDescription const& description) const;
    int GetEntryCount() const { return int(m_fonts.size()); }

private:
    /// h = 5 h + c over the face name's signed characters.
    struct CKeyHash
    {
        std::size_t operator()(CFontDescription const& key) const;
    };
    struct CKeyEquals
    {
        bool operator()(CFontDescription const& a, CFontDescription const& b) const { return a.IsSameFont(b); }
    };

    std::unordered_map<CFontDescription, CSharedFontRecord*, CKeyHash, CKeyEquals> m_fonts;
};

} // namespace Orvex::Graphics
