/*
 * Binds a film-strip or track widget that already exists to its parameter and sets it up from the
 * element's attributes. Each function connects the parameter first, then runs the handler's
 * control or viewer step, loads the images state by state and sizes the drawer from them, so
 * sizing has to stay behind loading. All of them load through one table-driven template, and the
 * tables decide which states an element supports. The returned value carries the control or viewer
 * step and, for the knob and the button, the pushed state; image loading has no influence on it.
 */
#include "skin_ui/elements/ParamElementBodies.h"

#include "skin_ui/DrawerImageLoading.h"
#include "skin_ui/SkinUINames.h"
#include "core/NamedAttributesFunctions.h"
#include "widgets/gui/CGUIImageParamButton.h"
#include "widgets/gui/CGUIImageParamKnob.h"
#include "widgets/gui/CGUIImageParamLinearMeter.h"
#include "widgets/gui/CGUIImageParamMeter.h"
#include "widgets/gui/CSkinLinearParamSlider.h"

namespace Orvex::SkinEngine::ParamElements {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::CGUIImageParamButton;
using DataModel::GUIWidgets::CGUIImageParamKnob;
using DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using DataModel::GUIWidgets::CGUIImageParamMeter;
using DataModel::GUIWidgets::CSkinLinearParamSlider;
namespace Attribute = UINames::Attribute;
namespace Part = UINames::Part;
namespace Value = UINames::Value;
using CNameParts = CSkinUIElementsHandler::CNameParts;

// One table entry: the name part that selects an image and the slot that image goes into. The
// tables are not sorted by slot, so the number has to be spelled out instead of taken from the
// entry's position.
struct CStatePart
{
    const char* suffix; // null: the base name alone
    int state;          // 0 disabled, 1 normal, 2 focus, 3 hover, 4 pushed
};

// The film strips of every state, normal first.
const CStatePart kStripStates[] = {
    {nullptr, 1}, {Part::kDisabled, 0}, {Part::kHover, 3}, {Part::kFocus, 2}, {Part::kPushed, 4},
};
// The meters draw the normal and the disabled state only.
const CStatePart kMeterStates[] = {{nullptr, 1}, {Part::kDisabled, 0}};
// The slider has no pushed images.
const CStatePart kSliderStates[] = {{nullptr, 1}, {Part::kDisabled, 0}, {Part::kHover, 3}, {Part::kFocus, 2}};

// Loads base [+ middle] + state part into the slot of each state.
template <class Drawer, std::size_t kCount>
void LoadStates(CSkinUIElementsHandler& handler, Drawer& drawer, IConstNamedAttributes const& attributes,
                const char* base, const char* middle, CStatePart const (&states)[kCount])
{
    // Nothing about a load is examined here, so the loop goes through the whole table and the
    // caller is not told about an image that was absent.
    for (CStatePart const& state : states)
    {
        // Three entries are enough for the longest name. Base, kSelected and kDisabled give a
        // count of 3, while the normal state without a middle part gives a count of 1.
        const char* parts[3];
        int count = 0;
        parts[count++] = base;
        if (middle != nullptr)
            parts[count++] = middle;
        if (state.suffix != nullptr)
            parts[count++] = state.suffix;
        // The count must travel with the array, because entries past it are uninitialised whenever
        // the middle or the suffix is null.
        handler.LoadDrawerImage(drawer, attributes, CNameParts(count, parts), state.state);
    }
}

bool Is(IConstNamedAttributes const& attributes, const char* name, const char* text)
{
    return Containers::AttributeEquals(attributes, name, text);
}

int Int(IConstNamedAttributes const& attributes, const char* name, int fallback)
{
    return Containers::GetIntAttribute(attributes, name, fallback);
}

// "width" and "height" over the drawer's size when at least one is given (-1: not given).
template <class Drawer>
void ApplyGivenSize(Drawer& drawer, IConstNamedAttributes const& attributes)
{
    // The value -1 doubles as the "absent" mark, so an attribute that literally says -1 behaves as
    // if it were missing, while 0 counts as given.
    const int width = Int(attributes, Attribute::kWidth, -1);
    const int height = Int(attributes, Attribute::kHeight, -1);
    if (width == -1 && height == -1)
        return;
    // The present size fills in the missing dimension: with a drawer of 120 by 30 and only a width
    // of 200 given, the result is 200 by 30. The drawer must therefore have its image-based size
    // before this runs.
    const Core::C2DSize current = drawer.GetSize();
    drawer.SetSize(Core::C2DSize(width != -1 ? width : current.width, height != -1 ? height : current.height));
}

} // namespace

bool ConfigureImageParamKnob(CSkinUIElementsHandler& handler, CGUIImageParamKnob& knob,
                             IConstNamedAttributes const& attributes)
{
    handler.ConnectParam(knob.GetControl(), attributes, nullptr);
    auto& graphics = knob.GetKnobGraphics();
    // A count of 0 or less is taken as one frame.
    graphics.SetImagesCount(Int(attributes, Attribute::kImagesCount, 2));
    // Comes after the frame count is set; the precedence of "positions_count" over "images_count"
    // described in the header relies on this order.
    bool result = handler.ApplyParamControlAttributes(knob.GetControl(), attributes, nullptr);
    const int pixelRange = Int(attributes, Attribute::kPixelRange, -1);
    // Without the attribute the setter is not called, and the knob keeps the range it was built
    // with.
    if (pixelRange != -1)
        knob.SetPixelRange(pixelRange);
    // The orientation is written in both cases: a missing or different value passes false. The
    // strip direction below is touched only for "horizontal" and otherwise keeps the drawer's own
    // setting.
    knob.SetHorizontal(Is(attributes, Attribute::kOrientation, Value::kHorizontal));
    if (Is(attributes, Attribute::kImageOrientation, Value::kHorizontal))
        graphics.SetVerticalStrip(false);
    LoadStates(handler, graphics, attributes, Attribute::kImage, nullptr, kStripStates);
    // Needs the loaded images as well as the frame count and strip direction set above, since
    // together they determine the size of one frame.
    graphics.FitSizeToImages();
    // The call stands to the left of && so that the pushed state is published even when the
    // control step has failed.
    result = handler.PublishPushedState(knob.GetPushableState(), attributes) && result;
    return result;
}

bool ConfigureImageParamButton(CSkinUIElementsHandler& handler, CGUIImageParamButton& button,
                               IConstNamedAttributes const& attributes)
{
    handler.ConnectParam(button.GetControl(), attributes, nullptr);
    auto& graphics = button.GetButtonGraphics();
    graphics.SetImagesCount(Int(attributes, Attribute::kImagesCount, 2));
    if (Is(attributes, Attribute::kImageOrientation, Value::kHorizontal))
        graphics.SetVerticalStrip(false);
    // Looping is switched off by the value "false" alone; a missing attribute or any other text
    // leaves it on.
    button.SetLoop(!Is(attributes, Attribute::kLoop, Value::kFalse));
    bool result = handler.ApplyParamControlAttributes(button.GetControl(), attributes, nullptr);
    LoadStates(handler, graphics, attributes, Attribute::kImage, nullptr, kStripStates);
    graphics.FitSizeToImages();
    result = handler.PublishPushedState(button.GetPushableState(), attributes) && result;
    return result;
}

bool ConfigureImageParamMeter(CSkinUIElementsHandler& handler, CGUIImageParamMeter& meter,
                              IConstNamedAttributes const& attributes)
{
    handler.ConnectConstParam(meter.GetViewer(), attributes);
    auto& graphics = meter.GetMeterGraphics();
    graphics.SetImagesCount(Int(attributes, Attribute::kImagesCount, 2));
    if (Is(attributes, Attribute::kImageOrientation, Value::kHorizontal))
        graphics.SetVerticalStrip(false);
    const bool result = handler.ApplyParamViewerAttributes(meter.GetViewer(), attributes);
    // With the two-entry table only slots 1 and 0 are filled; hover, focus and pushed images are
    // not looked up for a meter.
    LoadStates(handler, graphics, attributes, Attribute::kImage, nullptr, kMeterStates);
    graphics.FitSizeToImages();
    return result;
}

bool ConfigureImageParamLinearMeter(CSkinUIElementsHandler& handler, CGUIImageParamLinearMeter& meter,
                                    IConstNamedAttributes const& attributes)
{
    handler.ConnectConstParam(meter.GetViewer(), attributes);
    auto& graphics = meter.GetMeterGraphics();
    auto& track = graphics.GetTrackDrawer();
    track.SetHorizontal(Is(attributes, Attribute::kOrientation, Value::kHorizontal));
    const bool result = handler.ApplyParamViewerAttributes(meter.GetViewer(), attributes);
    track.SetMarginBefore(Int(attributes, Attribute::kMarginBefore, 0));
    track.SetMarginAfter(Int(attributes, Attribute::kMarginAfter, 0));
    LoadStates(handler, track.GetNormalSet(), attributes, Attribute::kImage, nullptr, kMeterStates);
    // The middle part separates this set from the normal one: its disabled image is named from
    // kImage, kSelected and kDisabled and goes to slot 0 of the selected set.
    LoadStates(handler, track.GetSelectedSet(), attributes, Attribute::kImage, Part::kSelected, kMeterStates);
    LoadStates(handler, graphics.GetThumbDrawer().GetImages(), attributes, Attribute::kThumbImage, nullptr,
               kMeterStates);
    track.FitSizeToImages();
    graphics.GetThumbDrawer().FitSizeToImages();
    // The required size is asked for only after the track and the thumb have been fitted to their
    // images, and an explicit width or height then replaces it.
    graphics.SetSize(graphics.GetRequiredSize());
    ApplyGivenSize(graphics, attributes);
    return result;
}

bool ConfigureImageParamSlider(CSkinUIElementsHandler& handler, CSkinLinearParamSlider& slider,
                               IConstNamedAttributes const& attributes)
{
    handler.ConnectParam(slider.GetControl(), attributes, nullptr);
    // -1 keeps a float parameter continuous and gives an integer one its own count.
    slider.GetControl().SetPositionsCount(Int(attributes, Attribute::kPositionsCount, -1));
    slider.SetHorizontal(Is(attributes, Attribute::kOrientation, Value::kHorizontal));
    const bool result = handler.ApplyParamControlAttributes(slider.GetControl(), attributes, nullptr);
    auto& graphics = slider.GetSliderGraphics();
    auto& track = graphics.GetTrackDrawer();
    track.SetMarginBefore(Int(attributes, Attribute::kMarginBefore, 0));
    track.SetMarginAfter(Int(attributes, Attribute::kMarginAfter, 0));
    // Each coordinate falls back to -1 separately, so a horizontal centre of 12 given alone
    // produces the point (12, -1).
    graphics.SetTrackCenter(
        Core::C2DPoint(Int(attributes, Attribute::kHCenter, -1), Int(attributes, Attribute::kVCenter, -1)));
    graphics.SetThumbCenter(
        Core::C2DPoint(Int(attributes, Attribute::kThumbHCenter, -1), Int(attributes, Attribute::kThumbVCenter, -1)));
    // Three image sets with four states each make twelve loads. The thumb uses its own base name,
    // so it shares no image name with the track.
    LoadStates(handler, track.GetNormalSet(), attributes, Attribute::kImage, nullptr, kSliderStates);
    LoadStates(handler, track.GetSelectedSet(), attributes, Attribute::kImage, Part::kSelected, kSliderStates);
    LoadStates(handler, graphics.GetThumbDrawer().GetImages(), attributes, Attribute::kThumbImage, nullptr,
               kSliderStates);
    track.FitSizeToImages();
    graphics.GetThumbDrawer().FitSizeToImages();
    graphics.SetSize(graphics.GetRequiredSize());
    ApplyGivenSize(graphics, attributes);
    const int pixelRange = Int(attributes, Attribute::kPixelRange, -1);
    if (pixelRange != -1)
        slider.SetPixelRange(pixelRange);
    return result;
}

} // namespace Orvex::SkinEngine::ParamElements
