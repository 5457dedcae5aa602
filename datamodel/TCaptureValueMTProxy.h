#pragma once

#include "datamodel/TConstCaptureValueMTProxy.h"
#include "datamodel/TICaptureObjectProxy.h"

namespace Orvex::DataModel {

/// The writable cross-thread proxy of a float parameter or a text. SetValue, BeginCapture
/// and EndCapture run on the source's thread and return once the source has run them; a
/// write first reaches the proxy's listeners as written and later, through the posted
/// update, as the source stored it (a parameter clamps).
template <class Object, class ConstObject, class Info, class T, class ValueHolder>
class TCaptureValueMTProxy : public virtual TICaptureObjectProxy<Object>,
                             public TConstCaptureValueMTProxy<ConstObject, Info, T, ValueHolder>
{
public:
    TCaptureValueMTProxy(Object* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : TConstCaptureValueMTProxy<ConstObject, Info, T, ValueHolder>(source, proxyInvoker, sourceInvoker),
          writableSource(source)
    {
    }

    /// [proxy's thread] The source is written also when the value is unchanged.
    void SetValue(T value) override { this->ForwardSetValue(writableSource, value); }
    /// [proxy's thread] The source's gesture is begun (ended) in every case.
    void BeginCapture() override { this->ForwardBeginCapture(writableSource); }
    void EndCapture() override { this->ForwardEndCapture(writableSource); }

private:
    Object* writableSource;
};

} // namespace Orvex::DataModel
