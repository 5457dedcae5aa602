#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/validate/CEffectDescription.h"
#include "host/validate/IValidatedInstance.h"

namespace Orvex::Host::Validation {

/// The editor's controls as a musician finds them, and what the window's pixels show of them.
/// [main-thread]
namespace EditorControls {

struct SRect
{
    float x = 0, y = 0, width = 0, height = 0; ///< screen coordinates, bottom-left origin
};

/// The control of one parameter: where it is pressed and seen.
struct SControl
{
    float pressX = 0, pressY = 0;
    SRect rect;           ///< its tool tip's rectangle, or the reach of the presses that touch it
    bool named = false;   ///< a tool tip names the parameter: the control must work
    bool clipped = false; ///< it reaches the editor's edge, which cuts it
};

/// What the search found: the controls by parameter index, and what it looked at.
struct SFound
{
    std::map<int32_t, SControl> controls;
    int32_t presses = 0; ///< over the editor, for parameters no tool tip names
};

/// The pitch of the presses, in pixels: finer than the smallest control of the default skins
/// (a 40 x 22 switch).
constexpr float kPressPitch = 8;

/// Each input parameter's control: the tool tip that names it, else the presses over the
/// editor at every kPressPitch pixels where the host sees a touch of it (their reach refined
/// to a pixel at its edges). The values the presses changed are set back; the menus they
/// opened are taken.
SFound FindControls(IValidatedInstance& instance, const CEffectDescription& d, int32_t width, int32_t height);

/// The parameter whose name the tool-tip text starts with, the longest such name winning
/// ("Gain (M)" over "Gain"); -1 for none.
int32_t ParameterOfTip(const CEffectDescription& d, const std::string& text);
/// The tool tip that names the parameter at index (the first), or null.
const IValidatedInstance::SToolTip* ToolTipOf(const CEffectDescription& d,
                                              const std::vector<IValidatedInstance::SToolTip>& tips, int32_t index);

/// "the control of "Gain" at (118, 60)".
std::string Where(const std::string& name, const SControl& control);

/// The texts in the control's column (above and below it) and in its row (left and right),
/// nearest first.
std::vector<const IValidatedInstance::SShownText*> NearTexts(const std::vector<IValidatedInstance::SShownText>& texts,
                                                               const SRect& rect);

/// "" when the final pixels of the text's rectangle in drawing show it, else why not ("is
/// drawn in the colour behind it", "is covered by an image of 190 x 128 pixels at (0, 0)": one
/// of the four images drawn last over it).
std::string TextUnseen(IValidatedInstance& instance, const IValidatedInstance::SShownText& text,
                       const IValidatedInstance::SDrawing& drawing);

/// "" when the drawings of the window at two values (first and second, with those texts)
/// differ inside the control, else what the musician sees: an image drawn over it that takes
/// its pixels (found by leaving the four drawn last over it out, at both values: setFirst and
/// setSecond set them, letting the editor show them), or a control not seen or frozen.
std::string ControlUnseen(IValidatedInstance& instance, const SControl& control,
                          const IValidatedInstance::SDrawing& first, const IValidatedInstance::SDrawing& second,
                          const std::string& firstText, const std::string& secondText,
                          const std::function<void()>& setFirst, const std::function<void()>& setSecond);

} // namespace EditorControls

} // namespace Orvex::Host::Validation
