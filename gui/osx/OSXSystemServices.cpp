/*
 * Reaches AppKit and Foundation from C++ by sending messages through the Objective-C runtime.
 * Callback classes are built at run time: plain C++ functions become their method bodies, and a
 * pointer variable in each target object leads back to the framework command to execute.
 * CallbackClass is the shared path: it looks a class up by name and builds it only when the lookup
 * fails. The colour, text and alert functions work inside a pool scope, so whatever they return is
 * a plain value or an object the caller owns.
 */
#include "gui/osx/OSXSystemServices.h"

#include "gui/osx/OSXGUIUtils.h"
#include "gui/osx/RuntimeClasses.h"
#include "platform/appkit/AppKit.h"
#include "platform/foundation/Foundation.h"

#include <memory>
#include <string>

namespace Orvex::GUI {

namespace {

char const kActionTargetClass[] = "COSXActionTarget";
char const kMenuItemTargetClass[] = "CPopupMenu_CMenuItemTarget";
char const kFlippedClass[] = "OSXGUIUtils_Flipped";
// Adding, reading and writing a variable must use the same name constant, since a name the class
// lacks reads as null and refuses a write.
char const kCallbackMember[] = "m_callbackMember";
char const kMenuMember[] = "m_hMenuMember";
char const kCommandType[] = "^{ICommand=^^?}";
char const kArgCommandType[] = "^{TIArgCommand<int>=^^?}";
char const kObjectType[] = "@";

SEL const kAlloc = sel_registerName("alloc");
SEL const kInit = sel_registerName("init");
SEL const kRelease = sel_registerName("release");
SEL const kInitWithUTF8String = sel_registerName("initWithUTF8String:");
SEL const kOnAction = sel_registerName("onAction:");
SEL const kMenuItemSelected = sel_registerName("menuItemSelected:");
SEL const kIndexOfItem = sel_registerName("indexOfItem:");
SEL const kIsFlipped = sel_registerName("isFlipped");

// Serves as the body of onAction:, so its parameters must match kObjectArgumentMethodTypes:
// receiver, selector, one object.
void OnAction(id self, SEL, id)
{
    // CreateActionTarget takes an ICommand pointer, so a derived command is converted before its
    // address becomes void*; this cast back relies on that.
    if (auto* command = static_cast<Core::ICommand*>(GetPointerVariable(self, kCallbackMember)))
        command->Execute();
}

void OnMenuItemSelected(id self, SEL, id sender)
{
    auto* command = static_cast<Core::TIArgCommand<int>*>(GetPointerVariable(self, kCallbackMember));
    id menu = static_cast<id>(GetPointerVariable(self, kMenuMember));
    // The menu is tested too because a message to nil answers 0, which would pass for the first
    // item.
    if (command == nullptr || menu == nil)
        return;
    // -1 (an item not in the menu) goes on unchanged; the command's owner guards it.
    command->Execute(static_cast<int>(objc_msgSend<NSInteger>(menu, kIndexOfItem, sender)));
}

BOOL AnswerYes(id, SEL) { return YES; }

// Gives the name of an NSCursor class method, which GetSystemCursor turns into a selector, so each
// name must be a method without arguments. The default branch keeps the result from being null,
// for example for id 3.
char const* CursorFactory(int cursorId)
{
    switch (cursorId)
    {
        case 1:
            return "pointingHandCursor";
        case 2:
            return "crosshairCursor";
        case 4:
            return "resizeUpCursor";
        case 5:
        case 6:
            return "resizeLeftRightCursor";
        case 7:
            return "resizeUpDownCursor";
        case 10:
            return "operationNotAllowedCursor";
        case 12:
            return "IBeamCursor";
        case 13:
            return "openHandCursor";
        default:
            return "arrowCursor";
    }
}

id ColorClass() { return objc_getClass("NSColor"); }

/// An autoreleased string of the UTF-8 text; the empty string for null or malformed text, since
/// the native setters take no nil.
id NativeTextOrEmpty(char const* text)
{
    SEL const make = sel_registerName("stringWithUTF8String:");
    // Null must be replaced before the call, while malformed text shows only afterwards, as a nil
    // result; hence the second message. The caller needs an open pool.
    id string = objc_msgSend<id>(objc_getClass("NSString"), make, text ? text : "");
    return string ? string : objc_msgSend<id>(objc_getClass("NSString"), make, "");
}

// Truncates rather than rounds: 0.5 gives 127.5 and so 127, and 1.0 gives 255. The component must
// lie in 0 to 1 to fit the byte.
std::uint8_t ToByte(CGFloat component) { return static_cast<std::uint8_t>(component * 255.0f); }

using CClassName = std::unique_ptr<char[]>;

/// The bundle's class of that name, made and registered by build (which adds its methods and
/// variables) when it does not exist yet.
template <typename Build>
Class CallbackClass(char const* fullName, char const* superclassName, Build build)
{
    Class cls = GetClassByName(fullName);
    if (cls != Nil)
        return cls;
    cls = AllocateRuntimeClass(fullName, superclassName);
    if (cls == Nil)
        return Nil;
    // Variables can be added only between allocation and registration, so build has to run before
    // the class is registered.
    build(cls);
    RegisterRuntimeClass(cls);
    return cls;
}

Class ActionTargetClass()
{
    CClassName name(MakeRuntimeClassName(kActionTargetClass));
    return CallbackClass(name.get(), nullptr, [](Class cls) {
        ObjCAddMethod(cls, kOnAction, objc_imp(OnAction), kObjectArgumentMethodTypes);
        ObjCAddPointerVariable(cls, kCallbackMember, kCommandType);
    });
}

Class MenuItemTargetClass()
{
    CClassName name(MakeRuntimeClassName(kMenuItemTargetClass));
    return CallbackClass(name.get(), nullptr, [](Class cls) {
        ObjCAddMethod(cls, kMenuItemSelected, objc_imp(OnMenuItemSelected), kObjectArgumentMethodTypes);
        ObjCAddPointerVariable(cls, kCallbackMember, kArgCommandType);
        ObjCAddPointerVariable(cls, kMenuMember, kObjectType);
    });
}

} // namespace

id BeginAutoreleasePool()
{
    // Lets Cocoa be used in a host process that is not itself a Cocoa application, so it comes
    // before the first message to a Cocoa class.
    NSApplicationLoad();
    return objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), kAlloc), kInit);
}

// Nested pools must be closed in the reverse order of opening, which CAutoreleasePoolScope gives
// by its scope.
void EndAutoreleasePool(id pool) { objc_msgSend(pool, kRelease); }

id GetSystemCursor(int cursorId)
{
    return objc_msgSend<id>(objc_getClass("NSCursor"), sel_registerName(CursorFactory(cursorId)));
}

id RetainSystemCursor(int cursorId) { return objc_msgSend<id>(GetSystemCursor(cursorId), sel_registerName("retain")); }

id GetCurrentCursor() { return objc_msgSend<id>(objc_getClass("NSCursor"), sel_registerName("currentCursor")); }

void MakeCursorCurrent(id cursor)
{
    id c = AsNSCursor(cursor);
    if (c != nil && c != GetCurrentCursor())
        objc_msgSend(c, sel_registerName("set"));
}

Graphics::CColor GetSystemColorRGB(int index)
{
    CAutoreleasePoolScope pool;
    char const* factory = index == 0 ? "textColor" : index == 1 || index == 2 ? "textBackgroundColor" : "blackColor";
    return ColorFromNative(objc_msgSend<id>(ColorClass(), sel_registerName(factory)));
}

Graphics::CColor ColorFromNative(id color)
{
    // The converted colours are autoreleased; their components are read into bytes before this
    // scope closes.
    CAutoreleasePoolScope pool;
    SEL const convert = sel_registerName("colorUsingColorSpaceName:");
    id rgb = objc_msgSend<id>(color, convert, NSCalibratedRGBColorSpace);
    // A nil colour also passes through here: both messages to nil answer nil, and the result is
    // black.
    if (rgb == nil)
        rgb = objc_msgSend<id>(color, convert, NSDeviceRGBColorSpace);
    if (rgb == nil)
        return Graphics::CColor(0, 0, 0);
    return Graphics::CColor(ToByte(objc_msgSend<CGFloat>(rgb, sel_registerName("redComponent"))),
                            ToByte(objc_msgSend<CGFloat>(rgb, sel_registerName("greenComponent"))),
                            ToByte(objc_msgSend<CGFloat>(rgb, sel_registerName("blueComponent"))));
}

id ColorToNative(Graphics::CColor const& color)
{
    CAutoreleasePoolScope pool;
    // This is 1/255 in single precision: byte 51 becomes about 0.2 and byte 255 about 1.
    CGFloat const scale = 0.003921569f;
    id native =
        objc_msgSend<id>(ColorClass(), sel_registerName("colorWithCalibratedRed:green:blue:alpha:"),
                         CGFloat(color.r * scale), CGFloat(color.g * scale), CGFloat(color.b * scale), CGFloat(1.0f));
    // The factory's colour belongs to the pool of this function, so without the retain it could be
    // gone once the scope closes.
    return objc_msgSend<id>(native, sel_registerName("retain"));
}

void ShowAlert(void*, char const* text, char const* title, int style)
{
    CAutoreleasePoolScope pool;
    id alert = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAlert"), kAlloc), kInit);
    objc_msgSend(alert, sel_registerName("setInformativeText:"), NativeTextOrEmpty(text));
    objc_msgSend(alert, sel_registerName("setMessageText:"), NativeTextOrEmpty(title));
    // The style goes on unchecked; the EAlertStyle numbers equal AppKit's own alert style values.
    objc_msgSend(alert, sel_registerName("setAlertStyle:"), static_cast<NSUInteger>(style));
    // Blocks until the user dismisses the alert, so the pool and the alert must last that long.
    // The alert came from alloc and is released by hand afterwards.
    objc_msgSend<NSInteger>(alert, sel_registerName("runModal"));
    objc_msgSend(alert, kRelease);
}

void ShowCriticalAlert(void* parent, char const* text, char const* title)
{
    ShowAlert(parent, text, title, kCriticalAlert);
}

void ShowWarningAlert(void* parent, char const* text, char const* title)
{
    ShowAlert(parent, text, title, kWarningAlert);
}

void ShowInformationalAlert(void* parent, char const* text, char const* title)
{
    ShowAlert(parent, text, title, kInformationalAlert);
}

NSString* StringToNative(char const* text)
{
    CAutoreleasePoolScope pool;
    // Made with alloc and init so that the string outlives the pool scope, unlike the autoreleased
    // one of NativeTextOrEmpty.
    id string = objc_msgSend<id>(objc_getClass("NSString"), kAlloc);
    return static_cast<NSString*>(objc_msgSend<id>(string, kInitWithUTF8String, text ? text : ""));
}

id CreateActionTarget(Core::ICommand* command)
{
    // The instance starts zero-filled and gets no init message. If the class could not be made
    // this is nil, which SetPointerVariable refuses, so nil is returned.
    id target = class_createInstance(ActionTargetClass(), 0);
    SetPointerVariable(target, kCallbackMember, command);
    return target;
}

id CreateMenuItemTarget(Core::TIArgCommand<int>* command, id menu)
{
    id target = class_createInstance(MenuItemTargetClass(), 0);
    SetPointerVariable(target, kCallbackMember, command);
    // Only the address is kept, so a menu that goes away must be replaced through
    // SetMenuItemTargetMenu before the next selection.
    SetPointerVariable(target, kMenuMember, menu);
    return target;
}

Class GetCallbackClass(char const* name, char const* superclassName, void (*build)(Class))
{
    CClassName prefixed(MakeRuntimeClassName(name));
    if (!prefixed || build == nullptr)
        return Nil;
    return CallbackClass(prefixed.get(), superclassName, build);
}

void SetMenuItemTargetMenu(id target, id menu) { SetPointerVariable(target, kMenuMember, menu); }

Class GetFlippedViewClass(Class base)
{
    if (base == Nil)
        return Nil;
    CClassName prefixed(MakeRuntimeClassName(kFlippedClass));
    // The base name is part of the class name, so each view class gets its own subclass: NSView
    // gives the prefix followed by OSXGUIUtils_Flipped_NSView.
    std::string const name = std::string(prefixed.get()) + "_" + GetClassName(base);
    return CallbackClass(name.c_str(), GetClassName(base), [](Class cls) {
        // Overrides the inherited isFlipped, which puts the view's origin at the top left with y
        // growing downwards.
        ObjCAddMethod(cls, kIsFlipped, objc_imp(AnswerYes), kBoolResultMethodTypes);
    });
}

void RunLoopTimerCallback(CFRunLoopTimerRef, void* info)
{
    // The info pointer must have been stored as an ICommand pointer, since the cast cannot check
    // it.
    if (info != nullptr)
        static_cast<Core::ICommand*>(info)->Execute();
}

} // namespace Orvex::GUI
