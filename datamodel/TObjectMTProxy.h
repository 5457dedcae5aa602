#pragma once

#include "datamodel/TConstObjectMTProxy.h"
#include "datamodel/TICaptureObjectProxy.h"

namespace Orvex::DataModel {

/// The writable cross-thread proxy of a curve or a surface. SetValue keeps a clone of the
/// function at once and hands the function itself to the source, waiting for it; the
/// proxy's listeners hear of it through the update that the source's change posts.
template <class Object, class ConstObject, class Info, class F>
class TObjectMTProxy : public virtual TICaptureObjectProxy<Object>, public TConstObjectMTProxy<ConstObject, Info, F>
{
public:
    TObjectMTProxy(Object* source, System::IThreadInvoker* proxyInvoker, System::IThreadInvoker* sourceInvoker)
        : TConstObjectMTProxy<ConstObject, Info, F>(source, proxyInvoker, sourceInvoker), writableSource(source)
    {
    }

    /// [proxy's thread]
    void SetValue(F const& function) override { this->ForwardSetValue(writableSource, function); }
    void BeginCapture() override { this->ForwardBeginCapture(writableSource); }
    void EndCapture() override { this->ForwardEndCapture(writableSource); }

private:
    Object* writableSource;
};

} // namespace Orvex::DataModel
