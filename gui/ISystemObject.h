#pragma once

#include "core/C2DRectangle.h"
#include "core/C2DSize.h"
#include "core/IEventProvider.h"
#include "core/IThreadInvoker.h"
#include "core/ITimerProvider.h"

namespace Orvex::GUI {

/// A native object that can be created and destroyed.
class ISystemObject
{
public:
    virtual void Destroy() = 0;
    /// Notified while the native object is being destroyed.
    virtual Core::IEventProvider& GetDestroyEvent() = 0;
    virtual bool IsCreated() const = 0;
    virtual Core::C2DSize GetClientSize() = 0;
    /// (0, 0) with the client size.
    virtual Core::C2DRectangle GetRectangle() = 0;
    /// Timers that fire on the object's thread.
    virtual System::ITimerProvider* GetTimerProvider() = 0;
    /// Runs commands on the object's thread.
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    virtual ~ISystemObject() = default;
};

} // namespace Orvex::GUI
