/*
 * Handles the multi-link elements in both passes and reads their mux function attribute. The
 * pre-parse requests the objects listed at both link ends, so that the parse pass finds them
 * marked as wanted. Each build function creates its link, adds it to the target model, reads the
 * ends into it and then sets how the captured values are combined: a function pointer for
 * parameters, an operation object for curves, a separator for strings. The model gets the link
 * first, so an element that fails later still leaves its link there.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/CMultipleCaptureCurveLink.h"
#include "datamodel/CMultipleCaptureParamLink.h"
#include "datamodel/CMultipleCaptureStringLink.h"
#include "datamodel/MuxFunctions.h"
#include "math/FunctionsLibrary.h"
#include "math/TFunctionsOperation.h"

#include <cstring>
#include <memory>

namespace Orvex::SkinEngine {

namespace Attribute = AttributeNames;
using namespace DataModel;
using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;

// The facade's two readers of "mux_function", beside their only users.

TMuxFunction CSkinModelFactory::GetMuxFunction(IConstNamedAttributes const& attributes)
{
    // A name that Find does not resolve falls back to the mean, so the caller gets a usable
    // function and a misspelt name raises no error here.
    TMuxFunction function = MuxFunctions::Find(attributes.GetValue(Attribute::kMuxFunction));
    return function != nullptr ? function : &MuxFunctions::Mean;
}

// Returns a new object that the caller must delete, or null when the attribute is absent or is not
// one of the four operator signs. There is no default as in GetMuxFunction; the caller decides
// what null means.
Math::TNFunctionsAggregate<Math::IFunction>*
CSkinModelFactory::GetCurveOperation(IConstNamedAttributes const& attributes)
{
    char const* name = attributes.GetValue(Attribute::kMuxFunction);
    if (name == nullptr)
        return nullptr;
    if (std::strcmp(name, "+") == 0)
        return new Math::TFunctionsOperation<&Math::FunctionsLibrary::Sum>;
    if (std::strcmp(name, "-") == 0)
        return new Math::TFunctionsOperation<&Math::FunctionsLibrary::Difference>;
    if (std::strcmp(name, "/") == 0)
        return new Math::TFunctionsOperation<&Math::FunctionsLibrary::Division>;
    if (std::strcmp(name, "*") == 0)
        return new Math::TFunctionsOperation<&Math::FunctionsLibrary::Product>;
    return nullptr;
}

namespace ModelElements {

// Both ends may list several ids, hence RequestIdList. It reports success whatever the ends
// contain; problems with them can only fail the element in the parse pass.
bool PreParseMultiLinkEnds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    CCharString from;
    CCharString to;
    factory.ReadLinkEnds(attributes, from, to);
    factory.RequestIdList(from.GetString());
    factory.RequestIdList(to.GetString());
    return true;
}

bool BuildParamMultiLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    auto* link = new CMultipleCaptureParamLink;
    factory.GetTargetModel().AddLink(link, true);
    // The result is kept instead of returned at once, so the remaining attributes are applied even
    // when an end could not be read.
    const bool read = factory.ReadMultipleLink(attributes, *link);
    link->SetMuxFunction(CSkinModelFactory::GetMuxFunction(attributes));
    link->SetNormalized(Containers::AttributeEquals(attributes, Attribute::kNormalized, "true"));
    const bool reversed = factory.ApplyReverseAttribute(*link, attributes, nullptr);
    // The presence of the attribute switches the trigger on, not its value: a minimum of "0"
    // enables a trigger at 0, while no attribute leaves the link's trigger setting untouched. The
    // maximum works the same way.
    if (attributes.GetValue(Attribute::kTriggerMin) != nullptr)
    {
        link->EnableTriggerMin(true);
        link->SetTriggerMin(Containers::GetFloatAttribute(attributes, Attribute::kTriggerMin, 0.0f));
    }
    if (attributes.GetValue(Attribute::kTriggerMax) != nullptr)
    {
        link->EnableTriggerMax(true);
        link->SetTriggerMax(Containers::GetFloatAttribute(attributes, Attribute::kTriggerMax, 0.0f));
    }
    return read && reversed;
}

bool BuildCurveMultiLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    auto* link = new CMultipleCaptureCurveLink;
    factory.GetTargetModel().AddLink(link, true);
    const bool read = factory.ReadMultipleLink(attributes, *link);
    // Owns the operation until this function returns. Without a recognised sign it is empty and
    // the link keeps the operation it already has.
    std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(
        CSkinModelFactory::GetCurveOperation(attributes));
    if (operation)
        link->SetOperation(*operation);
    return read;
}

bool BuildStringMultiLink(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    auto* link = new CMultipleCaptureStringLink;
    factory.GetTargetModel().AddLink(link, true);
    const bool read = factory.ReadMultipleLink(attributes, *link);
    // Passed on as read, so the link receives null when the element has no separator attribute.
    link->SetSeparator(attributes.GetValue(Attribute::kSeparator));
    return read;
}
} // namespace ModelElements

} // namespace Orvex::SkinEngine
