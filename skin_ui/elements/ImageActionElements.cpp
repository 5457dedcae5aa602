// IMAGE, IMAGE_GROUP_BOX, IMAGE_ACTION_BUTTON and INVISIBLE_ACTION_BUTTON.

#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/ISkinModel.h"
#include "skin_ui/DrawerImageLoading.h"
#include "skin_ui/SkinUINames.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/IAction.h"
#include "gui/CBitmapLightWidget.h"
#include "widgets/gui/CGUIImageActionButton.h"
#include "widgets/gui/CGUIImageGroupBox.h"
#include "widgets/gui/CGUIInvisibleActionButton.h"

#include <memory>

namespace Orvex::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
namespace Widgets = DataModel::GUIWidgets;
namespace Attribute = UINames::Attribute;
namespace Part = UINames::Part;

// "width" and "height" with -1 as absent: the requested size with any negative value as 0,
// and the automatic sides.
struct CGivenArea
{
    // The default of -1 makes a missing attribute and a written "-1" the same: both leave the side
    // automatic.
    explicit CGivenArea(IConstNamedAttributes const& attributes)
        : width(Containers::GetIntAttribute(attributes, Attribute::kWidth, -1)),
          height(Containers::GetIntAttribute(attributes, Attribute::kHeight, -1))
    {
    }
    // For width -20 and height 30 this gives 0 x 30; a missing side also becomes 0, so the caller
    // has to pass on which sides are automatic.
    Core::C2DSize Size() const { return Core::C2DSize(width < 0 ? 0 : width, height < 0 ? 0 : height); }
    // Tests for -1 and not for any negative value: a width of -20 counts as given, with a size of
    // 0.
    bool HasWidth() const { return width != -1; }
    bool HasHeight() const { return height != -1; }
    int width;
    int height;
};

} // namespace

// The order matters: the image goes into the drawer first, then the drawer is fitted to it, and
// the fitted size fills in the sides that the attributes leave out.
bool CSkinUIElementsHandler::OnImageStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* widget = new Graphics::CBitmapLightWidget;
    Graphics::CImageGraphics& drawer = widget->GetImageGraphics();
    Graphics::ISharedImage* loadedImage = nullptr;
    Graphics::ISharedBitmap* loadedMask = nullptr;
    // Both pointers start as null, so when the loader sets no image the drawer is left without one
    // and the element is still placed.
    const bool hasAlpha = LoadNamedImage(attributes, Attribute::kImage, loadedImage, loadedMask);
    // The drawer keeps clones.
    const std::unique_ptr<Graphics::ISharedImage> image(loadedImage);
    const std::unique_ptr<Graphics::ISharedBitmap> mask(loadedMask);
    if (image != nullptr)
    {
        if (hasAlpha)
            drawer.SetAlphaImage(*image, mask.get(), 255);
        else
            drawer.SetImage(*image, mask.get());
    }
    // Kept in a variable because it is needed twice: for the draw mode here and for the automatic
    // sides at the end.
    const bool repeat = Containers::AttributeEquals(attributes, Attribute::kRepeat, UINames::Value::kTrue);
    if (repeat)
        drawer.SetDrawMode(1);
    // Stretching wins over tiling.
    if (Containers::AttributeEquals(attributes, Attribute::kStretch, UINames::Value::kTrue))
        drawer.SetDrawMode(2);
    // Must come after the image is set and before the size is read below.
    drawer.FitSizeToImage();
    const CGivenArea area(attributes);
    const Core::C2DSize fitted = drawer.GetSize();
    // With a fitted size of 64 x 32 and a width of 100 but no height, the widget asks for 100 x
    // 32.
    const Core::C2DSize size(area.HasWidth() ? area.width : fitted.width,
                             area.HasHeight() ? area.height : fitted.height);
    // A side is automatic just for a repeated image without a size on that side, since tiles can
    // fill whatever the layout gives. Otherwise the size worked out above stands.
    return PlaceLightWidget(widget, attributes, false, size, repeat && !area.HasWidth(), repeat && !area.HasHeight(),
                            true);
}

bool CSkinUIElementsHandler::OnImageGroupBoxStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* box = new Widgets::CGUIImageGroupBox;
    struct CPiece
    {
        const char* suffix;
        // Differs from the position in the list: the top piece is loaded second but goes to slot
        // 4.
        int slot;
    };
    // Loaded row by row; the slots are the drawer's part indexes.
    static const CPiece kPieces[] = {
        {Part::kTopLeft, 0}, {Part::kTop, 4},        {Part::kTopRight, 1}, {Part::kLeft, 5},        {Part::kCenter, 8},
        {Part::kRight, 6},   {Part::kBottomLeft, 2}, {Part::kBottom, 7},   {Part::kBottomRight, 3},
    };
    for (CPiece const& piece : kPieces)
    {
        // The attribute name is the image attribute followed by the suffix of the piece, so each
        // of the nine pieces has its own attribute.
        const char* parts[] = {Attribute::kImage, piece.suffix};
        LoadDrawerImage(box->GetGroupBoxGraphics(), attributes, CNameParts(2, parts), piece.slot);
    }
    const CGivenArea area(attributes);
    const bool result =
        PlaceLightWidget(box, attributes, false, area.Size(), !area.HasWidth(), !area.HasHeight(), true);
    // Needs both sides, because a missing one is still -1 in the raw values. With one side open
    // the drawer's size is not set here.
    if (area.HasWidth() && area.HasHeight())
        box->GetGroupBoxGraphics().SetSize(Core::C2DSize(area.width, area.height));
    return result;
}

bool CSkinUIElementsHandler::OnImageActionButtonStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    // The button starts on the fallback action because ConnectAction does nothing without an id,
    // and with one it just queues the lookup for later.
    auto* button = new Widgets::CGUIImageActionButton(&m_modelFactory.GetTargetModel().GetFallbackAction());
    ConnectAction(button->GetActionHolder(), attributes);
    LoadStateImages(button->GetButtonGraphics(), attributes);
    const bool result = PublishPushedState(button->GetPushableState(), attributes);
    // Read after the state images are loaded, as the button takes its size from its drawer and not
    // from "width" and "height".
    const Core::C2DSize size = button->GetButtonGraphics().GetSize();
    // The placing stands to the left of && so that the button is placed even when publishing its
    // pushed state has failed.
    return PlaceLightWidget(button, attributes, true, size, false, false, true) && result;
}

bool CSkinUIElementsHandler::OnInvisibleActionButtonStart(IConstNamedAttributes const& attributes)
{
    PushFontAndTextColor(attributes);
    auto* button = new Widgets::CGUIInvisibleActionButton(&m_modelFactory.GetTargetModel().GetFallbackAction());
    ConnectAction(button->GetActionHolder(), attributes);
    // There is no image to take a size from, so the attributes decide, and a side they leave out
    // is automatic.
    const CGivenArea area(attributes);
    return PlaceLightWidget(button, attributes, true, area.Size(), !area.HasWidth(), !area.HasHeight(), true);
}

} // namespace Orvex::SkinEngine
