#include "gui/osx/COSXNativeEvent.h"

#include "gui/osx/OSXGUIUtils.h"

namespace Orvex::GUI::Private {

namespace {

/// The kind of result of the method the class has for the selector: the first letter of its
/// type text after the qualifiers.
char ResultKind(Class cls, SEL selector)
{
    Method method = class_getInstanceMethod(cls, selector);
    char const* types = method ? method_getTypeEncoding(method) : nullptr;
    if (types == nullptr)
        return 'v';
    while (*types == 'r' || *types == 'n' || *types == 'N' || *types == 'o' || *types == 'O' || *types == 'R' ||
           *types == 'V')
        ++types;
    return *types;
}

/// Sends the call from cls with its real result type, so that methods without a result are not
/// read for one: BOOLs widen, objects and integers come back as they are, anything else (a
/// floating-point or struct result) as 0 (a struct result is not sent at all, since its size
/// decides how it travels).
template <typename... Args>
std::intptr_t SendFrom(id receiver, Class cls, SEL selector, Args... args)
{
    objc_super super{receiver, cls};
    switch (ResultKind(cls, selector))
    {
        case 'v':
            objc_msgSendSuper<void>(&super, selector, args...);
            return 0;
        case 'c':
        case 'B':
            return objc_msgSendSuper<BOOL>(&super, selector, args...);
        case 'f':
            objc_msgSendSuper<float>(&super, selector, args...);
            return 0;
        case 'd':
            objc_msgSendSuper<double>(&super, selector, args...);
            return 0;
        case '{':
        case '(':
            return 0;
        default:
            return objc_msgSendSuper<std::intptr_t>(&super, selector, args...);
    }
}

} // namespace

INativeEvent* COSXNativeEvent::GetNativeEvent() const { return const_cast<COSXNativeEvent*>(this); }

bool COSXNativeEvent::CanCallDefault(Class cls) const
{
    return m_selector != nullptr && cls != Nil && m_receiver != nil && class_respondsToSelector(cls, m_selector) == YES;
}

std::intptr_t COSXNativeEvent::CallDefault(Class cls)
{
    return CanCallDefault(cls) ? SendFrom(m_receiver, cls, m_selector) : 0;
}

COSXNativeNSEvent::COSXNativeNSEvent(id receiver, SEL selector, id object)
    : COSXNativeEvent(receiver, selector), m_event(AsNSEvent(object))
{
}

std::intptr_t COSXNativeNSEvent::CallDefault(Class cls)
{
    return m_event != nil && CanCallDefault(cls) ? SendFrom(m_receiver, cls, m_selector, m_event) : 0;
}

std::intptr_t COSXNativeBoolEvent::CallDefault(Class cls)
{
    return CanCallDefault(cls) ? SendFrom(m_receiver, cls, m_selector, m_flag) : 0;
}

std::intptr_t COSXNativeBoolReturnEvent::CallDefault(Class cls)
{
    if (!CanCallDefault(cls))
        return 0;
    result = SendFrom(m_receiver, cls, m_selector) != 0 ? YES : NO;
    return result;
}

std::intptr_t COSXNativeDrawEvent::CallDefault(Class cls)
{
    return CanCallDefault(cls) ? SendFrom(m_receiver, cls, m_selector, m_rectangle) : 0;
}

std::intptr_t COSXNativeHitTestEvent::CallDefault(Class cls)
{
    if (!CanCallDefault(cls))
        return 0;
    result = reinterpret_cast<id>(SendFrom(m_receiver, cls, m_selector, m_point));
    return reinterpret_cast<std::intptr_t>(result);
}

std::intptr_t COSXNativeNotificationEvent::CallDefault(Class cls)
{
    return CanCallDefault(cls) ? SendFrom(m_receiver, cls, m_selector, m_notification) : 0;
}

INativeEvent* CDummyEvent::GetNativeEvent() const { return const_cast<CDummyEvent*>(this); }

} // namespace Orvex::GUI::Private
