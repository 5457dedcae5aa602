#pragma once

#include "gui/IEvent.h"
#include "gui/INativeEvent.h"
#include "platform/appkit/AppKit.h"

// The native event wrappers: one Objective-C method call that AppKit made on a run-time class
// of the toolkit, with what CallDefault sends to the Cocoa class. Every object is borrowed.

namespace Orvex::GUI::Private {

/// A call without argument. Its own native event (GetNativeEvent gives itself).
class COSXNativeEvent : public IEvent, public INativeEvent
{
public:
    COSXNativeEvent(id receiver, SEL selector) : m_receiver(receiver), m_selector(selector) {}

    INativeEvent* GetNativeEvent() const override;
    std::intptr_t CallDefault(Class cls) override;
    id GetReceiver() const override { return m_receiver; }
    SEL GetSelector() const override { return m_selector; }
    id GetNSEvent() const override { return nil; }
    void* GetArguments() override { return nullptr; }

protected:
    /// The class answers the selector, and there is one of each.
    bool CanCallDefault(Class cls) const;

    id m_receiver;
    SEL m_selector;
};

/// A call with an NSEvent argument (mouse, key, flags, wheel, tracking).
class COSXNativeNSEvent : public COSXNativeEvent
{
public:
    /// object: kept only when it is an NSEvent; nothing runs without one.
    COSXNativeNSEvent(id receiver, SEL selector, id object);

    std::intptr_t CallDefault(Class cls) override;
    id GetNSEvent() const override { return m_event; }

private:
    id m_event;
};

/// A call with a BOOL argument (setEnabled:).
class COSXNativeBoolEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolEvent(id receiver, SEL selector, BOOL flag) : COSXNativeEvent(receiver, selector), m_flag(flag) {}

    std::intptr_t CallDefault(Class cls) override;
    BOOL GetFlag() const { return m_flag; }

private:
    BOOL m_flag;
};

/// A call without argument that answers a BOOL (first-responder and window queries). The
/// native entry point returns the result to AppKit after the handler ran; a handler may set it
/// without running the default.
class COSXNativeBoolReturnEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolReturnEvent(id receiver, SEL selector) : COSXNativeEvent(receiver, selector) {}

    /// Stores the answer in result and returns it.
    std::intptr_t CallDefault(Class cls) override;

    BOOL result = NO;
};

/// drawRect: with its rectangle.
class COSXNativeDrawEvent : public COSXNativeEvent
{
public:
    COSXNativeDrawEvent(id receiver, SEL selector, NSRect rectangle)
        : COSXNativeEvent(receiver, selector), m_rectangle(rectangle)
    {
    }

    std::intptr_t CallDefault(Class cls) override;
    /// The NSRect.
    void* GetArguments() override { return &m_rectangle; }

private:
    NSRect m_rectangle;
};

/// hitTest: with its point; the native entry point returns the result view to AppKit.
class COSXNativeHitTestEvent : public COSXNativeEvent
{
public:
    COSXNativeHitTestEvent(id receiver, SEL selector, NSPoint point)
        : COSXNativeEvent(receiver, selector), m_point(point)
    {
    }

    /// Stores the view found in result and returns it.
    std::intptr_t CallDefault(Class cls) override;
    /// The NSPoint.
    void* GetArguments() override { return &m_point; }

    id result = nil;

private:
    NSPoint m_point;
};

/// A call with a notification argument (frame changes).
class COSXNativeNotificationEvent : public COSXNativeEvent
{
public:
    COSXNativeNotificationEvent(id receiver, SEL selector, id notification)
        : COSXNativeEvent(receiver, selector), m_notification(notification)
    {
    }

    std::intptr_t CallDefault(Class cls) override;

private:
    id m_notification;
};

/// The no-op native event of events without a native call: CallDefault does nothing and every
/// getter answers null or 0.
class CDummyEvent : public IEvent, public INativeEvent
{
public:
    INativeEvent* GetNativeEvent() const override;
    std::intptr_t CallDefault(Class) override { return 0; }
    id GetReceiver() const override { return nil; }
    SEL GetSelector() const override { return nullptr; }
    id GetNSEvent() const override { return nil; }
    void* GetArguments() override { return nullptr; }
};

} // namespace Orvex::GUI::Private
