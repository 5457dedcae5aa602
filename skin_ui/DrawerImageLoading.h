#pragma once
// The image slots of drawers as the element handlers fill them from image attributes.

#include "skin_ui/CSkinUIElementsHandler.h"
#include "skin_ui/SkinUINames.h"
#include "graphics/CImageCatalog.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"
#include "widgets/gui/CImageGroupBoxGraphics.h"

#include <memory>

namespace Orvex::SkinEngine {

/// How one drawer slot kind takes an image: SetAlpha (image with an alpha channel, drawn at an
/// opacity) and SetOpaque, both with an optional hit-test mask; the drawer keeps its own
/// clones. Drawers whose setters are named SetStateAlphaImage and SetStateImage (pushable image,
/// knob, meter and joystick drawers) need nothing more; the image catalogs (the track, selected
/// track and thumb sets of the slider and linear meter drawers) have their specialisation below,
/// the group box's frame parts theirs.
template <class Drawer>
struct TDrawerSlot
{
    static void SetAlpha(Drawer& drawer, int index, Graphics::ISharedImage const& image,
                         Graphics::ISharedBitmap const* mask, unsigned char opacity)
    {
        drawer.SetStateAlphaImage(index, image, mask, opacity);
    }
    static void SetOpaque(Drawer& drawer, int index, Graphics::ISharedImage const& image,
                          Graphics::ISharedBitmap const* mask)
    {
        drawer.SetStateImage(index, image, mask);
    }
};

/// The catalogs of the slider and linear meter drawers (track, selected track, thumb).
template <>
struct TDrawerSlot<Graphics::CImageCatalog>
{
    static void SetAlpha(Graphics::CImageCatalog& catalog, int index, Graphics::ISharedImage const& image,
                         Graphics::ISharedBitmap const* mask, unsigned char opacity)
    {
        catalog.SetAlphaImage(index, image, mask, opacity);
    }
    static void SetOpaque(Graphics::CImageCatalog& catalog, int index, Graphics::ISharedImage const& image,
                          Graphics::ISharedBitmap const* mask)
    {
        catalog.SetImage(index, image, mask);
    }
};

/// The same for the catalogs that grow with their slots.
template <>
struct TDrawerSlot<Graphics::CDynamicImageCatalog> : TDrawerSlot<Graphics::CImageCatalog>
{
};

/// The group box's nine frame parts, by part index (0 top-left to 8 centre).
template <>
struct TDrawerSlot<DataModel::GUIWidgets::CImageGroupBoxGraphics>
{
    static void SetAlpha(DataModel::GUIWidgets::CImageGroupBoxGraphics& drawer, int index,
                         Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                         unsigned char opacity)
    {
        drawer.SetPartAlphaImage(index, image, mask, opacity);
    }
    static void SetOpaque(DataModel::GUIWidgets::CImageGroupBoxGraphics& drawer, int index,
                          Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask)
    {
        drawer.SetPartImage(index, image, mask);
    }
};

template <class Drawer>
bool CSkinUIElementsHandler::LoadDrawerImage(Drawer& drawer, Containers::IConstNamedAttributes const& attributes,
                                             CNameParts const& nameParts, int index)
{
    Graphics::ISharedImage* loadedImage = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    const bool hasAlpha = LoadImageAttribute(attributes, nameParts, loadedImage, loadedMask);
    // The drawer keeps clones: these references go in every case.
    const std::unique_ptr<Graphics::ISharedImage> image(loadedImage);
    const std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
    if (image == nullptr)
        return false;
    if (hasAlpha)
        TDrawerSlot<Drawer>::SetAlpha(drawer, index, *image, mask.get(), 255);
    else
        TDrawerSlot<Drawer>::SetOpaque(drawer, index, *image, mask.get());
    return true;
}

template <class Drawer>
bool CSkinUIElementsHandler::LoadStateImages(Drawer& drawer, Containers::IConstNamedAttributes const& attributes)
{
    namespace Part = UINames::Part;
    struct CState
    {
        const char* suffix;
        int state;
    };
    // Widget states: 0 disabled, 1 normal, 2 focus, 3 hover, 4 pushed; normal first.
    static const CState kStates[] = {
        {nullptr, 1}, {Part::kDisabled, 0}, {Part::kHover, 3}, {Part::kFocus, 2}, {Part::kPushed, 4},
    };
    for (CState const& state : kStates)
    {
        const char* parts[] = {UINames::Attribute::kImage, state.suffix};
        LoadDrawerImage(drawer, attributes, CNameParts(state.suffix != nullptr ? 2 : 1, parts), state.state);
    }
    drawer.FitSizeToImages();
    return true;
}

} // namespace Orvex::SkinEngine
