#pragma once

namespace Orvex::SkinEngine {
class ISkinModel;
class ISkinModelExposure;
} // namespace Orvex::SkinEngine

namespace Orvex::Audio::Plugin {

// Publishing the exposed objects of one skin model in another under the source model's name:
// an object "gain" of a model named "shared" appears as "shared.gain", of an unnamed model as
// "gain". With an exposure record only the requested entries are published; without one all.

/// Adds the source's very objects to the target's all-objects dictionary, not owned: the
/// source keeps them and must outlive the target's use of them. An entry is requested when
/// its curve request mask is not 0 (the id or its ".x_info" / ".y_info" form). True when every
/// add succeeded (also when nothing was added); a taken id fails its add only. [both models'
/// thread]
bool ShareModelObjects(SkinEngine::ISkinModel& target, SkinEngine::ISkinModel& source,
                       SkinEngine::ISkinModelExposure* exposure);

/// Adds a cross-thread proxy of each exposed source object to the target, owned by the
/// target, through the first kind the object offers: writable, then read-only surface, curve,
/// float parameter, string. Strings are added with mask 7; objects of no value kind are
/// skipped. True when every add succeeded. [target model's thread; the source model's thread
/// must serve its invoker meanwhile]
bool MirrorModelObjects(SkinEngine::ISkinModel& target, SkinEngine::ISkinModel& source,
                        SkinEngine::ISkinModelExposure* exposure);

/// Removes from `model` every id of the source's all-objects dictionary, as written there
/// (no prefix). [model's thread]
void UnpublishModelObjects(SkinEngine::ISkinModel& model, SkinEngine::ISkinModel& source);

} // namespace Orvex::Audio::Plugin
