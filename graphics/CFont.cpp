/*
 * Makes native fonts on demand and keeps them until the description changes. CFont owns its native
 * font and marks it dirty from the change event, so the next GetConstNativeFont replaces it.
 * CSharedFont borrows one from a CFontManager and gives it back under the description it was
 * acquired with. The manager builds a missing font with a temporary CFont and counts its users, so
 * it must outlive its shared fonts.
 */
#include "graphics/CFont.h"

#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "graphics/FontFunctions.h"

namespace Orvex::Graphics {

CFont::CFont(CTFontRef nativeFont)
    : m_nativeFont(nativeFont), m_dirty(false), m_changeCommand(this, &CFont::OnDescriptionChanged)
{
    // Runs before the command is connected: a notification from reading would otherwise set
    // m_dirty, and the given font would be replaced by a rebuilt one.
    ReadDescription(nativeFont);
    GetChangeEvent().ConnectRef(m_changeCommand);
}

CFont::CFont(IFontDescription const& description)
    : CFontDescription(description), m_changeCommand(this, &CFont::OnDescriptionChanged)
{
    GetChangeEvent().ConnectRef(m_changeCommand);
}

// The native font is not taken over: the copy starts dirty with none and makes its own, so no
// reference is released twice.
CFont::CFont(CFont const& other) : CFontDescription(other), m_changeCommand(this, &CFont::OnDescriptionChanged)
{
    GetChangeEvent().ConnectRef(m_changeCommand);
}

CFont::~CFont()
{
    GetChangeEvent().Disconnect(&m_changeCommand);
    if (m_nativeFont != nullptr)
        CFRelease(m_nativeFont);
}

void CFont::ReadDescription(CTFontRef nativeFont)
{
    if (nativeFont != nullptr)
        ReadDescriptionFromNativeFont(nativeFont, *this);
    else
        Assign(CFontDescription());
}

void CFont::CopyFromImpl(CFont const& other) { Assign(other); }

void CFont::CopyFromDescriptionImpl(CFont const& other) { Assign(other); }

IFont* CFont::Clone() const { return new CFont(*this); }

CTFontRef CFont::GetConstNativeFont() const
{
    if (m_dirty)
    {
        if (m_nativeFont != nullptr)
            CFRelease(m_nativeFont);
        // A null result counts as made too: it is returned until the next change, with no new
        // attempt.
        m_nativeFont = CreateNativeFontFromDescription(*this);
        m_dirty = false;
    }
    return m_nativeFont;
}

CTFontRef CFont::GetNativeFont() { return GetConstNativeFont(); }

void CFont::SetNativeFont(CTFontRef nativeFont)
{
    if (m_nativeFont != nullptr)
        CFRelease(m_nativeFont);
    m_nativeFont = nativeFont;
    ReadDescription(nativeFont);
    // Last, because ReadDescription may notify and set the flag again.
    m_dirty = false;
}

CTFontRef CFont::DetachNativeFont()
{
    // Goes through the getter so that a pending change is in the font handed out; the null stored
    // next keeps the destructor from releasing it.
    CTFontRef nativeFont = GetNativeFont();
    m_nativeFont = nullptr;
    m_dirty = false;
    return nativeFont;
}

CSharedFont::CSharedFont(CFontManager& manager)
    : m_manager(manager), m_changeCommand(this, &CSharedFont::OnDescriptionChanged)
{
    GetChangeEvent().ConnectRef(m_changeCommand);
}

CSharedFont::CSharedFont(CFontManager& manager, IFontDescription const& description)
    : CFontDescription(description), m_manager(manager), m_changeCommand(this, &CSharedFont::OnDescriptionChanged)
{
    GetChangeEvent().ConnectRef(m_changeCommand);
}

CSharedFont::CSharedFont(CSharedFont const& other)
    : CFontDescription(other), m_manager(other.m_manager), m_changeCommand(this, &CSharedFont::OnDescriptionChanged)
{
    GetChangeEvent().ConnectRef(m_changeCommand);
}

CSharedFont::~CSharedFont()
{
    if (m_acquiredAs)
        m_manager.ReleaseFont(*m_acquiredAs);
    GetChangeEvent().Disconnect(&m_changeCommand);
}

void CSharedFont::CopyFrom(IFontDescription const& other) { Assign(other); }

void CSharedFont::CopyFromDescriptionImpl(CSharedFont const& other) { Assign(other); }

IFont* CSharedFont::Clone() const { return new CSharedFont(*this); }

CTFontRef CSharedFont::GetConstNativeFont() const
{
    if (!m_dirty)
        return m_nativeFont;
    // This font already holds the new values, so the old reference goes back under the saved ones:
    // after height 12 became 14, the entry for 12 is released and the one for 14 acquired.
    if (m_acquiredAs)
        m_manager.ReleaseFont(*m_acquiredAs);
    m_nativeFont = m_manager.AcquireFont(*this);
    m_acquiredAs = std::make_unique<CFontDescription>(static_cast<CFontDescription const&>(*this));
    m_dirty = false;
    return m_nativeFont;
}

CTFontRef CSharedFont::GetNativeFont() { return GetConstNativeFont(); }

CFontManager::~CFontManager()
{
    for (auto& entry : m_fonts)
    {
        while (!CSharedFontRecord::Release(entry.second))
        {
        }
    }
}

std::size_t CFontManager::CKeyHash::operator()(CFontDescription const& key) const
{
    // For "Ab" h is 65, then 5 * 65 + 98 = 423. Equal keys have equal names and so equal hashes;
    // heights of one face collide and CKeyEquals tells them apart.
    std::uint32_t h = 0;
    for (const char* c = key.GetFaceName(); *c != '\0'; ++c)
        h = 5 * h + std::uint32_t(int(static_cast<signed char>(*c)));
    return h;
}

CTFontRef CFontManager::AcquireFont(IFontDescription const& description)
{
    CFontDescription key(description);
    auto found = m_fonts.find(key);
    if (found != m_fonts.end())
    {
        found->second->Acquire();
        return found->second->native;
    }
    CFont font(key);
    CTFontRef nativeFont = font.DetachNativeFont();
    m_fonts.emplace(key, new CSharedFontRecord(nativeFont));
    return nativeFont;
}

void CFontManager::ReleaseFont(IFontDescription const& description)
{
    auto found = m_fonts.find(CFontDescription(description));
    if (found == m_fonts.end())
        return;
    // Kept aside because erase invalidates the iterator; at count 1 the entry goes first, so the
    // map never points to a released record.
    CSharedFontRecord* record = found->second;
    if (record->referenceCount == 1)
        m_fonts.erase(found);
    CSharedFontRecord::Release(record);
}

int CFontManager::GetReferenceCount(IFontDescription const& description) const
{
    auto found = m_fonts.find(CFontDescription(description));
    return found != m_fonts.end() ? found->second->referenceCount : 0;
}

} // namespace Orvex::Graphics
