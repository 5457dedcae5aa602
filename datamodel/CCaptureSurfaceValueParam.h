#pragma once

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IConstSurfaceInfo.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "datamodel/TValueParamSourceListeners.h"
#include "math/IBinaryFunction.h"

namespace Orvex::DataModel::Objects {

/// A read-only float parameter whose value is a surface read at two other parameters'
/// values: f(x, y). Its description follows the surface's z axis; it is captured while any
/// source is. The sources are borrowed and may be null (x and y may be one parameter).
/// Used on one thread; takes no lock.
class CCaptureSurfaceValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo>
{
public:
    using TSurface = TIConstCaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>;
    using TParam = TIConstCaptureObject<float, IConstParamInfo>;

    /// Stores the three, then SetSurface, SetXParam and SetYParam.
    CCaptureSurfaceValueParam(TSurface* surface, TParam* xParam, TParam* yParam);
    CCaptureSurfaceValueParam(CCaptureSurfaceValueParam const&) = delete;
    CCaptureSurfaceValueParam& operator=(CCaptureSurfaceValueParam const&) = delete;
    /// Detaches from the sources first.
    ~CCaptureSurfaceValueParam() override;

    // Sources. None of the setters notifies.
    /// Moves the listeners to the new surface and copies its z-axis description.
    void SetSurface(TSurface* surface);
    void SetXParam(TParam* xParam);
    void SetYParam(TParam* yParam);
    /// SetSurface, SetXParam and SetYParam with null.
    void Disconnect() override;

    IConstObjectInfo const& GetObjectInfo() const override { return info; }
    IConstParamInfo const& GetInfo() const override { return info; }
    /// The surface at (x, y), nothing clamped; the description's default when a source is
    /// missing.
    float GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override { return valueChangedEvent; }
    Core::IEventProvider& GetBeginCaptureEvent() override { return beginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return endCaptureEvent; }
    bool IsCaptured() const override { return xCaptured || yCaptured || surfaceCaptured; }

private:
    void SetParam(TParam*& param, TParam* other, TValueParamSourceListeners<CCaptureSurfaceValueParam>& listeners,
                  TParam* newParam);
    void OnSourceValueChanged();
    void OnSurfaceInfoChanged();
    void OnXBeginCapture();
    void OnXEndCapture();
    void OnYBeginCapture();
    void OnYEndCapture();
    void OnSurfaceBeginCapture();
    void OnSurfaceEndCapture();
    void BeginSource(bool& flag);
    void EndSource(bool& flag);

    Core::CEventProvider valueChangedEvent;
    Core::CEventProvider beginCaptureEvent;
    Core::CEventProvider endCaptureEvent;
    TSurface* surface = nullptr;
    TParam* xParam = nullptr;
    TParam* yParam = nullptr;
    CParamInfo info;
    bool xCaptured = false;
    bool yCaptured = false;
    bool surfaceCaptured = false;
    Core::TCommand<CCaptureSurfaceValueParam> valueListener;
    Core::TCommand<CCaptureSurfaceValueParam> descriptionListener;
    TValueParamSourceListeners<CCaptureSurfaceValueParam> xListeners;
    TValueParamSourceListeners<CCaptureSurfaceValueParam> yListeners;
    TValueParamSourceListeners<CCaptureSurfaceValueParam> surfaceListeners;
};

} // namespace Orvex::DataModel::Objects
