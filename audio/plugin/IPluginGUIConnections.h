#pragma once

#include "core/IVector.h"

namespace Orvex::Core {
class CEventProvider;
template <class T, class TEventProvider>
class TValue;
} // namespace Orvex::Core
namespace Orvex::Math {
class IFunction;
class IBinaryFunction;
} // namespace Orvex::Math
namespace Orvex::Serialization {
class ISerializable;
class CIncrementalHistoryManager;
} // namespace Orvex::Serialization
namespace Orvex::DataModel {
namespace Objects {
class IConstProductInfo;
class IConstParamInfo;
class IConstCurveInfo;
class IConstStringInfo;
class IConstSurfaceInfo;
} // namespace Objects
template <class T, class Info>
class TICaptureObject;
template <class T, class Info>
class TIConstCaptureObject;
} // namespace Orvex::DataModel
namespace Orvex::Audio::DSP {
class IProcessInfo;
}

namespace Orvex::Audio::Plugin {

class CAudioPluginModel;
class CAudioPluginDefaultSettings;
class IAudioPluginDataPath;
class IMIDIController;
class IPreset;
template <class T, class Info>
class TConstMTCaptureObjectFactories;

/// The objects of one plug-in instance that an editor may use; the editor and the skin
/// exposure reach the instance only through this record. Every pointer is borrowed from the
/// instance and stays valid until the editor is handed a null record; null while unconnected.
class IPluginGUIConnections
{
public:
    typedef Containers::IVector<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>> IInputParams;
    typedef Containers::IVector<DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>>
        IOutputParams;
    typedef TConstMTCaptureObjectFactories<const Math::IFunction&, DataModel::Objects::IConstCurveInfo> COutputCurves;
    typedef TConstMTCaptureObjectFactories<const char*, DataModel::Objects::IConstStringInfo> COutputStrings;
    typedef TConstMTCaptureObjectFactories<const Math::IBinaryFunction&, DataModel::Objects::IConstSurfaceInfo>
        COutputSurfaces;
    typedef Core::TValue<bool, Core::CEventProvider> CSwitch;
    typedef Containers::IVector<IPreset> IPresets;

    virtual const DataModel::Objects::IConstProductInfo* GetProductInfo() const = 0;
    virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
    /// The host adapter's parameter objects, index 0 "Bypass".
    virtual IInputParams* GetInputParams() const = 0;
    virtual IOutputParams* GetOutputParams() const = 0;
    virtual COutputCurves* GetOutputCurves() const = 0;
    virtual COutputStrings* GetOutputStrings() const = 0;
    virtual COutputSurfaces* GetOutputSurfaces() const = 0;
    virtual CAudioPluginModel* GetModel() const = 0;
    /// The instance state.
    virtual Serialization::ISerializable* GetState() const = 0;
    virtual Serialization::CIncrementalHistoryManager* GetHistoryManager() const = 0;
    virtual IMIDIController* GetMIDIController() const = 0;
    virtual CAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
    virtual CSwitch* GetMIDIInputDefault() const = 0;
    virtual CSwitch* GetMIDIOutputDefault() const = 0;
    virtual CSwitch* GetAutomationOutputDefault() const = 0;
    /// The factory presets; an empty list, never null, once connected.
    virtual IPresets* GetFactoryPresets() const = 0;
    virtual const IAudioPluginDataPath* GetFilePaths() const = 0;

    virtual ~IPluginGUIConnections() = default;
};

} // namespace Orvex::Audio::Plugin
