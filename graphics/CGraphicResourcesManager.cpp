/*
 * Loads pictures once and hands out clones from two maps, one for images and one for masks. Only
 * GetFileImage calls the file loader; combined images and both kinds of mask start from it, so
 * they leave its entry in m_images as well. The maps keep a clone of their own, so a reference
 * count of 1 means that no caller holds the picture, which is what Clear(false) tests.
 */
#include "graphics/CGraphicResourcesManager.h"

#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/ImageFileLoader.h"
#include "graphics/ImageFunctions.h"

namespace Orvex::Graphics {

namespace {

bool Empty(const char* text) { return text == nullptr || *text == '\0'; }

Core::CCharString Key(const char* path, const char* suffix, const char* more = nullptr)
{
    // Gives "a.png<+>b.png" or, without more, "a.png:alpha"; the suffix keeps an alpha mask apart
    // from the mouse mask of the same path in m_bitmaps.
    Core::CCharString key(path);
    key.Append(suffix, false);
    if (more != nullptr)
        key.Append(more, false);
    return key;
}

} // namespace

CGraphicResourcesManager::~CGraphicResourcesManager() { Clear(true); }

bool CGraphicResourcesManager::FindImage(Core::CCharString const& key, ISharedImage*& image, bool* hasAlpha) const
{
    auto found = m_images.find(key);
    if (found == m_images.end())
        return false;
    image = nullptr;
    // A known failure: true with a null image tells the caller not to load again. hasAlpha stays
    // untouched, so callers clear it first.
    if (!found->second.image)
        return true;
    if (hasAlpha != nullptr)
        *hasAlpha = found->second.hasAlpha;
    image = found->second.image->CloneConst();
    return true;
}

ISharedImage* CGraphicResourcesManager::GetFileImage(const char* path, bool* hasAlpha)
{
    if (hasAlpha != nullptr)
        *hasAlpha = false;
    if (Empty(path))
        return nullptr;
    const Core::CCharString key(path);
    ISharedImage* cached = nullptr;
    if (FindImage(key, cached, hasAlpha))
        return cached;
    bool alpha = false;
    CGImageRef native = LoadImageFile(path, &alpha);
    // Made for a failure too, which stops a missing file from being read on every request.
    CImageEntry& entry = m_images[key];
    if (native == nullptr)
    {
        entry.error = GetLastImageFileError();
        return nullptr;
    }
    auto* image = new CSharedImage(native);
    entry.image.reset(image->CloneConst());
    entry.hasAlpha = alpha;
    if (hasAlpha != nullptr)
        *hasAlpha = alpha;
    return image;
}

const char* CGraphicResourcesManager::GetImageLoadError(const char* path) const
{
    if (Empty(path))
        return nullptr;
    auto found = m_images.find(Core::CCharString(path));
    if (found == m_images.end() || found->second.image)
        return nullptr;
    // Points into the entry, so the text lasts until Clear(true) or the manager's end.
    return found->second.error.GetString();
}

ISharedImage* CGraphicResourcesManager::GetMaskedImage(const char* path, const char* maskPath, bool* maskMissing,
                                                       bool* hasAlpha)
{
    if (maskMissing != nullptr)
        *maskMissing = false;
    bool alpha = false;
    std::unique_ptr<ISharedImage> image(GetFileImage(path, &alpha));
    // When the picture fails, the mask is not tried and maskMissing stays false.
    if (image)
    {
        std::unique_ptr<ISharedImage> mask(GetFileImage(maskPath, nullptr));
        if (mask)
        {
            // Combining finishes before reset deletes the plain clone it reads.
            image.reset(CombineImageWithMask(*image, *mask));
            alpha = true;
        }
        else if (maskMissing != nullptr)
        {
            *maskMissing = true;
        }
    }
    if (hasAlpha != nullptr)
        *hasAlpha = alpha;
    return image.release();
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path, const char* maskPath, bool* hasAlpha)
{
    if (Empty(maskPath))
        return GetFileImage(path, hasAlpha);
    if (hasAlpha != nullptr)
        *hasAlpha = false;
    if (Empty(path))
        return nullptr;
    const Core::CCharString key = Key(path, "<+>", maskPath);
    ISharedImage* cached = nullptr;
    if (FindImage(key, cached, hasAlpha))
        return cached;
    bool maskMissing = false, alpha = false;
    ISharedImage* image = GetMaskedImage(path, maskPath, &maskMissing, &alpha);
    // With picture and mask loaded the combination is stored; with a failed picture a null entry
    // is stored. With only the mask missing nothing is stored under this key, and each call
    // returns the plain image again.
    if (!maskMissing)
    {
        CImageEntry& entry = m_images[key];
        entry.image.reset(image != nullptr ? image->CloneConst() : nullptr);
        entry.hasAlpha = alpha;
    }
    if (hasAlpha != nullptr)
        *hasAlpha = alpha;
    return image;
}

ISharedBitmap* CGraphicResourcesManager::GetMouseMask(const char* path)
{
    if (Empty(path))
        return nullptr;
    const Core::CCharString key(path);
    auto found = m_bitmaps.find(key);
    if (found != m_bitmaps.end())
        return found->second ? found->second->CloneConst() : nullptr;
    std::unique_ptr<ISharedImage> image(GetFileImage(path, nullptr));
    // Nothing goes into m_bitmaps, but the null entry in m_images keeps the file from being read
    // again.
    if (!image)
        return nullptr;
    auto* mask = new CDIBBitmap(image->GetSize(), 1);
    DrawImageIntoBitmap(*image, *mask, Core::C2DPoint(0, 0));
    m_bitmaps[key].reset(mask->CloneConst());
    return mask;
}

ISharedBitmap* CGraphicResourcesManager::GetAlphaMouseMask(const char* path)
{
    if (Empty(path))
        return nullptr;
    const Core::CCharString key = Key(path, ":alpha");
    auto found = m_bitmaps.find(key);
    if (found != m_bitmaps.end())
        return found->second ? found->second->CloneConst() : nullptr;
    bool alpha = false;
    std::unique_ptr<ISharedImage> image(GetFileImage(path, &alpha));
    // Asking again for a picture without alpha costs only a clone, as the image itself is cached.
    if (!image || !alpha)
        return nullptr;
    CDIBBitmap* mask = ExtractAlphaMask(*image);
    m_bitmaps[key].reset(mask->CloneConst());
    return mask;
}

void CGraphicResourcesManager::Clear(bool all)
{
    if (all)
    {
        m_bitmaps.clear();
        m_images.clear();
        return;
    }
    for (auto it = m_bitmaps.begin(); it != m_bitmaps.end();)
        it = it->second && it->second->GetReferenceCount() == 1 ? m_bitmaps.erase(it) : std::next(it);
    // An image whose last caller deleted its clone falls from 2 to 1 and goes here; null entries
    // fail the first test and stay.
    for (auto it = m_images.begin(); it != m_images.end();)
        it = it->second.image && it->second.image->GetReferenceCount() == 1 ? m_images.erase(it) : std::next(it);
}

} // namespace Orvex::Graphics
