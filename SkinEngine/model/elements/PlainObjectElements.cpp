/*
 * Builds the plain parameters, curves and strings of a model, but only those that something asked
 * for. The pre-parse requests an object's own id if it is persistent or exposed, and other
 * elements request the ids they refer to. In the parse pass each build function looks up the
 * request mask of its id; zero means the object is skipped and the element still succeeds.
 * Otherwise the object gets its description and its default as first value, goes into the target
 * model and has its persistence attributes recorded. The pre-parse of the whole file therefore has
 * to come before any build.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/CEventConnector.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/IScriptEngine.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/NamedAttributesFunctions.h"
#include "core/TDestroyAdapter.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CCurveInfo.h"
#include "math/CConstantFunction.h"

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

// Either attribute is enough. An object with neither is not an error; it is built only if another
// element requests its id.
bool PreParsePlainObject(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    if (Containers::AttributeEquals(attributes, Attribute::kPersistent, "true") ||
        Containers::AttributeEquals(attributes, Attribute::kExposed, "true"))
    {
        factory.RequestReferencedObject(attributes, Attribute::kId);
    }
    return true;
}

bool BuildParam(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = RequiredId(factory, attributes, "parameter");
    if (id == nullptr)
        return false;
    const int mask = factory.GetExposure().GetParamRequestMask(id);
    // Nobody refers to this id, so creating the parameter would be wasted work. This is a success,
    // unlike a missing id.
    if (mask == 0)
        return true;
    auto* param = new CCaptureParam;
    // A description that could not be read does not stop the build: the parameter is still added,
    // without its script, and the element fails at the end.
    const bool described = factory.ApplyParamInfoAttributes(param->GetParamInfo(), attributes, nullptr);
    // Has to follow the attributes, because they may change the default that becomes the first
    // value.
    param->SetValue(param->GetParamInfo().GetDefault());
    // On a refusal the function leaves at once and does not touch param again, since it was
    // already handed to the model.
    if (!factory.GetTargetModel().AddParam(id, param, mask, true))
        return false;
    factory.RecordPersistenceAttributes(id, attributes);
    char const* script = attributes.GetValue(Attribute::kOnValueChangedScript);
    // Only a parameter whose description was read listens to its script.
    if (described && factory.GetScriptEngine() != nullptr && script != nullptr)
    {
        // A script for which no command is created is skipped here without failing the element.
        if (Core::ICommand* command = factory.GetScriptEngine()->CreateScriptCommand(id, script))
        {
            // The model owns the command (added after the parameter, so destroyed before it) and
            // disconnects it from the parameter first.
            factory.GetTargetModel().AddOwnedObject(new CoreUtilities::TDestroyAdapter<Core::ICommand>(command));
            param->GetValueChangedEvent().Connect(command);
            factory.GetTargetModel().AddConnector(new CEventConnector(param->GetValueChangedEvent(), *command), true);
        }
    }
    return described;
}

bool BuildCurve(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = RequiredId(factory, attributes, "curve");
    if (id == nullptr)
        return false;
    const int mask = factory.GetExposure().GetCurveRequestMask(id);
    if (mask == 0)
        return true;
    auto* curve = new CCaptureCurve;
    CCurveInfo& info = curve->GetCurveInfo();
    bool result = factory.ApplyParamInfoAttributes(info.GetXInfoMutable(), attributes, Attribute::kXPrefix);
    // The call stands left of && so that the Y attributes are read even when the X attributes
    // failed; the same order two lines below lets the curve be added after a failure.
    result = factory.ApplyParamInfoAttributes(info.GetYInfoMutable(), attributes, Attribute::kYPrefix) && result;
    // The first value is a flat curve at the Y default: with a default of 0.5 it yields 0.5 for
    // every x.
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    result = factory.GetTargetModel().AddCurve(id, curve, mask, true) && result;
    // Runs even if the model refused the curve, whereas BuildParam returns before this step.
    factory.RecordPersistenceAttributes(id, attributes);
    return result;
}

bool BuildString(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = RequiredId(factory, attributes, "string");
    if (id == nullptr)
        return false;
    const int mask = factory.GetExposure().GetStringRequestMask(id);
    if (mask == 0)
        return true;
    auto* text = new CCaptureString;
    char const* defaultText = attributes.GetValue(Attribute::kDefault);
    // The description gets an empty text when there is no default attribute, while SetValue below
    // is given the attribute as read, which may be null.
    text->GetStringInfo().SetDefault(defaultText != nullptr ? defaultText : "");
    factory.ApplyObjectInfoAttributes(text->GetStringInfo(), attributes, nullptr);
    text->SetValue(defaultText);
    // A refused string (a duplicate id, reported by the dictionary) does not fail the
    // element.
    factory.GetTargetModel().AddString(id, static_cast<TStringObject*>(text), mask, true);
    factory.RecordPersistenceAttributes(id, attributes);
    return true;
}

} // namespace Orvex::SkinEngine::ModelElements
