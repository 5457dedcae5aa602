#pragma once

#include <unordered_map>

#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "core/IConstValueIterator.h"
#include "core/TCommand.h"
#include "datamodel/IConstCurveInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"
#include "math/TIParametrizedFunction.h"

namespace Orvex::DataModel::Objects {

/// A read-only capture object computed by a formula whose free names are bound to other
/// capture objects: F is the formula's kind (Math::IConstant for a parameter, Math::IFunction
/// for a curve, Math::IBinaryFunction for a surface), Base the read-only capture class that
/// presents its root object (CConstantToCaptureParamAdapter, CConstCaptureCurve,
/// CConstCaptureSurface) and Wrapper the matching TIConstCaptureObjectWrapper.
///
/// Each bound object keeps its placeholders equal to its current value, and every change
/// of it that reaches a placeholder notifies the object once (nothing is compared). Edit
/// gestures of all bound objects are counted into one gesture of this object, announced
/// through its capture events; IsCaptured stays false. A parameter is evaluated afresh on
/// every read; a curve or surface keeps one root function whose results follow the
/// placeholders.
///
/// Bound objects are borrowed: they outlive the object or it is disconnected first. Used on
/// one thread; takes no lock.
template <class F, class Base, class Wrapper>
class TParametrizedCaptureObject : public Base, public virtual Wrapper
{
public:
    using TFunction = Math::TIParametrizedFunction<F>;
    using TParamSource = TIConstCaptureObject<float, IConstParamInfo>;
    using TCurveSource = TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>;
    using TSurfaceSource = TIConstCaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>;

    /// Takes ownership of the function (not null); presents its root object without owning it
    /// (the function owns it). The description starts unnamed with its defaults.
    explicit TParametrizedCaptureObject(TFunction* function) : Base(function->GetFunction(), false), function(function)
    {
    }
    TParametrizedCaptureObject(TParametrizedCaptureObject const&) = delete;
    TParametrizedCaptureObject& operator=(TParametrizedCaptureObject const&) = delete;

    /// Leaves none of its listeners on the bound objects.
    ~TParametrizedCaptureObject() override
    {
        Disconnect();
        delete function;
    }

    /// Binds the placeholders of that name and kind to the source, replacing an earlier
    /// binding of the name and kind; the source's current value is handed over at once and
    /// notifies when the formula holds the name. A source in the middle of a gesture does
    /// not raise the gesture count.
    void ConnectParam(Core::CCharString const& name, TParamSource& source) { Bind(paramBindings, name, source); }
    void ConnectCurve(Core::CCharString const& name, TCurveSource& source) { Bind(curveBindings, name, source); }
    void ConnectSurface(Core::CCharString const& name, TSurfaceSource& source) { Bind(surfaceBindings, name, source); }

    /// Drops every binding, without notifying; the placeholders keep their last values and
    /// the gesture count restarts at 0.
    void Disconnect() override
    {
        captureCount = 0;
        Clear(paramBindings);
        Clear(curveBindings);
        Clear(surfaceBindings);
    }

private:
    /// One bound name: follows its source's value and gestures for the owner.
    template <class Source>
    class THandler
    {
    public:
        THandler(TParametrizedCaptureObject& owner, Core::CCharString const& name, Source& source)
            : owner(owner), name(name), source(source), beginCommand(this, &THandler::OnBeginCapture),
              endCommand(this, &THandler::OnEndCapture), valueCommand(this, &THandler::OnValueChanged)
        {
            source.GetBeginCaptureEvent().ConnectRef(beginCommand);
            source.GetEndCaptureEvent().ConnectRef(endCommand);
            source.GetValueChangedEvent().ConnectRef(valueCommand);
        }
        THandler(THandler const&) = delete;
        THandler& operator=(THandler const&) = delete;
        ~THandler()
        {
            source.GetBeginCaptureEvent().Disconnect(&beginCommand);
            source.GetEndCaptureEvent().Disconnect(&endCommand);
            source.GetValueChangedEvent().Disconnect(&valueCommand);
        }

        void OnValueChanged()
        {
            if (SetPlaceholder(*owner.function, name.GetString(), source.GetValue()))
                owner.valueChangedEvent.Notify();
        }
        void OnBeginCapture()
        {
            if (owner.captureCount++ == 0)
                owner.beginCaptureEvent.Notify();
        }
        void OnEndCapture()
        {
            if (--owner.captureCount == 0)
                owner.endCaptureEvent.Notify();
        }

    private:
        TParametrizedCaptureObject& owner;
        Core::CCharString name;
        Source& source;
        Core::TCommand<THandler> beginCommand;
        Core::TCommand<THandler> endCommand;
        Core::TCommand<THandler> valueCommand;
    };

    template <class Source>
    using TBindings =
        std::unordered_map<Core::CCharString, THandler<Source>*, Core::CCharStringHash, Core::CCharStringEquals>;

    static bool SetPlaceholder(TFunction& function, char const* name, float value)
    {
        return function.SetConstantParam(name, value);
    }
    static bool SetPlaceholder(TFunction& function, char const* name, Math::IFunction const& curve)
    {
        return function.SetFunctionParam(name, curve);
    }
    static bool SetPlaceholder(TFunction& function, char const* name, Math::IBinaryFunction const& surface)
    {
        return function.SetBinaryFunctionParam(name, surface);
    }

    template <class Source>
    void Bind(TBindings<Source>& bindings, Core::CCharString const& name, Source& source)
    {
        auto found = bindings.find(name);
        if (found != bindings.end())
        {
            THandler<Source>* previous = found->second;
            bindings.erase(found);
            delete previous;
        }
        auto* handler = new THandler<Source>(*this, name, source);
        if (SetPlaceholder(*function, name.GetString(), source.GetValue()))
            this->valueChangedEvent.Notify();
        bindings.emplace(name, handler);
    }

    template <class Source>
    static void Clear(TBindings<Source>& bindings)
    {
        for (auto& entry : bindings)
            delete entry.second;
        bindings.clear();
    }

    TFunction* function;
    TBindings<TParamSource> paramBindings;
    TBindings<TCurveSource> curveBindings;
    TBindings<TSurfaceSource> surfaceBindings;
    int captureCount = 0;
};

/// Hands every free name of the formula (names used as values, then names of one-argument
/// functions, then of two-argument functions) to the factory's request member. False, and
/// nothing requested, for a null function.
template <class Factory, class F>
bool RequestFormulaObjects(Factory* factory, Math::TIParametrizedFunction<F>* function,
                           void (Factory::*request)(char const* name))
{
    if (function == nullptr)
        return false;
    using TIterator = Containers::IConstValueIterator<const char*>;
    TIterator* const iterators[] = {function->CreateConstantParamsIterator(), function->CreateFunctionParamsIterator(),
                                    function->CreateBinaryFunctionParamsIterator()};
    for (TIterator* names : iterators)
    {
        for (names->First(); !names->IsDone(); names->Next())
            (factory->*request)(names->GetValue());
        delete names;
    }
    return true;
}

} // namespace Orvex::DataModel::Objects
