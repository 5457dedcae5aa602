#pragma once

#include <memory>
#include <unordered_map>

#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"

namespace Orvex::Graphics {

/// The cache of images and mouse masks loaded from skin files: each file is read once, every
/// caller gets its own clone (which it deletes) sharing the decoded pixels. Keys are the paths as
/// given (case-sensitive, not normalised): path for a file image or mask, path + "<+>" + mask
/// path for a combined image, path + ":alpha" for an alpha mask. A failed file load is kept as a
/// null entry until Clear(true). GUI thread only.
class CGraphicResourcesManager
{
public:
    CGraphicResourcesManager() = default;
    CGraphicResourcesManager(CGraphicResourcesManager const&) = delete;
    CGraphicResourcesManager& operator=(CGraphicResourcesManager const&) = delete;
    virtual ~CGraphicResourcesManager();

    /// The file's image or null; the flag tells whether it has alpha.
    ISharedImage* GetFileImage(const char* path, bool* hasAlpha);
    /// The image with the mask file's grey levels as its alpha; the plain image (and
    /// maskMissing true) when the mask file gives no image. Not cached itself.
    ISharedImage* GetMaskedImage(const char* path, const char* maskPath, bool* maskMissing, bool* hasAlpha);
    /// GetFileImage without a mask path; else the combined image, cached once the mask loaded.
    ISharedImage* GetImage(const char* path, const char* maskPath, bool* hasAlpha);
    /// An 8-bit grey mask of the file's picture (colours become grey levels).
    ISharedBitmap* GetMouseMask(const char* path);
    /// An 8-bit grey mask of the picture's alpha; null (nothing stored) without alpha.
    ISharedBitmap* GetAlphaMouseMask(const char* path);
    /// all: every entry goes. Otherwise only what nobody else holds (count 1); failed loads stay.
    void Clear(bool all);
    /// Why the file image of the path failed to load (GetLastImageFileError of its load); null
    /// when it loaded or was never asked for.
    const char* GetImageLoadError(const char* path) const;

    int GetImageEntryCount() const { return int(m_images.size()); }
    int GetBitmapEntryCount() const { return int(m_bitmaps.size()); }

private:
    struct CImageEntry
    {
        std::unique_ptr<ISharedImage> image;
        bool hasAlpha = false;
        Core::CCharString error; // of a failed load
    };

    /// Whether key has an entry; then image is a clone of its image (null for a failed load)
    /// and, for a loaded one, hasAlpha (when given) its alpha.
    bool FindImage(Core::CCharString const& key, ISharedImage*& image, bool* hasAlpha) const;

    std::unordered_map<Core::CCharString, std::unique_ptr<ISharedBitmap>, Core::CCharStringHash,
                       Core::CCharStringEquals>
        m_bitmaps;
    std::unordered_map<Core::CCharString, CImageEntry, Core::CCharStringHash, Core::CCharStringEquals> m_images;
};

} // namespace Orvex::Graphics
