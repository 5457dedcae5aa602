#pragma once

#include "core/ICommand.h"
#include "core/TCommand.h"

namespace Orvex::DataModel::Objects {

/// The listeners that an object computed from several sources keeps on one of them: its
/// own begin and end gesture commands (made for each new source, deleted when it goes) and
/// the value listener that the owner shares between all its sources.
template <class Owner>
class TValueParamSourceListeners
{
public:
    using TMethod = void (Owner::*)();

    TValueParamSourceListeners(Owner* owner, TMethod onBegin, TMethod onEnd)
        : owner(owner), onBegin(onBegin), onEnd(onEnd)
    {
    }
    TValueParamSourceListeners(TValueParamSourceListeners const&) = delete;
    TValueParamSourceListeners& operator=(TValueParamSourceListeners const&) = delete;
    ~TValueParamSourceListeners()
    {
        delete begin;
        delete end;
    }

    /// Takes the listeners off source (null allowed) and deletes the gesture commands.
    template <class Source>
    void Detach(Source* source, Core::ICommand& valueListener)
    {
        if (source != nullptr)
        {
            source->GetValueChangedEvent().Disconnect(&valueListener);
            source->GetBeginCaptureEvent().Disconnect(begin);
            source->GetEndCaptureEvent().Disconnect(end);
        }
        delete begin;
        delete end;
        begin = nullptr;
        end = nullptr;
    }

    /// Connects the value listener and two new gesture commands to source (not null).
    template <class Source>
    void Attach(Source* source, Core::ICommand& valueListener)
    {
        begin = new Core::TCommand<Owner>(owner, onBegin);
        end = new Core::TCommand<Owner>(owner, onEnd);
        source->GetValueChangedEvent().ConnectRef(valueListener);
        source->GetBeginCaptureEvent().Connect(begin);
        source->GetEndCaptureEvent().Connect(end);
    }

private:
    Owner* owner;
    TMethod onBegin;
    TMethod onEnd;
    Core::TCommand<Owner>* begin = nullptr;
    Core::TCommand<Owner>* end = nullptr;
};

} // namespace Orvex::DataModel::Objects
