#include "gui/osx/OSXSystemServices.h"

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

void OnAction(id self, SEL, id)
{
    if (auto* command = static_cast<Core::ICommand*>(GetPointerVariable(self, kCallbackMember)))
        command->Execute();
}

void OnMenuItemSelected(id self, SEL, id sender)
{
    auto* command = static_cast<Core::TIArgCommand<int>*>(GetPointerVariable(self, kCallbackMember));
    id menu = static_cast<id>(GetPointerVariable(self, kMenuMember));
    if (command == nullptr || menu == nil)
        return;
    // -1 (an item not in the menu) goes on unchanged; the command's owner guards it.
    command->Execute(static_cast<int>(objc_msgSend<NSInteger>(menu, kIndexOfItem, sender)));
}

BOOL AnswerYes(id, SEL) { return YES; }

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
    NSApplicationLoad();
    return objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), kAlloc), kInit);
}

void EndAutoreleasePool(id pool) { objc_msgSend(pool, kRelease); }

NSString* StringToNative(char const* text)
{
    CAutoreleasePoolScope pool;
    id string = objc_msgSend<id>(objc_getClass("NSString"), kAlloc);
    return static_cast<NSString*>(objc_msgSend<id>(string, kInitWithUTF8String, text ? text : ""));
}

id CreateActionTarget(Core::ICommand* command)
{
    id target = class_createInstance(ActionTargetClass(), 0);
    SetPointerVariable(target, kCallbackMember, command);
    return target;
}

id CreateMenuItemTarget(Core::TIArgCommand<int>* command, id menu)
{
    id target = class_createInstance(MenuItemTargetClass(), 0);
    SetPointerVariable(target, kCallbackMember, command);
    SetPointerVariable(target, kMenuMember, menu);
    return target;
}

void SetMenuItemTargetMenu(id target, id menu) { SetPointerVariable(target, kMenuMember, menu); }

Class GetFlippedViewClass(Class base)
{
    if (base == Nil)
        return Nil;
    CClassName prefixed(MakeRuntimeClassName(kFlippedClass));
    std::string const name = std::string(prefixed.get()) + "_" + GetClassName(base);
    return CallbackClass(name.c_str(), GetClassName(base), [](Class cls) {
        ObjCAddMethod(cls, kIsFlipped, objc_imp(AnswerYes), kBoolResultMethodTypes);
    });
}

void RunLoopTimerCallback(CFRunLoopTimerRef, void* info)
{
    if (info != nullptr)
        static_cast<Core::ICommand*>(info)->Execute();
}

} // namespace Orvex::GUI
