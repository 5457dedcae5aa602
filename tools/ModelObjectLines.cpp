/*
 * Writes a skin model out as text that can be compared between runs. ModelObjectLines gathers the
 * ids, drops the derived ones and asks ObjectLine for each remaining line, then adds the subset
 * marks. ObjectLine finds the kind by trying one typed lookup after another and leaves the value
 * to the helper for that kind. Numbers all pass through Number, so they share one format.
 */
#include "tools/ModelObjectLines.h"

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/IConstCollection.h"
#include "SkinEngine/LookupObject.h"
#include "core/IConstValueIterator.h"
#include "datamodel/IConstAction.h"
#include "datamodel/IParamValueToText.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

namespace Orvex::SkinEngine {

namespace {

// %g keeps six significant digits, which hides the float's rounding error: 0.1f widens to about
// 0.100000001 but prints as 0.1.
std::string Number(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Quoted(char const* text) { return std::string("\"") + (text != nullptr ? text : "") + "\""; }

std::string ParamLine(TConstParamObject& param)
{
    auto const& info = param.GetInfo();
    std::string line = Number(param.GetValue());
    if (info.GetValueToText() != nullptr)
    {
        // The converter hands back an array that this function has to free. If text stays null,
        // Quoted gives an empty pair of quotes and delete[] does nothing.
        char* text = nullptr;
        info.GetValueToText()->ValueToText(param.GetValue(), &text);
        line += " " + Quoted(text);
        delete[] text;
    }
    return line + " [" + Number(info.GetMin()) + ", " + Number(info.GetMax()) + "] default " +
           Number(info.GetDefault());
}

// The ends of an axis; 0 and 1 when its range is empty.
void Range(DataModel::Objects::IConstParamInfo const& axis, float& low, float& high)
{
    low = axis.GetMin();
    high = axis.GetMax();
    // An empty range would put all sample points of a curve or surface at the same place.
    if (low == high)
    {
        low = 0.0f;
        high = 1.0f;
    }
}

// The curve at the start, middle and end of its x range.
std::string CurveLine(TConstCurveObject& curve)
{
    float low, high;
    Range(curve.GetInfo().GetXInfo(), low, high);
    std::string line;
    // For a range of 0 to 10 the curve is sampled at 0, 5 and 10.
    const float points[] = {low, (low + high) / 2, high};
    for (float point : points)
        line += (line.empty() ? "" : ", ") + Number(point) + " -> " + Number(curve.GetValue().Evaluate(point));
    return line;
}

std::string SurfaceLine(TConstSurfaceObject& surface)
{
    // Two opposite corners are sampled, both low ends and both high ends, so a change elsewhere on
    // the surface does not show.
    float x0, x1, y0, y1;
    Range(surface.GetInfo().GetXInfo(), x0, x1);
    Range(surface.GetInfo().GetYInfo(), y0, y1);
    return "(" + Number(x0) + ", " + Number(y0) + ") -> " + Number(surface.GetValue().Evaluate(x0, y0)) + ", (" +
           Number(x1) + ", " + Number(y1) + ") -> " + Number(surface.GetValue().Evaluate(x1, y1));
}

// The order of the lookups decides the label. The writable type of a parameter or curve is tried
// before its read-only one, which would otherwise have to be told apart afterwards. An id that
// fits none of the kinds still gets a line, as a plain object.
std::string ObjectLine(ISkinDynamicObjectsDictionary const& objects, char const* id)
{
    if (auto* param = LookupObject<TParamObject>(objects, id, false))
        return std::string("param ") + id + " = " + ParamLine(*param);
    if (auto* param = LookupObject<TConstParamObject>(objects, id, false))
        return std::string("read-only param ") + id + " = " + ParamLine(*param);
    if (auto* curve = LookupObject<TCurveObject>(objects, id, false))
        return std::string("curve ") + id + ": " + CurveLine(*curve);
    if (auto* curve = LookupObject<TConstCurveObject>(objects, id, false))
        return std::string("read-only curve ") + id + ": " + CurveLine(*curve);
    if (auto* surface = LookupObject<TConstSurfaceObject>(objects, id, false))
    {
        // The value is read through the read-only type in both cases; the second lookup only picks
        // the label.
        const bool writable = LookupObject<TSurfaceObject>(objects, id, false) != nullptr;
        return std::string(writable ? "surface " : "read-only surface ") + id + ": " + SurfaceLine(*surface);
    }
    if (auto* text = LookupObject<TConstStringObject>(objects, id, false))
    {
        const bool writable = LookupObject<TStringObject>(objects, id, false) != nullptr;
        return std::string(writable ? "string " : "read-only string ") + id + " = " + Quoted(text->GetValue());
    }
    if (LookupObject<DataModel::Objects::IConstAction>(objects, id, false) != nullptr)
        return std::string("action ") + id;
    if (auto* collection = LookupObject<DataModel::IConstCollection>(objects, id, false))
        return std::string("collection ") + id + " count " + std::to_string(collection->GetCount());
    return std::string("object ") + id;
}

bool IsDerivedId(const std::string& id)
{
    static char const* const suffixes[] = {".info", ".default", ".min", ".max", ".x_info", ".y_info", ".z_info"};
    for (char const* suffix : suffixes)
    {
        // An id must be longer than the suffix: "gain.min" is derived, while an object called just
        // ".min" is still listed.
        const std::size_t length = std::strlen(suffix);
        if (id.size() > length && id.compare(id.size() - length, length, suffix) == 0)
            return true;
    }
    return false;
}

} // namespace

std::string ModelObjectLines(CSkinModel const& model)
{
    ISkinDynamicObjectsDictionary const& objects = model.GetConstAllObjects();
    // The set copies the ids, sorts them by character code and merges duplicates, so the output
    // does not follow the dictionary's own order.
    std::set<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> iterator(objects.CreateIdIterator());
    for (iterator->First(); !iterator->IsDone(); iterator->Next())
        ids.insert(iterator->GetValue());
    std::string lines;
    for (const std::string& id : ids)
    {
        if (IsDerivedId(id))
            continue;
        std::string line = ObjectLine(objects, id.c_str());
        // Both marks can stand on one line, always in this order, as in "action reset (persistent)
        // (exposed)".
        if (model.GetConstPersistentObjects().Find(id.c_str()) != nullptr)
            line += " (persistent)";
        if (model.GetConstExposedObjects().Find(id.c_str()) != nullptr)
            line += " (exposed)";
        lines += line + "\n";
    }
    return lines;
}

} // namespace Orvex::SkinEngine
