#pragma once

// The derived objects that a skin model creates next to an object when its request mask asks
// for them, each under the object's id with a suffix, added to the all-objects dictionary
// (which owns the dynamic object; a failed Add is reported there as a duplicate id).

namespace Orvex::DataModel::Objects {
class CCaptureParam;
class IConstCurveInfo;
class IConstParamInfo;
class IConstSurfaceInfo;
} // namespace Orvex::DataModel::Objects

namespace Orvex::SkinEngine {

class ISkinDynamicObjectsDictionary;
class ISkinModel;

/// id.info: the parameter's own description (borrowed) as IConstParamInfo.
bool PublishParamInfo(char const* id, DataModel::Objects::IConstParamInfo const& info,
                      ISkinDynamicObjectsDictionary& allObjects);
/// id.x_info, then (only when that succeeded) id.y_info.
bool PublishCurveAxisInfos(char const* id, DataModel::Objects::IConstCurveInfo const& info,
                           ISkinDynamicObjectsDictionary& allObjects);
/// id.x_info, id.y_info, id.z_info, each only when the previous one succeeded.
bool PublishSurfaceAxisInfos(char const* id, DataModel::Objects::IConstSurfaceInfo const& info,
                             ISkinDynamicObjectsDictionary& allObjects);
/// Read-only id.default, id.min and id.max (for the kDefault, kMin and kMax bits of mask):
/// parameters that follow the description's default, minimum or maximum, with a copy of the
/// description named "<name> Default", " Min" or " Max" (the min and max copies pinned to
/// that limit). The model owns each one that was registered. True when every requested one
/// was registered (and when none was requested).
bool PublishConstParamLimits(char const* id, DataModel::Objects::IConstParamInfo const& info, int mask,
                             ISkinDynamicObjectsDictionary& allObjects, ISkinModel& model);
/// The writable limits of a CCaptureParam: writing id.min sets the parameter's own minimum.
/// Their descriptions range over every finite float.
bool PublishParamLimits(char const* id, DataModel::Objects::CCaptureParam& param, int mask,
                        ISkinDynamicObjectsDictionary& allObjects, ISkinModel& model);

} // namespace Orvex::SkinEngine
