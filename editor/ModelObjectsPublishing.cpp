/*
 * Puts the objects that one skin model exposes into another under prefixed ids, and takes a
 * source's ids out of a model again. Sharing and mirroring both walk the source's exposed objects,
 * build the published id and ask the exposure record about that id before adding anything. Sharing
 * adds the same object; mirroring wraps it in a proxy holding the thread invokers of both models.
 * A failed add makes the result false but does not stop the walk.
 */
#include "editor/ModelObjectsPublishing.h"

#include "SkinEngine/ISkinModel.h"
#include "core/CCharString.h"
#include "datamodel/CaptureMTProxies.h"

#include <memory>
#include <vector>

namespace Orvex::Audio::Plugin {

namespace {

using namespace SkinEngine;

// A null and an empty model name are treated alike: no prefix and no dot. A null id becomes an
// empty string, so a model named "shared" would then give "shared.".
Core::CCharString PublishedId(ISkinModel& source, char const* id)
{
    char const* name = source.GetName();
    Core::CCharString published;
    if (name != nullptr && name[0] != '\0')
    {
        published.Append(name);
        published.Append(".");
    }
    published.Append(id != nullptr ? id : "");
    return published;
}

template <class I>
I* Offered(Runtime::IDynamicObject& object)
{
    return static_cast<I*>(object.GetInterfaceMutable(I::InterfaceID));
}

/// Walks the exposed objects of `source` with their ids.
template <class F>
void ForEachExposed(ISkinModel& source, F visit)
{
    // Objects and ids come from two separate iterators, paired purely by position. They must be
    // advanced together, and the dictionary must not change during the walk, or an object would be
    // visited under another's id.
    ISkinDynamicObjectsDictionary& exposed = source.GetExposedObjects();
    std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> objects(exposed.CreateIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(exposed.CreateIdIterator());
    objects->First();
    ids->First();
    // Ends with whichever iterator finishes first, so neither is read past its end.
    while (!objects->IsDone() && !ids->IsDone())
    {
        visit(ids->GetValue(), objects->GetCurrentMutable());
        objects->Next();
        ids->Next();
    }
}

/// The request mask of one kind: 7 without an exposure record.
int Mask(ISkinModelExposure* exposure, int (ISkinModelExposure::*ask)(char const*) const, char const* id)
{
    // `ask` selects which kind's mask is requested, so one helper serves surfaces, curves,
    // parameters and strings.
    return exposure != nullptr ? (exposure->*ask)(id) : 7;
}

} // namespace

bool ShareModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure* exposure)
{
    bool result = true;
    ForEachExposed(source, [&](char const* id, Runtime::IDynamicObject& object) {
        Core::CCharString published = PublishedId(source, id);
        // The record is asked for the published id, not the source's own, because the target knows
        // the object as "shared.gain". The return leaves the lambda only, so the walk goes on with
        // the next object.
        if (exposure != nullptr && exposure->GetCurveRequestMask(published.GetString()) == 0)
            return;
        // Add stands left of && so that it runs even after an earlier failure. If the second of
        // three ids is taken, the third is still added and the result stays false.
        result = target.GetAllObjects().Add(published.GetString(), &object, false) && result;
    });
    return result;
}

bool MirrorModelObjects(ISkinModel& target, ISkinModel& source, ISkinModelExposure* exposure)
{
    using namespace DataModel;
    System::IThreadInvoker* targetInvoker = target.GetThreadInvoker();
    System::IThreadInvoker* sourceInvoker = source.GetThreadInvoker();
    bool result = true;
    ForEachExposed(source, [&](char const* id, Runtime::IDynamicObject& object) {
        Core::CCharString published = PublishedId(source, id);
        // Points into `published`, which lives until this visit ends, so it stays valid for the
        // mask queries and the add.
        char const* pid = published.GetString();
        int mask = 0;
        bool added = true;
        // The first kind that matches decides, even when its mask is 0: an object offering both a
        // surface and a parameter is skipped if the surface mask is 0, whatever its parameter
        // mask. The writable form is tested before the read-only one, so an object offering both
        // stays writable in the target.
        if (auto* surface = Offered<TSurfaceObject>(object))
        {
            // The mask is tested before the proxy is allocated, so an entry nobody requested costs
            // no allocation and needs no cleanup.
            if ((mask = Mask(exposure, &ISkinModelExposure::GetSurfaceRequestMask, pid)) == 0)
                return;
            added =
                target.AddSurface(pid, new CCaptureSurfaceMTProxy(surface, targetInvoker, sourceInvoker), mask, true);
        }
        else if (auto* constSurface = Offered<TConstSurfaceObject>(object))
        {
            if ((mask = Mask(exposure, &ISkinModelExposure::GetSurfaceRequestMask, pid)) == 0)
                return;
            added = target.AddConstSurface(
                pid, new CConstCaptureSurfaceMTProxy(constSurface, targetInvoker, sourceInvoker), mask, true);
        }
        else if (auto* curve = Offered<TCurveObject>(object))
        {
            if ((mask = Mask(exposure, &ISkinModelExposure::GetCurveRequestMask, pid)) == 0)
                return;
            added = target.AddCurve(pid, new CCaptureCurveMTProxy(curve, targetInvoker, sourceInvoker), mask, true);
        }
        else if (auto* constCurve = Offered<TConstCurveObject>(object))
        {
            if ((mask = Mask(exposure, &ISkinModelExposure::GetCurveRequestMask, pid)) == 0)
                return;
            added = target.AddConstCurve(pid, new CConstCaptureCurveMTProxy(constCurve, targetInvoker, sourceInvoker),
                                         mask, true);
        }
        else if (auto* param = Offered<TParamObject>(object))
        {
            if ((mask = Mask(exposure, &ISkinModelExposure::GetParamRequestMask, pid)) == 0)
                return;
            added = target.AddParam(pid, new CCaptureParamMTProxy(param, targetInvoker, sourceInvoker), mask, true);
        }
        else if (auto* constParam = Offered<TConstParamObject>(object))
        {
            if ((mask = Mask(exposure, &ISkinModelExposure::GetParamRequestMask, pid)) == 0)
                return;
            added = target.AddConstParam(pid, new CConstCaptureParamMTProxy(constParam, targetInvoker, sourceInvoker),
                                         mask, true);
        }
        else if (auto* text = Offered<TStringObject>(object))
        {
            // For strings the mask only decides whether to publish: a mask of 2 still leads to an
            // add with 7.
            if (Mask(exposure, &ISkinModelExposure::GetStringRequestMask, pid) == 0)
                return;
            added = target.AddString(pid, new CCaptureStringMTProxy(text, targetInvoker, sourceInvoker), 7, true);
        }
        else if (auto* constText = Offered<TConstStringObject>(object))
        {
            if (Mask(exposure, &ISkinModelExposure::GetStringRequestMask, pid) == 0)
                return;
            added = target.AddConstString(pid, new CConstCaptureStringMTProxy(constText, targetInvoker, sourceInvoker),
                                          7, true);
        }
        else
        {
            // Leaves the result as it was, so an object of no known kind does not count as a
            // failure.
            return;
        }
        result = added && result;
    });
    return result;
}

void UnpublishModelObjects(ISkinModel& model, ISkinModel& source)
{
    std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(source.GetAllObjects().CreateIdIterator());
    // Removing from the same dictionary would invalidate the walk: take the ids first.
    std::vector<Core::CCharString> names;
    for (ids->First(); !ids->IsDone(); ids->Next())
        names.emplace_back(ids->GetValue());
    // The iterator is released before the first removal, since `model` and `source` may be the
    // same object. The names are copies and do not depend on the entries being removed.
    ids.reset();
    for (Core::CCharString const& name : names)
        model.RemoveObject(name.GetString());
}

} // namespace Orvex::Audio::Plugin
