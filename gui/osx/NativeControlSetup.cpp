/*
 * Sends a native control its title, converted to an NSString, or its target and action.
 */
#include "gui/osx/NativeControlSetup.h"

#include "gui/osx/OSXSystemServices.h"
#include "platform/foundation/Foundation.h"

namespace Orvex::GUI {

void SetControlTitle(id control, char const* text)
{
    if (control == nil)
        return;
    NSString* title = StringToNative(text);
    objc_msgSend(control, sel_registerName("setTitle:"), static_cast<id>(title));
    // Balances the reference that StringToNative gave to this function, once the control has its
    // title.
    objc_msgSend(static_cast<id>(title), sel_registerName("release"));
}

void SetControlAction(id control, id target, SEL action)
{
    objc_msgSend(control, sel_registerName("setTarget:"), target);
    objc_msgSend(control, sel_registerName("setAction:"), action);
}

} // namespace Orvex::GUI
