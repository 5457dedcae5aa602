/*
 * Publishes extra dynamic objects beside a parameter, curve or surface, under its id plus a
 * suffix. Descriptions are offered directly and stay borrowed, while each limit gets a wrapper
 * that reads, and for a CCaptureParam also writes, one value of the description. The dictionary
 * receives the dynamic object and the model the wrapper behind it, so the description must outlive
 * both.
 */
#include "SkinEngine/DerivedObjects.h"

#include "SkinEngine/ISkinDynamicObjectsDictionary.h"
#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/SkinObjectInterfaces.h"
#include "core/CCharString.h"
#include "core/TDestroyAdapter.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/DataModelValueWrappers.h"

#include <limits>

namespace Orvex::SkinEngine {

using Core::CCharString;
using DataModel::CConstParamInfoValueWrapper;
using DataModel::CParamInfoValueWrapper;
using namespace DataModel::Objects;

namespace {

CCharString DerivedId(char const* id, char const* suffix)
{
    CCharString derived(id);
    derived.Append(suffix);
    return derived;
}

bool PublishInfo(char const* id, char const* suffix, IConstParamInfo const& info,
                 ISkinDynamicObjectsDictionary& allObjects)
{
    // Passing true to Add hands the object to the dictionary, so nothing is deleted here when it
    // fails. The const_cast only fits the pointer type; the object is offered as IConstParamInfo.
    auto* dynamicObject = new Runtime::CDynamicObject;
    OfferInterface<IConstParamInfo>(*dynamicObject, const_cast<IConstParamInfo*>(&info));
    return allObjects.Add(DerivedId(id, suffix).GetString(), dynamicObject, true);
}

// The values index the getter and setter tables below, which must keep this order.
enum ELimit
{
    eDefault,
    eMin,
    eMax
};

struct CLimit
{
    int bit;
    char const* suffix;
    char const* nameSuffix;
    ELimit limit;
};

CLimit const kLimits[] = {
    {ISkinModelExposure::kDefault, ".default", " Default", eDefault},
    {ISkinModelExposure::kMin, ".min", " Min", eMin},
    {ISkinModelExposure::kMax, ".max", " Max", eMax},
};

/// Registers a limit wrapper under id + suffix; the model takes it, or it dies at once.
template <class Wrapper, class Register>
bool RegisterLimit(char const* id, CLimit const& limit, Wrapper* wrapper, ISkinDynamicObjectsDictionary& allObjects,
                   ISkinModel& model, Register newDynamicObject)
{
    // The dictionary comes first: only a wrapper whose id was accepted is handed to the model.
    // After a failure the wrapper still belongs to this function and is deleted.
    if (!allObjects.Add(DerivedId(id, limit.suffix).GetString(), newDynamicObject(wrapper), true))
    {
        delete wrapper;
        return false;
    }
    model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<Wrapper>(wrapper));
    return true;
}

// Builds on the original name, so "Gain" becomes "Gain Min"; the suffix brings its own space.
void NameLimit(CParamInfo& copy, IConstParamInfo const& info, CLimit const& limit)
{
    CCharString name(info.GetName());
    name.Append(limit.nameSuffix);
    copy.SetName(name.GetString());
}

} // namespace

bool PublishParamInfo(char const* id, IConstParamInfo const& info, ISkinDynamicObjectsDictionary& allObjects)
{
    return PublishInfo(id, ".info", info, allObjects);
}

bool PublishCurveAxisInfos(char const* id, IConstCurveInfo const& info, ISkinDynamicObjectsDictionary& allObjects)
{
    // The && stops at the first failure, but an axis already added stays in the dictionary.
    return PublishInfo(id, ".x_info", info.GetXInfo(), allObjects) &&
           PublishInfo(id, ".y_info", info.GetYInfo(), allObjects);
}

bool PublishSurfaceAxisInfos(char const* id, IConstSurfaceInfo const& info, ISkinDynamicObjectsDictionary& allObjects)
{
    return PublishInfo(id, ".x_info", info.GetXInfo(), allObjects) &&
           PublishInfo(id, ".y_info", info.GetYInfo(), allObjects) &&
           PublishInfo(id, ".z_info", info.GetZInfo(), allObjects);
}

bool PublishConstParamLimits(char const* id, IConstParamInfo const& info, int mask,
                             ISkinDynamicObjectsDictionary& allObjects, ISkinModel& model)
{
    static CConstParamInfoValueWrapper::TGetter const getters[] = {&IConstParamInfo::GetDefault,
                                                                   &IConstParamInfo::GetMin, &IConstParamInfo::GetMax};
    bool result = true;
    for (CLimit const& limit : kLimits)
    {
        if ((mask & limit.bit) == 0)
            continue;
        // The wrapper gets the description's changed event along with the getter. The const_cast
        // serves its constructor; only a getter is supplied, with no setter.
        auto* wrapper = new CConstParamInfoValueWrapper(const_cast<IConstParamInfo*>(&info), getters[limit.limit],
                                                        &info.GetChangedEvent(), nullptr, nullptr);
        CParamInfo& copy = wrapper->GetMutableInfo();
        // Copying must come before the name and range are set, since it would overwrite them.
        copy.CopyFrom(info);
        NameLimit(copy, info, limit);
        // For a range of 0 to 10 with default 5, the min copy becomes 0 to 0 with default 0 and
        // the max copy 10 to 10 with default 10. The default copy keeps 0 to 10 and 5.
        if (limit.limit == eMin)
        {
            copy.SetMax(info.GetMin());
            copy.SetDefault(info.GetMin());
        }
        else if (limit.limit == eMax)
        {
            copy.SetMin(info.GetMax());
            copy.SetDefault(info.GetMax());
        }
        // RegisterLimit stands left of the &&, so it runs even after an earlier failure: one taken
        // id does not keep the other limits from being registered, but the result stays false.
        result =
            RegisterLimit(id, limit, wrapper, allObjects, model,
                          [](CConstParamInfoValueWrapper* w) { return NewConstValueObject<TConstParamObject>(w); }) &&
            result;
    }
    return result;
}

// Differs from the read-only variant in pairing each getter with a setter on the parameter's own
// description, so a written value lands there and not in the copy.
bool PublishParamLimits(char const* id, CCaptureParam& param, int mask, ISkinDynamicObjectsDictionary& allObjects,
                        ISkinModel& model)
{
    static CParamInfoValueWrapper::TGetter const getters[] = {&IParamInfo::GetDefault, &IParamInfo::GetMin,
                                                              &IParamInfo::GetMax};
    static CParamInfoValueWrapper::TSetter const setters[] = {&IParamInfo::SetDefault, &IParamInfo::SetMin,
                                                              &IParamInfo::SetMax};
    CParamInfo& info = param.GetParamInfo();
    bool result = true;
    for (CLimit const& limit : kLimits)
    {
        if ((mask & limit.bit) == 0)
            continue;
        auto* wrapper =
            new CParamInfoValueWrapper(static_cast<IParamInfo*>(&info), getters[limit.limit], setters[limit.limit],
                                       nullptr, nullptr, &info.GetChangedEvent(), nullptr, nullptr);
        CParamInfo& copy = wrapper->GetMutableInfo();
        copy.CopyFrom(info);
        NameLimit(copy, info, limit);
        // Any new limit can be entered.
        copy.SetMin(std::numeric_limits<float>::lowest());
        // The minimum is lowest() because min() of a float is the smallest positive normal value
        // and would shut out zero and negative limits.
        copy.SetMax(std::numeric_limits<float>::max());
        // Only the default is pinned to the current limit: for a range of 0 to 10, id.min has
        // default 0 but still accepts -5. The default's own copy keeps the copied default.
        if (limit.limit == eMin)
            copy.SetDefault(info.GetMin());
        else if (limit.limit == eMax)
            copy.SetDefault(info.GetMax());
        // As above, registration comes before the && so that each requested limit is tried.
        result = RegisterLimit(
                     id, limit, wrapper, allObjects, model,
                     [](CParamInfoValueWrapper* w) { return NewValueObject<TConstParamObject, TParamObject>(w); }) &&
                 result;
    }
    return result;
}

} // namespace Orvex::SkinEngine
