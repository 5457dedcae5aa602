#pragma once

#include <utility>

#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "SkinEngine/SkinModelObjectTypes.h"
#include "SkinEngine/TConnectByRefCommand.h"
#include "core/TArgCommand.h"
#include "core/TArgCommandWrapper.h"
#include "core/TIConnect.h"
#include "datamodel/IConstAction.h"
#include "datamodel/IConstParamInfo.h"
#include "widgets/controls/CParamViewerConfig.h"

namespace Orvex::DataModel::Exposure {

/// The commands of one binding target: the binding by id, run once in the link phase, and
/// the rebinding to the model's fallback object, run once when the skin is unloaded. Object
/// is what the dictionary is asked for (its kind word names it in the messages); Argument is
/// what the member takes (Object, or Object const for a description).
template <class Target, class Object, class Argument = Object>
struct TBindingCommands
{
    using TMember = void (Target::*)(Argument&);
    using TConnect = SkinEngine::TConnectByRefCommand<Target, Object, Argument>;
    using TRebind = Core::TArgCommand<Target, Argument&>;
    using TRebindWrapper = Core::TArgCommandWrapper<TRebind>;

    /// Both commands for target, bound to id; the caller owns them (the model factory's list
    /// of deferred commands and the skin data's unload list). The fallback is borrowed and
    /// must outlive the rebinding command.
    static std::pair<TConnect*, TRebindWrapper*> Make(SkinEngine::ISkinDynamicObjectsDictionary const& dictionary,
                                                      Target& target, TMember member, Argument& fallback,
                                                      char const* id)
    {
        return {new TConnect(dictionary, &target, member, id), new TRebindWrapper(TRebind(&target, member), fallback)};
    }
};

/// The eight binding targets of the UI elements.
template <class Object>
using TConnectBinding = TBindingCommands<Core::TIConnect<Object>, Object>;
using TActionBinding = TConnectBinding<Objects::IConstAction>;
using TParamBinding = TConnectBinding<SkinEngine::TParamObject>;
using TConstParamBinding = TConnectBinding<SkinEngine::TConstParamObject>;
using TStringBinding = TConnectBinding<SkinEngine::TStringObject>;
using TConstStringBinding = TConnectBinding<SkinEngine::TConstStringObject>;
using TConstCurveBinding = TConnectBinding<SkinEngine::TConstCurveObject>;
using TConstSurfaceBinding = TConnectBinding<SkinEngine::TConstSurfaceObject>;
/// A viewer configuration's prefix + "param_info_id"; its fallback is the description of the
/// model's fallback parameter.
using TParamInfoBinding =
    TBindingCommands<Controls::CParamViewerConfig, Objects::IConstParamInfo, Objects::IConstParamInfo const>;

} // namespace Orvex::DataModel::Exposure
