#pragma once

#include "core/C2DRectangle.h"
#include "core/C2DSize.h"
#include "core/IIdleListener.h"
#include "serialization/IDeSerialize.h"
#include "serialization/ISerialize.h"

namespace Orvex::Core {
class CEventProvider;
}

namespace Orvex::Audio::Plugin {

class IPluginGUIConnections;

/// The editor object of one plug-in instance, created by the plug-in definition and owned
/// (deleted through this interface) by the instance; the host adapter's GUI object embeds it
/// in the host's view. It writes and reads its own state object; reading from an empty
/// stream resets that state. [main-thread, streaming from any thread]
class IPluginGUI : public System::IIdleListener,
                   public virtual Serialization::ISerialize,
                   public virtual Serialization::IDeSerialize
{
public:
    /// The native view handle (an NSView of the native layer), opaque at this layer.
    using TNativeView = void*;

    /// Hands the editor the instance's connection record (borrowed until the next call); with
    /// null the editor drops everything it bound to the previous record.
    virtual void SetConnections(IPluginGUIConnections* connections) = 0;
    /// Embeds the editor in `parent`, building it the first time; false for a null parent.
    virtual bool Open(TNativeView parent) = 0;
    /// Takes the editor out of its parent.
    virtual void Close() = 0;
    virtual void SetVisible(bool visible) = 0;
    /// Places and sizes the editor in its parent's coordinates.
    virtual void SetRectangle(int left, int top, int right, int bottom) = 0;
    virtual Core::C2DRectangle GetRectangle() const = 0;
    /// The size that the editor's content wants.
    virtual Core::C2DSize GetSize() const = 0;
    virtual const char* GetText() const = 0;
    /// The editor's outermost view; null before Open.
    virtual TNativeView GetNativeView() const = 0;
    /// Notified after the editor's size followed its content.
    virtual Core::CEventProvider& GetSizeChangedEvent() = 0;
    /// Notified when the editor's persistent state changed.
    virtual Core::CEventProvider& GetStateChangedEvent() = 0;
    /// From 0 to 1.
    virtual float GetOpacity() const = 0;
    virtual Core::CEventProvider& GetOpacityChangedEvent() = 0;
    ~IPluginGUI() override = default;
};

} // namespace Orvex::Audio::Plugin
