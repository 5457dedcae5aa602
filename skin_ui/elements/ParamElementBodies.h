#pragma once
// What the film-strip and track elements do to their widget between its creation on the
// fallback parameter and its placement: the parameter binding, the viewer or control step,
// the element's own attributes and images, the drawer's size and the pushed state.

#include "skin_ui/CSkinUIElementsHandler.h"

namespace Orvex::DataModel::GUIWidgets {
class CGUIImageParamButton;
class CGUIImageParamKnob;
class CGUIImageParamLinearMeter;
class CGUIImageParamMeter;
class CSkinLinearParamSlider;
} // namespace Orvex::DataModel::GUIWidgets

namespace Orvex::SkinEngine::ParamElements {

/// IMAGE_PARAM_KNOB: "param_id", "images_count" (default 2, also the positions count, which a
/// "positions_count" overrides), the control step, "pixel_range", "orientation",
/// "image_orientation", the five state strips, one frame's size and "pushed". True when the
/// control step and the pushed state succeeded.
bool ConfigureImageParamKnob(CSkinUIElementsHandler& handler, DataModel::GUIWidgets::CGUIImageParamKnob& knob,
                             Containers::IConstNamedAttributes const& attributes);
/// IMAGE_PARAM_BUTTON: as the knob with "loop" (on unless "false") and no drag attributes.
bool ConfigureImageParamButton(CSkinUIElementsHandler& handler, DataModel::GUIWidgets::CGUIImageParamButton& button,
                               Containers::IConstNamedAttributes const& attributes);
/// IMAGE_PARAM_METER: "param_id", "images_count", "image_orientation", the viewer step, the
/// normal and disabled strips and one frame's size. True when the viewer step succeeded.
bool ConfigureImageParamMeter(CSkinUIElementsHandler& handler, DataModel::GUIWidgets::CGUIImageParamMeter& meter,
                              Containers::IConstNamedAttributes const& attributes);
/// IMAGE_PARAM_LINEAR_METER: "param_id", "orientation", the viewer step, the margins, the
/// track, selected track and thumb images, the size they need and "width" / "height" over it
/// (-1: not given). True when the viewer step succeeded.
bool ConfigureImageParamLinearMeter(CSkinUIElementsHandler& handler,
                                    DataModel::GUIWidgets::CGUIImageParamLinearMeter& meter,
                                    Containers::IConstNamedAttributes const& attributes);
/// IMAGE_PARAM_SLIDER: "param_id", "positions_count" set directly (default -1), "orientation",
/// the control step, margins, centre points, the twelve images, the size they need,
/// "width" / "height" over it and "pixel_range". True when the control step succeeded.
bool ConfigureImageParamSlider(CSkinUIElementsHandler& handler, DataModel::GUIWidgets::CSkinLinearParamSlider& slider,
                               Containers::IConstNamedAttributes const& attributes);

} // namespace Orvex::SkinEngine::ParamElements
