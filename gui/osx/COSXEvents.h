#pragma once

#include "core/C2DRectangle.h"
#include "gui/IEnableEvent.h"
#include "gui/IKeyEvent.h"
#include "gui/IMouseEvent.h"
#include "gui/IMouseWheelEvent.h"
#include "gui/ISizeEvent.h"
#include "gui/IWindowCreateEvent.h"
#include "gui/osx/COSXNativeEvent.h"

// The framework events over native calls. Each is built on the stack of one native entry point
// and handed to one handler chain; the native wrappers they read are borrowed.

namespace Orvex::GUI::Private {

/// A mouse call: the position in the receiving view's own coordinates (top-left origin) and the
/// buttons the receiving widget records as down.
class COSXMouseEvent : public IMouseEvent
{
public:
    /// The flags are the widget's record of the buttons down when the event is built.
    COSXMouseEvent(COSXNativeNSEvent& native, bool leftDown, bool otherDown, bool rightDown)
        : m_native(native), m_rightDown(rightDown), m_leftDown(leftDown), m_otherDown(otherDown)
    {
    }

    INativeEvent* GetNativeEvent() const override { return &m_native; }
    /// (0, 0) without an NSEvent or a view as receiver.
    Core::C2DPoint GetPosition() const override;
    bool IsModifierDown(int modifier) const override;
    /// False without an NSEvent and for indexes other than EMouseButton's.
    bool IsButtonDown(int button) const override;
    bool IsAnyButtonDown() const override;

private:
    COSXNativeNSEvent& m_native;
    bool m_rightDown;
    bool m_leftDown;
    bool m_otherDown;
};

/// keyDown: or keyUp:.
class COSXKeyEvent : public IKeyEvent
{
public:
    explicit COSXKeyEvent(COSXNativeNSEvent& native) : m_native(native) {}

    INativeEvent* GetNativeEvent() const override { return &m_native; }
    int GetKeyCode() const override;
    char GetCharacter() const override;
    bool IsModifierDown(int modifier) const override;
    /// Always 1.
    int GetRepeatCount() const override { return 1; }

private:
    COSXNativeNSEvent& m_native;
};

/// One modifier key (Shift or Option) whose state a flags-changed call changed. Its native
/// part is a no-op: the one call stands behind several events.
class COSXModifierKeyEvent : public IKeyEvent
{
public:
    /// keyCode: kKeyShift or kKeyOption.
    COSXModifierKeyEvent(COSXNativeNSEvent& native, int keyCode) : m_native(native), m_keyCode(keyCode) {}

    INativeEvent* GetNativeEvent() const override { return m_dummy.GetNativeEvent(); }
    int GetKeyCode() const override { return m_keyCode; }
    /// Always -1.
    char GetCharacter() const override { return -1; }
    bool IsModifierDown(int modifier) const override;
    int GetRepeatCount() const override { return 1; }

private:
    COSXNativeNSEvent& m_native;
    CDummyEvent m_dummy;
    int m_keyCode;
};

/// scrollWheel:.
class COSXMouseWheelEvent : public IMouseWheelEvent
{
public:
    explicit COSXMouseWheelEvent(COSXNativeNSEvent& native) : m_native(native) {}

    INativeEvent* GetNativeEvent() const override { return &m_native; }
    int GetDelta() const override;
    bool IsModifierDown(int modifier) const override;

private:
    COSXNativeNSEvent& m_native;
};

/// The native enable call.
class COSXEnableEvent : public IEnableEvent
{
public:
    explicit COSXEnableEvent(COSXNativeBoolEvent& native) : m_native(native) {}

    INativeEvent* GetNativeEvent() const override { return &m_native; }
    /// The call's BOOL argument.
    bool IsEnabled() const override { return m_native.GetFlag() == YES; }

private:
    COSXNativeBoolEvent& m_native;
};

/// A new size, without a native call behind it.
class COSXSizeEvent : public ISizeEvent
{
public:
    explicit COSXSizeEvent(Core::C2DSize const& size) : m_size(size) {}

    INativeEvent* GetNativeEvent() const override { return m_dummy.GetNativeEvent(); }
    Core::C2DSize GetSize() const override { return m_size; }

private:
    CDummyEvent m_dummy;
    Core::C2DSize m_size;
};

/// A new position, without a native call behind it.
class COSXPositionEvent : public IPositionEvent
{
public:
    explicit COSXPositionEvent(Core::C2DPoint const& position) : m_position(position) {}

    INativeEvent* GetNativeEvent() const override { return m_dummy.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override { return m_position; }

private:
    CDummyEvent m_dummy;
    Core::C2DPoint m_position;
};

/// The creation of a native object with the position and size asked for it.
class COSXOpenEvent : public IWindowCreateEvent
{
public:
    explicit COSXOpenEvent(Core::C2DRectangle const& rectangle) : m_rectangle(rectangle) {}

    INativeEvent* GetNativeEvent() const override { return m_dummy.GetNativeEvent(); }
    Core::C2DRectangle GetRectangle() const { return m_rectangle; }

private:
    CDummyEvent m_dummy;
    Core::C2DRectangle m_rectangle;
};

} // namespace Orvex::GUI::Private
