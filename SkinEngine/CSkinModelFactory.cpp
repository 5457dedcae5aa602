#include "SkinEngine/CSkinModelFactory.h"

#include "SkinEngine/CEventConnector.h"
#include "SkinEngine/CForEachSkinCollection.h"
#include "SkinEngine/CLinkEndsGuard.h"
#include "SkinEngine/CSkinCollection.h"
#include "SkinEngine/CSkinModelCollectionItemFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/IParsedTemplate.h"
#include "SkinEngine/IParsedTemplateInstance.h"
#include "SkinEngine/IScriptEngine.h"
#include "SkinEngine/KindAttributeReaders.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/IRefreshTime.h"
#include "core/NamedAttributesFunctions.h"
#include "core/TDestroyAdapter.h"
#include "core/IConstValueIterator.h"
#include "core/IDynamicObject.h"
#include "core/TArgReturnCommand.h"
#include "core/TReturnCommand.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "SkinEngine/TConnectByRefCommand.h"
#include "SkinEngine/TConnectByRefWithIdCommand.h"
#include "datamodel/CCaptureCurveLink.h"
#include "datamodel/CCaptureCurveValueParam.h"
#include "datamodel/CCaptureParamAnimation.h"
#include "datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "datamodel/CCaptureSurfaceValueParam.h"
#include "datamodel/CCurveFromParamOverTime.h"
#include "datamodel/CSurfaceInfo.h"
#include "datamodel/ParametrizedCaptureObjects.h"
#include "datamodel/CCaptureParamConnection.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CCaptureParamTimeLink.h"
#include "datamodel/CCaptureParamToStringLink.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CAction.h"
#include "datamodel/CConstCaptureString.h"
#include "datamodel/CCaptureStringLink.h"
#include "datamodel/EParamValueCurve.h"
#include "datamodel/CCurveInfo.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CMultipleCaptureCurveLink.h"
#include "datamodel/CMultipleCaptureParamLink.h"
#include "datamodel/CMultipleCaptureStringLink.h"
#include "math/CConstantFunction.h"
#include "math/FormulaBuilders.h"
#include "math/FunctionsLibrary.h"
#include "math/TFunctionsOperation.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamTextEnumValueBuilderString.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/DataModelValueWrappers.h"
#include "datamodel/IObjectInfo.h"
#include "datamodel/IParamInfo.h"
#include "datamodel/IReverse.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Orvex::SkinEngine {

using namespace DataModel;
using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;
using Core::CCharString;
using ModelElements::AttributeOr;
using ModelElements::BooleanSettingInfo;
using ModelElements::ForEachName;
using ModelElements::IsEmpty;
using ModelElements::IsQuotedLiteral;

namespace {

// The formula builders of the three formula elements. The pre-parse pass builds with the same
// variable names as the parse pass, so that an object named like the default variable is
// requested when the formula uses another variable.
Math::TIParametrizedFunction<Math::IConstant>* BuildFormulaParam(IConstNamedAttributes const& attributes)
{
    return CreateParametrizedConstantFromFormula(attributes.GetValue("formula"));
}

Math::TIParametrizedFunction<Math::IFunction>* BuildFormulaCurve(IConstNamedAttributes const& attributes)
{
    char const* formula = attributes.GetValue("formula");
    if (formula == nullptr)
        return nullptr;
    return CreateParametrizedFunctionFromFormula(formula, AttributeOr(attributes, "variable", "x"));
}

Math::TIParametrizedFunction<Math::IBinaryFunction>* BuildFormulaSurface(IConstNamedAttributes const& attributes)
{
    char const* formula = attributes.GetValue("formula");
    if (formula == nullptr)
        return nullptr;
    return CreateParametrizedBinaryFunctionFromFormula(formula, AttributeOr(attributes, "x_variable", "x"),
                                                       AttributeOr(attributes, "y_variable", "y"));
}

// The count command of a COLLECTION: the start count, given in the link phase.
class CSetCountCommand : public Core::ICommand
{
public:
    CSetCountCommand(CSkinCollection& collection, int count) : collection(collection), count(count) {}
    void Execute() override { collection.SetCount(count); }

private:
    CSkinCollection& collection;
    int count;
};

// The add operations of the formula objects, which are wrappers (disconnected at teardown).
bool AddConstObject(ISkinModel& model, char const* id, CParametrizedCaptureParam* object, int mask)
{
    return model.AddConstParam(id, static_cast<ISkinModel::TConstParamWrapper*>(object), mask, true);
}
bool AddConstObject(ISkinModel& model, char const* id, CParametrizedCaptureCurve* object, int mask)
{
    return model.AddConstCurve(id, static_cast<ISkinModel::TConstCurveWrapper*>(object), mask, true);
}
bool AddConstObject(ISkinModel& model, char const* id, CParametrizedCaptureSurface* object, int mask)
{
    return model.AddConstSurface(id, static_cast<ISkinModel::TConstSurfaceWrapper*>(object), mask, true);
}

} // namespace

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog& log, CSkinParser& parser, ISkinModel& targetModel,
                                     ISkinModel* outerModel, IScriptEngine* scriptEngine)
    : log(log), parser(parser), targetModel(targetModel), outerModel(outerModel), scriptEngine(scriptEngine),
      lookupDictionary(nullptr), exposure(nullptr), preParsed(false), pendingForEach(nullptr),
      pendingCollection(nullptr)
{
    SelectLookup();
    RegisterParseHandlers();
}

CSkinModelFactory::~CSkinModelFactory() { Clean(); }

// Passes.

bool CSkinModelFactory::PreParse(char const* path)
{
    parser.ResetHandlers();
    parser.SetRootElementName("MODEL");
    LogMessage(Core::IMessageLog::kInformation, "Pre-Parsing the model...");
    RegisterPreParseHandlers();
    ExportVariablesToParser();
    preParsed = parser.Parse(path);
    return preParsed;
}

bool CSkinModelFactory::Parse(char const* path, bool prePass)
{
    if (preParsed || !prePass)
    {
        exposure->AddRequestedName("*");
    }
    else if (!PreParse(path))
    {
        LogMessage(Core::IMessageLog::kError, "Fatal error: model parsing failed");
        return false;
    }
    LogMessage(Core::IMessageLog::kInformation, "Parsing the model...");
    parser.ResetHandlers();
    parser.SetRootElementName("MODEL");
    RegisterParseHandlers();
    ExportVariablesToParser();
    if (parser.Parse(path))
        return true;
    LogMessage(Core::IMessageLog::kError, "Fatal error: model parsing failed");
    return false;
}

void CSkinModelFactory::AddStartHandler(char const* name, TStartMember member)
{
    parser.AddElementStartHandler(
        name, new Core::TArgReturnCommand<CSkinModelFactory, bool, IConstNamedAttributes const&>(this, member));
}

void CSkinModelFactory::AddEndHandler(char const* name, bool (CSkinModelFactory::*member)())
{
    parser.AddElementEndHandler(name, new Core::TReturnCommand<CSkinModelFactory, bool>(this, member));
}

void CSkinModelFactory::RegisterPreParseHandlers()
{
    AddStartHandler("PARAM_LINK", &CSkinModelFactory::PreParseLinkEnds);
    AddStartHandler("PARAM_TO_STRING_LINK", &CSkinModelFactory::PreParseLinkEnds);
    AddStartHandler("PARAM_MULTI_LINK", &CSkinModelFactory::PreParseMultiLinkEnds);
    AddStartHandler("PARAM_CONNECTION", &CSkinModelFactory::PreParseConnectionEnds);
    AddStartHandler("CURVE_LINK", &CSkinModelFactory::PreParseLinkEnds);
    AddStartHandler("CURVE_MULTI_LINK", &CSkinModelFactory::PreParseMultiLinkEnds);
    AddStartHandler("STRING_LINK", &CSkinModelFactory::PreParseLinkEnds);
    AddStartHandler("STRING_MULTI_LINK", &CSkinModelFactory::PreParseMultiLinkEnds);
    AddStartHandler("PARAM_ANIMATED_LINK", &CSkinModelFactory::PreParseLinkEnds);
    AddStartHandler("PARAM", &CSkinModelFactory::PreParsePlainObject);
    AddStartHandler("CURVE", &CSkinModelFactory::PreParsePlainObject);
    AddStartHandler("STRING", &CSkinModelFactory::PreParsePlainObject);
    AddStartHandler("FUNCTION_INVOKE_ACTION", &CSkinModelFactory::PreParseFunctionInvokeAction);
    AddStartHandler("PARAM_ANIMATOR", &CSkinModelFactory::PreParseParamSource);
    AddStartHandler("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::PreParseParamSource);
    AddStartHandler("CURVE_VALUE_PARAM", &CSkinModelFactory::PreParseCurveValueParam);
    AddStartHandler("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::PreParseCurveSource);
    AddStartHandler("SURFACE_VALUE_PARAM", &CSkinModelFactory::PreParseSurfaceValueParam);
    AddStartHandler("FORMULA_PARAM", &CSkinModelFactory::PreParseFormulaParam);
    AddStartHandler("FORMULA_CURVE", &CSkinModelFactory::PreParseFormulaCurve);
    AddStartHandler("FORMULA_SURFACE", &CSkinModelFactory::PreParseFormulaSurface);
    AddStartHandler("PERSISTENT_PARAMS", &CSkinModelFactory::PreParseIdLists);
    AddStartHandler("PERSISTENT_OBJECTS", &CSkinModelFactory::PreParseIdLists);
    AddStartHandler("EXPOSED_OBJECTS", &CSkinModelFactory::PreParseIdLists);
    AddStartHandler("COLLECTION", &CSkinModelFactory::PreParseCollectionStart);
    AddStartHandler("FOREACH", &CSkinModelFactory::PreParseCollectionStart);
    AddEndHandler("COLLECTION", &CSkinModelFactory::PreParseCollectionEnd);
    AddEndHandler("FOREACH", &CSkinModelFactory::PreParseForEachEnd);
}

void CSkinModelFactory::RegisterParseHandlers()
{
    AddStartHandler("MODEL", &CSkinModelFactory::OnModelElementStart);
    AddEndHandler("MODEL", &CSkinModelFactory::OnModelElementEnd);
    AddStartHandler("PARAM_LINK", &CSkinModelFactory::OnParamLinkStart);
    AddStartHandler("PARAM_TO_STRING_LINK", &CSkinModelFactory::OnParamToStringLinkStart);
    AddStartHandler("PARAM_MULTI_LINK", &CSkinModelFactory::OnParamMultiLinkStart);
    AddStartHandler("PARAM_CONNECTION", &CSkinModelFactory::OnParamConnectionStart);
    AddStartHandler("CURVE_LINK", &CSkinModelFactory::OnCurveLinkStart);
    AddStartHandler("CURVE_MULTI_LINK", &CSkinModelFactory::OnCurveMultiLinkStart);
    AddStartHandler("STRING_LINK", &CSkinModelFactory::OnStringLinkStart);
    AddStartHandler("STRING_MULTI_LINK", &CSkinModelFactory::OnStringMultiLinkStart);
    AddStartHandler("PARAM_ANIMATED_LINK", &CSkinModelFactory::OnParamAnimatedLinkStart);
    AddStartHandler("PARAM", &CSkinModelFactory::OnParamStart);
    AddStartHandler("FORMULA_PARAM", &CSkinModelFactory::OnFormulaParamStart);
    AddStartHandler("PARAM_ANIMATOR", &CSkinModelFactory::OnParamAnimatorStart);
    AddStartHandler("CURVE", &CSkinModelFactory::OnCurveStart);
    AddStartHandler("FORMULA_CURVE", &CSkinModelFactory::OnFormulaCurveStart);
    AddStartHandler("CURVE_FROM_PARAM_OVER_TIME", &CSkinModelFactory::OnCurveFromParamOverTimeStart);
    AddStartHandler("CURVE_VALUE_PARAM", &CSkinModelFactory::OnCurveValueParamStart);
    AddStartHandler("FORMULA_SURFACE", &CSkinModelFactory::OnFormulaSurfaceStart);
    AddStartHandler("SURFACE_FROM_CURVE_OVER_TIME", &CSkinModelFactory::OnSurfaceFromCurveOverTimeStart);
    AddStartHandler("SURFACE_VALUE_PARAM", &CSkinModelFactory::OnSurfaceValueParamStart);
    AddStartHandler("STRING", &CSkinModelFactory::OnStringStart);
    AddStartHandler("FUNCTION_INVOKE_ACTION", &CSkinModelFactory::OnFunctionInvokeActionStart);
    AddStartHandler("PERSISTENT_PARAMS", &CSkinModelFactory::OnPersistentIdsStart);
    AddStartHandler("PERSISTENT_OBJECTS", &CSkinModelFactory::OnPersistentIdsStart);
    AddStartHandler("EXPOSED_OBJECTS", &CSkinModelFactory::OnExposedIdsStart);
    AddStartHandler("COLLECTION", &CSkinModelFactory::OnCollectionElementStart);
    AddEndHandler("COLLECTION", &CSkinModelFactory::OnCollectionElementEnd);
    AddStartHandler("FOREACH", &CSkinModelFactory::OnForEachElementStart);
    AddEndHandler("FOREACH", &CSkinModelFactory::OnForEachElementEnd);
}

void CSkinModelFactory::ExportVariablesToParser()
{
    std::unique_ptr<Containers::IConstValueIterator<char const*>> names(variables.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> values(variables.CreateValuesIterator());
    for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next())
        parser.SetVariable(names->GetValue(), values->GetValue());
}

// Pre-parse handlers.

bool CSkinModelFactory::PreParseLinkEnds(IConstNamedAttributes const& attributes)
{
    CCharString from;
    CCharString to;
    ReadLinkEnds(attributes, from, to);
    exposure->AddRequestedName(from.GetString());
    exposure->AddRequestedName(to.GetString());
    return true;
}

bool CSkinModelFactory::PreParseConnectionEnds(IConstNamedAttributes const& attributes)
{
    CCharString first;
    CCharString second;
    ReadConnectionEnds(attributes, first, second);
    exposure->AddRequestedName(first.GetString());
    exposure->AddRequestedName(second.GetString());
    return true;
}

bool CSkinModelFactory::PreParseMultiLinkEnds(IConstNamedAttributes const& attributes)
{
    CCharString from;
    CCharString to;
    ReadLinkEnds(attributes, from, to);
    RequestIdList(from.GetString());
    RequestIdList(to.GetString());
    return true;
}

bool CSkinModelFactory::PreParsePlainObject(IConstNamedAttributes const& attributes)
{
    if (Containers::AttributeEquals(attributes, "persistent", "true") ||
        Containers::AttributeEquals(attributes, "exposed", "true"))
    {
        RequestReferencedObject(attributes, "id");
    }
    return true;
}

bool CSkinModelFactory::PreParseIdLists(IConstNamedAttributes const& attributes)
{
    RequestIdList(attributes.GetValue("object_ids"));
    RequestIdList(attributes.GetValue("param_ids"));
    return true;
}

template <class Formula>
bool CSkinModelFactory::RequestFreeNames(Formula* formula, IConstNamedAttributes const&)
{
    if (formula == nullptr)
        return false;
    auto request = [this](char const* name) { exposure->AddRequestedName(name); };
    ForEachName(formula->CreateConstantParamsIterator(), request);
    ForEachName(formula->CreateFunctionParamsIterator(), request);
    ForEachName(formula->CreateBinaryFunctionParamsIterator(), request);
    delete formula;
    return true;
}

template <class Formula>
bool CSkinModelFactory::PreParseFormula(IConstNamedAttributes const& attributes,
                                        Formula* (*build)(IConstNamedAttributes const&))
{
    if (IsEmpty(attributes.GetValue("id")))
        return true;
    if (!RequestFreeNames(build(attributes), attributes))
        return false;
    return PreParsePlainObject(attributes);
}

bool CSkinModelFactory::PreParseFormulaParam(IConstNamedAttributes const& attributes)
{
    return PreParseFormula(attributes, &BuildFormulaParam);
}

bool CSkinModelFactory::PreParseFormulaCurve(IConstNamedAttributes const& attributes)
{
    return PreParseFormula(attributes, &BuildFormulaCurve);
}

bool CSkinModelFactory::PreParseFormulaSurface(IConstNamedAttributes const& attributes)
{
    return PreParseFormula(attributes, &BuildFormulaSurface);
}

bool CSkinModelFactory::PreParseCurveValueParam(IConstNamedAttributes const& attributes)
{
    RequestReferencedObject(attributes, "curve_id");
    RequestReferencedObject(attributes, "x_param_id");
    return PreParsePlainObject(attributes);
}

bool CSkinModelFactory::PreParseSurfaceValueParam(IConstNamedAttributes const& attributes)
{
    RequestReferencedObject(attributes, "surface_id");
    RequestReferencedObject(attributes, "x_param_id");
    RequestReferencedObject(attributes, "y_param_id");
    return PreParsePlainObject(attributes);
}

bool CSkinModelFactory::PreParseParamSource(IConstNamedAttributes const& attributes)
{
    RequestReferencedObject(attributes, "param_id");
    return PreParsePlainObject(attributes);
}

bool CSkinModelFactory::PreParseCurveSource(IConstNamedAttributes const& attributes)
{
    RequestReferencedObject(attributes, "curve_id");
    return PreParsePlainObject(attributes);
}

bool CSkinModelFactory::PreParseFunctionInvokeAction(IConstNamedAttributes const& attributes)
{
    // The action's own id is not requested: an action exists only when a UI element asks.
    char const* url = attributes.GetValue("arg_url");
    if (Containers::AttributeEquals(attributes, "function", "OpenUrl") && url != nullptr && !IsQuotedLiteral(url))
        exposure->AddRequestedName(url);
    return true;
}

// Parse handlers: links and connections.

template <class Wrapper, class Target>
bool CSkinModelFactory::PublishDiffMode(IConstNamedAttributes const& attributes, Target& target)
{
    CCharString name;
    int mask = 0;
    if (!RequestedSettingName(attributes, "mode", name, mask))
        return true;
    auto* wrapper =
        new Wrapper(&target, &Target::GetDiffMode, &Target::SetDiffMode, nullptr, nullptr, nullptr, nullptr, nullptr);
    wrapper->GetMutableInfo().CopyFrom(BooleanSettingInfo(name.GetString(), target.GetDiffMode(), "normal;diff"));
    return targetModel.AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask, true);
}

bool CSkinModelFactory::OnParamLinkStart(IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureParamLink;
    if (BuildLink(attributes, link, link) == nullptr)
        return false;
    bool result = true;
    link->SetDiffMode(Containers::AttributeEquals(attributes, "mode", "diff"));
    char const* formula = attributes.GetValue("formula");
    if (formula != nullptr)
    {
        char const* variable = attributes.GetValue("variable");
        Math::IFunction* function = CreateFunctionFromFormula(formula, variable != nullptr ? variable : "x");
        if (function != nullptr)
        {
            link->SetFunction(function, true);
        }
        else
        {
            LogMessage(Core::IMessageLog::kError, "Cannot create curve for link, invalid formula.");
            result = false;
        }
    }
    else
    {
        link->SetResponseCurve(static_cast<EParamValueCurve>(ReadResponseCurveAttribute(attributes, "response_curve")));
    }
    result = ApplyReverseAttribute(*link, attributes, nullptr) && result;
    result = ApplyEnabledAttribute(*link, attributes, nullptr) && result;
    link->SetNormalized(Containers::AttributeEquals(attributes, "normalized", "true"));
    if (result)
        result = PublishDiffMode<CParamLinkDiffModeValueWrapper>(attributes, *link);
    return result;
}

bool CSkinModelFactory::OnParamToStringLinkStart(IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureParamToStringLink;
    if (BuildLink(attributes, link, link) == nullptr)
        return false;
    const bool enabled = ApplyEnabledAttribute(*link, attributes, nullptr);
    return ApplyValueFormatAttributes(link->GetConverter(), attributes) && enabled;
}

bool CSkinModelFactory::OnCurveLinkStart(IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureCurveLink;
    if (BuildLink(attributes, link, link) == nullptr)
        return false;
    return ApplyEnabledAttribute(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnStringLinkStart(IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureStringLink;
    if (BuildLink(attributes, link, link) == nullptr)
        return false;
    return ApplyEnabledAttribute(*link, attributes, nullptr);
}

bool CSkinModelFactory::OnParamAnimatedLinkStart(IConstNamedAttributes const& attributes)
{
    auto* link = new CCaptureParamTimeLink(targetModel.GetTimerProvider());
    if (BuildLink(attributes, link, link) == nullptr)
        return false;
    const bool refreshed = ApplyRefreshTimeAttribute(*link, attributes, "refresh_time_ms");
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        link->SetDuration(duration);
    return ApplyEnabledAttribute(*link, attributes, nullptr) && refreshed;
}

bool CSkinModelFactory::OnParamConnectionStart(IConstNamedAttributes const& attributes)
{
    CCharString first;
    CCharString second;
    if (!ReadConnectionEnds(attributes, first, second))
        return false;
    auto* connection = new CCaptureParamConnection;
    targetModel.AddLink(connection, true);
    QueueReference(new TConnectCommand<CCaptureParamConnection, TParamObject>(
                       *lookupDictionary, connection, &CCaptureParamConnection::SetFirst, first.GetString()),
                   first.GetString(), connection);
    QueueReference(new TConnectCommand<CCaptureParamConnection, TParamObject>(
                       *lookupDictionary, connection, &CCaptureParamConnection::SetSecond, second.GetString()),
                   second.GetString(), connection);
    connection->SetResponseCurve(
        static_cast<EParamValueCurve>(ReadResponseCurveAttribute(attributes, "response_curve")));
    connection->SetDiffMode(Containers::AttributeEquals(attributes, "mode", "diff"));
    connection->SetConstrained(!Containers::AttributeEquals(attributes, "constraint", "false"));
    bool result = ApplyReverseAttribute(*connection, attributes, nullptr);
    result = ApplyEnabledAttribute(*connection, attributes, nullptr) && result;
    connection->SetNormalized(Containers::AttributeEquals(attributes, "normalized", "true"));
    if (result)
        result = PublishDiffMode<CParamConnectionDiffModeValueWrapper>(attributes, *connection);
    return result;
}

// Parse handlers: multiple links.

TMuxFunction CSkinModelFactory::GetMuxFunction(IConstNamedAttributes const& attributes)
{
    TMuxFunction function = MuxFunctions::Find(attributes.GetValue("mux_function"));
    return function != nullptr ? function : &MuxFunctions::Mean;
}

Math::TNFunctionsAggregate<Math::IFunction>*
CSkinModelFactory::GetCurveOperation(IConstNamedAttributes const& attributes)
{
    char const* name = attributes.GetValue("mux_function");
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

bool CSkinModelFactory::OnParamMultiLinkStart(IConstNamedAttributes const& attributes)
{
    auto* link = new CMultipleCaptureParamLink;
    targetModel.AddLink(link, true);
    const bool read = ReadMultipleLink(attributes, *link);
    link->SetMuxFunction(GetMuxFunction(attributes));
    link->SetNormalized(Containers::AttributeEquals(attributes, "normalized", "true"));
    const bool reversed = ApplyReverseAttribute(*link, attributes, nullptr);
    if (attributes.GetValue("trigger_min") != nullptr)
    {
        link->EnableTriggerMin(true);
        link->SetTriggerMin(Containers::GetFloatAttribute(attributes, "trigger_min", 0.0f));
    }
    if (attributes.GetValue("trigger_max") != nullptr)
    {
        link->EnableTriggerMax(true);
        link->SetTriggerMax(Containers::GetFloatAttribute(attributes, "trigger_max", 0.0f));
    }
    return read && reversed;
}

bool CSkinModelFactory::OnCurveMultiLinkStart(IConstNamedAttributes const& attributes)
{
    auto* link = new CMultipleCaptureCurveLink;
    targetModel.AddLink(link, true);
    const bool read = ReadMultipleLink(attributes, *link);
    std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(GetCurveOperation(attributes));
    if (operation)
        link->SetOperation(*operation);
    return read;
}

bool CSkinModelFactory::OnStringMultiLinkStart(IConstNamedAttributes const& attributes)
{
    auto* link = new CMultipleCaptureStringLink;
    targetModel.AddLink(link, true);
    const bool read = ReadMultipleLink(attributes, *link);
    link->SetSeparator(attributes.GetValue("separator"));
    return read;
}

// Parse handlers: objects.

bool CSkinModelFactory::OnParamStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create parameter, id field is empty.");
        return false;
    }
    const int mask = exposure->GetParamRequestMask(id);
    if (mask == 0)
        return true;
    auto* param = new CCaptureParam;
    const bool described = ApplyParamInfoAttributes(param->GetParamInfo(), attributes, nullptr);
    param->SetValue(param->GetParamInfo().GetDefault());
    if (!targetModel.AddParam(id, param, mask, true))
        return false;
    RecordPersistenceAttributes(id, attributes);
    char const* script = attributes.GetValue("on_value_changed_script");
    if (scriptEngine != nullptr && script != nullptr)
    {
        if (Core::ICommand* command = scriptEngine->CreateScriptCommand(id, script))
        {
            // The model owns the command (added after the parameter, so destroyed before it) and
            // disconnects it from the parameter first.
            targetModel.AddOwnedObject(new CoreUtilities::TDestroyAdapter<Core::ICommand>(command));
            param->GetValueChangedEvent().Connect(command);
            targetModel.AddConnector(new CEventConnector(param->GetValueChangedEvent(), *command), true);
        }
    }
    return described;
}

bool CSkinModelFactory::OnCurveStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create curve, id field is empty.");
        return false;
    }
    const int mask = exposure->GetCurveRequestMask(id);
    if (mask == 0)
        return true;
    auto* curve = new CCaptureCurve;
    CCurveInfo& info = curve->GetCurveInfo();
    bool result = ApplyParamInfoAttributes(info.GetXInfoMutable(), attributes, "x_");
    result = ApplyParamInfoAttributes(info.GetYInfoMutable(), attributes, "y_") && result;
    curve->SetValue(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    result = targetModel.AddCurve(id, curve, mask, true) && result;
    RecordPersistenceAttributes(id, attributes);
    return result;
}

bool CSkinModelFactory::OnStringStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create string, id field is empty.");
        return false;
    }
    const int mask = exposure->GetStringRequestMask(id);
    if (mask == 0)
        return true;
    auto* text = new CCaptureString;
    char const* defaultText = attributes.GetValue("default");
    text->GetStringInfo().SetDefault(defaultText != nullptr ? defaultText : "");
    ApplyObjectInfoAttributes(text->GetStringInfo(), attributes, nullptr);
    text->SetValue(defaultText);
    // A refused string (a duplicate id, reported by the dictionary) does not fail the
    // element.
    targetModel.AddString(id, static_cast<TStringObject*>(text), mask, true);
    RecordPersistenceAttributes(id, attributes);
    return true;
}

bool CSkinModelFactory::OnFunctionInvokeActionStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create action, id field is empty.");
        return false;
    }
    if (exposure->GetStringRequestMask(id) == 0)
        return true;
    char const* function = attributes.GetValue("function");
    if (IsEmpty(function))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create action, 'function' field is empty.");
        return false;
    }
    if (std::strcmp(function, "OpenUrl") != 0)
    {
        CCharString text(function);
        text.Append(": unkown function");
        LogMessage(Core::IMessageLog::kError, text.GetString());
        return false;
    }
    char const* url = attributes.GetValue("arg_url");
    if (url == nullptr)
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create action, 'file_name' field is empty.");
        return false;
    }
    auto* command = new COpenUrlFunctionWrapperCommand(urlOpener);
    targetModel.AddConnector(command, false);
    if (IsQuotedLiteral(url))
    {
        const std::string literal(url + 1, std::strlen(url) - 2);
        auto* text = new DataModel::Objects::CConstCaptureString(literal.c_str());
        targetModel.AddOwnedObject(new CoreUtilities::TDestroyAdapter<DataModel::Objects::CConstCaptureString>(text));
        command->Connect(*text);
    }
    else
    {
        QueueReference(new TConnectByRefCommand<COpenUrlFunctionWrapperCommand, TConstStringObject>(
                           *lookupDictionary, command, &COpenUrlFunctionWrapperCommand::Connect, url),
                       url, command);
    }
    // A refused id (a duplicate, reported by the dictionary) does not fail the element.
    targetModel.AddAction(id, new DataModel::Objects::CAction(command, true), true);
    return true;
}

template <class Object, class Formula>
bool CSkinModelFactory::AddFormulaObject(char const* id, Object* object, Formula& formula, int mask, bool described,
                                         IConstNamedAttributes const& attributes)
{
    if (!AddConstObject(targetModel, id, object, mask))
        return false;
    RecordPersistenceAttributes(id, attributes);
    using TParamCommand =
        TConnectByRefWithIdCommand<Object, TConstParamObject, typename Object::TParamSource, CCharString const&>;
    using TCurveCommand =
        TConnectByRefWithIdCommand<Object, TConstCurveObject, typename Object::TCurveSource, CCharString const&>;
    using TSurfaceCommand =
        TConnectByRefWithIdCommand<Object, TConstSurfaceObject, typename Object::TSurfaceSource, CCharString const&>;
    ForEachName(formula.CreateConstantParamsIterator(), [&](char const* name) {
        QueueReference(new TParamCommand(*lookupDictionary, object, &Object::ConnectParam, name), name, object);
    });
    ForEachName(formula.CreateFunctionParamsIterator(), [&](char const* name) {
        QueueReference(new TCurveCommand(*lookupDictionary, object, &Object::ConnectCurve, name), name, object);
    });
    ForEachName(formula.CreateBinaryFunctionParamsIterator(), [&](char const* name) {
        QueueReference(new TSurfaceCommand(*lookupDictionary, object, &Object::ConnectSurface, name), name, object);
    });
    return described;
}

template <class Object, class Formula, class Describe>
bool CSkinModelFactory::StartFormulaObject(IConstNamedAttributes const& attributes, char const* kind,
                                           Formula* (*build)(IConstNamedAttributes const&),
                                           int (ISkinModelExposure::*requestMask)(char const*) const, Describe describe)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        CCharString text = Prefixed("Cannot create ", kind);
        text.Append(", id field is empty.");
        LogMessage(Core::IMessageLog::kError, text.GetString());
        return false;
    }
    Formula* formula = build(attributes);
    if (formula == nullptr)
    {
        CCharString text = Prefixed("Cannot create ", kind);
        text.Append(", invalid formula.");
        LogMessage(Core::IMessageLog::kError, text.GetString());
        return false;
    }
    const int mask = (exposure->*requestMask)(id);
    if (mask == 0)
    {
        delete formula;
        return true;
    }
    auto* object = new Object(formula);
    const bool described = describe(*object);
    return AddFormulaObject(id, object, *formula, mask, described, attributes);
}

bool CSkinModelFactory::OnFormulaParamStart(IConstNamedAttributes const& attributes)
{
    return StartFormulaObject<CParametrizedCaptureParam>(
        attributes, "param", &BuildFormulaParam, &ISkinModelExposure::GetParamRequestMask,
        [&](CParametrizedCaptureParam& object) {
            return ApplyParamInfoAttributes(object.GetParamInfo(), attributes, nullptr);
        });
}

bool CSkinModelFactory::OnFormulaCurveStart(IConstNamedAttributes const& attributes)
{
    return StartFormulaObject<CParametrizedCaptureCurve>(
        attributes, "curve", &BuildFormulaCurve, &ISkinModelExposure::GetCurveRequestMask,
        [&](CParametrizedCaptureCurve& object) {
            CCurveInfo& info = object.GetCurveInfo();
            bool described = ApplyParamInfoAttributes(info.GetXInfoMutable(), attributes, "x_");
            return ApplyParamInfoAttributes(info.GetYInfoMutable(), attributes, "y_") && described;
        });
}

bool CSkinModelFactory::OnFormulaSurfaceStart(IConstNamedAttributes const& attributes)
{
    return StartFormulaObject<CParametrizedCaptureSurface>(
        attributes, "surface", &BuildFormulaSurface, &ISkinModelExposure::GetSurfaceRequestMask,
        [&](CParametrizedCaptureSurface& object) {
            CSurfaceInfo& info = object.GetSurfaceInfo();
            bool described = ApplyParamInfoAttributes(info.GetXInfoMutable(), attributes, "x_");
            described = ApplyParamInfoAttributes(info.GetYInfoMutable(), attributes, "y_") && described;
            return ApplyParamInfoAttributes(info.GetZInfoMutable(), attributes, "z_") && described;
        });
}

bool CSkinModelFactory::OnCurveValueParamStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create curve, id field is empty.");
        return false;
    }
    const int mask = exposure->GetParamRequestMask(id);
    if (mask == 0)
        return true;
    auto* object = new CCaptureCurveValueParam(&targetModel.GetFallbackCurve(), &targetModel.GetFallbackParam());
    if (!targetModel.AddConstParam(id, static_cast<ISkinModel::TConstParamWrapper*>(object), mask, true))
        return false;
    char const* curve = attributes.GetValue("curve_id");
    char const* x = attributes.GetValue("x_param_id");
    if (curve != nullptr)
    {
        QueueReference(new TConnectCommand<CCaptureCurveValueParam, TConstCurveObject>(
                           *lookupDictionary, object, &CCaptureCurveValueParam::SetCurve, curve),
                       curve, object);
        if (x != nullptr)
        {
            QueueReference(new TConnectCommand<CCaptureCurveValueParam, TConstParamObject>(
                               *lookupDictionary, object, &CCaptureCurveValueParam::SetXParam, x),
                           x, object);
            return true;
        }
    }
    LogMessage(Core::IMessageLog::kError, "Cannot create curve, an id field is missing.");
    return false;
}

bool CSkinModelFactory::OnSurfaceValueParamStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create surface, id field is empty.");
        return false;
    }
    const int mask = exposure->GetParamRequestMask(id);
    if (mask == 0)
        return true;
    auto* object = new CCaptureSurfaceValueParam(&targetModel.GetFallbackSurface(), &targetModel.GetFallbackParam(),
                                                 &targetModel.GetFallbackParam());
    if (!targetModel.AddConstParam(id, static_cast<ISkinModel::TConstParamWrapper*>(object), mask, true))
        return false;
    char const* surface = attributes.GetValue("surface_id");
    char const* x = attributes.GetValue("x_param_id");
    char const* y = attributes.GetValue("y_param_id");
    using TParamCommand = TConnectCommand<CCaptureSurfaceValueParam, TConstParamObject>;
    if (surface != nullptr)
    {
        QueueReference(new TConnectCommand<CCaptureSurfaceValueParam, TConstSurfaceObject>(
                           *lookupDictionary, object, &CCaptureSurfaceValueParam::SetSurface, surface),
                       surface, object);
        if (x != nullptr)
        {
            QueueReference(new TParamCommand(*lookupDictionary, object, &CCaptureSurfaceValueParam::SetXParam, x), x,
                           object);
            if (y != nullptr)
            {
                QueueReference(new TParamCommand(*lookupDictionary, object, &CCaptureSurfaceValueParam::SetYParam, y),
                               y, object);
                return true;
            }
        }
    }
    LogMessage(Core::IMessageLog::kError, "Cannot create surface, an id field is missing.");
    return false;
}

template <class Wrapper, class History>
bool CSkinModelFactory::PublishPaused(IConstNamedAttributes const& attributes, History& history)
{
    CCharString name;
    int mask = 0;
    if (!RequestedSettingName(attributes, "paused", name, mask))
        return true;
    auto* wrapper =
        new Wrapper(&history, &History::IsPaused, &History::SetPaused, nullptr, nullptr, nullptr, nullptr, nullptr);
    wrapper->GetMutableInfo().CopyFrom(BooleanSettingInfo(name.GetString(), history.IsPaused(), "running;paused"));
    return targetModel.AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask, true);
}

template <class PausedWrapper, class History, class Source>
bool CSkinModelFactory::FinishHistory(char const* id, IConstNamedAttributes const& attributes, History* history,
                                      char const* sourceAttribute, bool refreshed)
{
    RecordPersistenceAttributes(id, attributes);
    char const* source = attributes.GetValue(sourceAttribute);
    if (source != nullptr)
        QueueReference(new TConnectCommand<History, Source>(*lookupDictionary, history, &History::SetSource, source),
                       source, history);
    if (!refreshed)
        return false;
    return PublishPaused<PausedWrapper>(attributes, *history);
}

template <class History, class Info>
bool CSkinModelFactory::ApplyHistoryAttributes(History& history, Info& info, IConstNamedAttributes const& attributes)
{
    history.SetDuration(Containers::GetIntAttribute(attributes, "duration_ms", 5000));
    const bool refreshed = ApplyRefreshTimeAttribute(history, attributes, "refresh_time_ms");
    info.SetComment(attributes.GetValue("comment"));
    info.SetName(attributes.GetValue("name"));
    history.SetPaused(Containers::AttributeEquals(attributes, "paused", "true"));
    return refreshed;
}

bool CSkinModelFactory::OnCurveFromParamOverTimeStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create curve, id field is empty.");
        return false;
    }
    const int mask = exposure->GetCurveRequestMask(id);
    if (mask == 0)
        return true;
    auto* history = new CCurveFromParamOverTime(&targetModel.GetFallbackParam(), targetModel.GetTimerProvider());
    const bool refreshed = ApplyHistoryAttributes(*history, history->GetCurveInfo(), attributes);
    if (!targetModel.AddConstCurve(id, static_cast<ISkinModel::TConstCurveWrapper*>(history), mask, true))
        return false;
    return FinishHistory<CCurveFromParamOverTimePausedValueWrapper, CCurveFromParamOverTime, TConstParamObject>(
        id, attributes, history, "param_id", refreshed);
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTimeStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
        return false;
    const int mask = exposure->GetSurfaceRequestMask(id);
    if (mask == 0)
        return true;
    auto* history =
        new CCaptureSurfaceFromCurveOverTime(&targetModel.GetFallbackCurve(), targetModel.GetTimerProvider());
    const bool refreshed = ApplyHistoryAttributes(*history, history->GetSurfaceInfo(), attributes);
    if (!targetModel.AddConstSurface(id, static_cast<ISkinModel::TConstSurfaceWrapper*>(history), mask, true))
        return false;
    return FinishHistory<CSurfaceFromCurveOverTimePausedValueWrapper, CCaptureSurfaceFromCurveOverTime,
                         TConstCurveObject>(id, attributes, history, "curve_id", refreshed);
}

bool CSkinModelFactory::OnParamAnimatorStart(IConstNamedAttributes const& attributes)
{
    char const* id = attributes.GetValue("id");
    char const* param = attributes.GetValue("param_id");
    if (IsEmpty(id) || IsEmpty(param))
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create parameter animator, id field is empty.");
        return false;
    }
    const int mask = exposure->GetParamRequestMask(id);
    if (mask == 0)
        return true;
    auto* animation = new CCaptureParamAnimation(targetModel.GetTimerProvider());
    if (!targetModel.AddParam(id, static_cast<ISkinModel::TParamWrapper*>(animation), mask, true))
        return false;
    RecordPersistenceAttributes(id, attributes);
    // The parameter registration owns the animation; the model pauses and disconnects it
    // with its links.
    targetModel.AddLink(animation, false);
    QueueReference(new TConnectByRefCommand<CCaptureParamAnimation, TParamObject>(
                       *lookupDictionary, animation, &CCaptureParamAnimation::Connect, param),
                   param, static_cast<IDisconnectAndPause*>(animation));
    const bool refreshed = ApplyRefreshTimeAttribute(*animation, attributes, "refresh_time_ms");
    const bool enabled = ApplyEnabledAttribute(*animation, attributes, nullptr);
    const int duration = Containers::GetIntAttribute(attributes, "duration_ms", -1);
    if (duration != -1)
        animation->SetDuration(duration);
    return refreshed && enabled;
}

// COLLECTION and FOREACH.

bool CSkinModelFactory::PreParseCollectionStart(IConstNamedAttributes const& attributes)
{
    auto* copy = new Containers::CNamedAttributes;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> values(attributes.CreateValuesIterator());
    for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next())
        copy->SetValue(names->GetValue(), values->GetValue());
    parser.BeginContentRecording(copy);
    return true;
}

bool CSkinModelFactory::PreParseCollectionEnd() { return ReplayForRequests(false); }

bool CSkinModelFactory::PreParseForEachEnd() { return ReplayForRequests(true); }

bool CSkinModelFactory::ReplayForRequests(bool forEach)
{
    Containers::CNamedAttributes* recorded = nullptr;
    std::unique_ptr<IParsedTemplate> content(parser.EndContentRecording(&recorded));
    std::unique_ptr<Containers::CNamedAttributes> copy(recorded);
    if (!content || !copy)
        return true;
    const CCharString itemIdName(AttributeOr(*copy, "item_name", "item_id"));
    CCharString pattern(copy->GetValue("id"));
    pattern.Append("[*]");
    Containers::CNamedAttributes parameters;
    parameters.SetValue(itemIdName.GetString(), pattern.GetString());
    if (forEach)
    {
        const CCharString sources(copy->GetValue("collection_id"));
        Core::CCharStringTokenizer tokens(sources, ';');
        for (tokens.First(); !tokens.IsDone(); tokens.Next())
        {
            CCharString name(tokens.GetToken());
            name.Append("_");
            name.Append(itemIdName);
            CCharString sourcePattern(tokens.GetToken());
            sourcePattern.Append("[*]");
            parameters.SetValue(name.GetString(), sourcePattern.GetString());
        }
    }
    std::unique_ptr<IParsedTemplateInstance> paused(content->Instantiate(parameters, parser));
    return true;
}

bool CSkinModelFactory::OnCollectionElementStart(IConstNamedAttributes const& attributes)
{
    parser.BeginContentRecording(nullptr);
    char const* id = attributes.GetValue("id");
    if (id == nullptr)
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create collection, id field is empty.");
        return false;
    }
    int start = Containers::GetIntAttribute(attributes, "count", 0);
    const int lower = Containers::GetIntAttribute(attributes, "min_count", 0);
    const int upper = Containers::GetIntAttribute(attributes, "max_count", 2147483647);
    start = std::min(std::max(start, lower), upper);
    auto* collection = new CSkinCollection(id, lower, upper);
    pendingCollection = collection;
    pendingForEach = nullptr;
    if (attributes.GetValue("item_name") != nullptr)
        collection->SetItemIdName(attributes.GetValue("item_name"));
    if (*id != '\0')
        targetModel.AddCollection(id, collection, true);
    else
        targetModel.AddOwnedObject(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));

    bool result = true;
    CCharString name;
    int mask = 0;
    if (RequestedSettingName(attributes, "count", name, mask))
    {
        auto* wrapper = new CCountValueWrapper(static_cast<Containers::ICount*>(collection),
                                               &Containers::IConstCount::GetCount, &Containers::ICount::SetCount,
                                               nullptr, nullptr, &collection->GetCountChangedEvent(), nullptr, nullptr);
        wrapper->GetMutableInfo().CopyFrom(CParamInfo(1, static_cast<float>(lower), static_cast<float>(upper),
                                                      static_cast<float>(start), name.GetString(), nullptr, nullptr,
                                                      nullptr, true));
        result = targetModel.AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask, true);
    }
    RecordPersistenceAttributes(id, attributes);
    countCommands.emplace_back(new CSetCountCommand(*collection, start));
    return result;
}

bool CSkinModelFactory::OnForEachElementStart(IConstNamedAttributes const& attributes)
{
    parser.BeginContentRecording(nullptr);
    char const* sources = attributes.GetValue("collection_id");
    if (sources == nullptr)
    {
        LogMessage(Core::IMessageLog::kError, "Cannot create \"foreach\" collection, collection_id field is empty.");
        return false;
    }
    char const* id = attributes.GetValue("id");
    auto* collection = new CForEachSkinCollection(id);
    pendingForEach = collection;
    pendingCollection = nullptr;
    if (attributes.GetValue("item_name") != nullptr)
        collection->SetItemIdName(attributes.GetValue("item_name"));
    if (!IsEmpty(id))
        targetModel.AddConstCollection(id, collection, true);
    else
        targetModel.AddConnector(collection, true);

    bool result = true;
    CCharString name;
    int mask = 0;
    if (RequestedSettingName(attributes, "count", name, mask))
    {
        auto* wrapper = new CConstCountValueWrapper(static_cast<Containers::IConstCount*>(collection),
                                                    &Containers::IConstCount::GetCount,
                                                    &collection->GetCountChangedEvent(), nullptr, nullptr);
        wrapper->GetMutableInfo().CopyFrom(CParamInfo(1, 0.0f, 2147483648.0f,
                                                      static_cast<float>(collection->GetCount()), name.GetString(),
                                                      nullptr, nullptr, nullptr, true));
        result = targetModel.AddConstParam(name.GetString(), static_cast<ISkinModel::TConstParamWrapper*>(wrapper),
                                           mask, true);
    }
    const CCharString list(sources);
    Core::CCharStringTokenizer tokens(list, ';');
    for (tokens.First(); !tokens.IsDone(); tokens.Next())
    {
        preLinkCommands.emplace_back(new TConnectByRefWithIdCommand<CForEachSkinCollection, IConstCollection>(
            *lookupDictionary, collection, &CForEachSkinCollection::AddSource, tokens.GetToken().GetString()));
    }
    return result;
}

ISkinCollectionItemFactory* CSkinModelFactory::TakeModelItemFactory()
{
    IParsedTemplate* content = parser.EndContentRecording();
    if (content == nullptr)
        return nullptr;
    ISkinModel& owner = outerModel != nullptr ? *outerModel : targetModel;
    return new CSkinModelCollectionItemFactory(owner, content, parser.GetPublicState(), urlOpener);
}

bool CSkinModelFactory::OnCollectionElementEnd()
{
    if (ISkinCollectionItemFactory* itemFactory = TakeModelItemFactory())
        SetCollectionItemFactory(itemFactory);
    return true;
}

bool CSkinModelFactory::OnForEachElementEnd()
{
    if (ISkinCollectionItemFactory* itemFactory = TakeModelItemFactory())
        SetForEachItemFactory(itemFactory);
    return true;
}

bool CSkinModelFactory::SetCollectionItemFactory(ISkinCollectionItemFactory* itemFactory)
{
    if (pendingCollection == nullptr)
    {
        delete itemFactory;
        return true;
    }
    CSkinCollection* collection = pendingCollection;
    pendingCollection = nullptr;
    collection->SetFactory(itemFactory);
    return true;
}

bool CSkinModelFactory::SetForEachItemFactory(ISkinCollectionItemFactory* itemFactory)
{
    if (pendingForEach == nullptr)
    {
        delete itemFactory;
        return true;
    }
    CForEachSkinCollection* collection = pendingForEach;
    pendingForEach = nullptr;
    collection->SetFactory(itemFactory);
    return true;
}

bool CSkinModelFactory::OnPersistentIdsStart(IConstNamedAttributes const& attributes)
{
    char const* ids = attributes.GetValue("param_ids");
    if (ids == nullptr)
        ids = attributes.GetValue("object_ids");
    if (!IsEmpty(ids))
        AppendId(persistentIds, ids);
    return true;
}

bool CSkinModelFactory::OnExposedIdsStart(IConstNamedAttributes const& attributes)
{
    char const* ids = attributes.GetValue("object_ids");
    if (!IsEmpty(ids))
        AppendId(exposedIds, ids);
    return true;
}

void CSkinModelFactory::SetOuterModel(ISkinModel* model)
{
    outerModel = model;
    SelectLookup();
}

void CSkinModelFactory::SelectLookup()
{
    ISkinModel& model = outerModel != nullptr ? *outerModel : targetModel;
    lookupDictionary = &model.GetAllObjects();
    exposure = &model.GetExposure();
}

void CSkinModelFactory::Clean()
{
    persistentIds.Clear();
    exposedIds.Clear();
    preParsed = false;
    preLinkCommands.clear();
    countCommands.clear();
    connectCommands.clear();
    linkGuard = nullptr;
}

void CSkinModelFactory::QueueReference(Core::TIReturnCommand<bool>* command, char const* id, Core::IDisconnect* holder)
{
    QueueConnectCommand(command);
    if (linkGuard == nullptr)
    {
        linkGuard = new CLinkEndsGuard(*lookupDictionary);
        targetModel.AddConnector(linkGuard, true);
    }
    linkGuard->Watch(id, holder);
}

bool CSkinModelFactory::RunCommands(TConnectCommandList& commands)
{
    bool result = true;
    for (auto& command : commands)
    {
        result = command->Execute() && result;
        command.reset();
    }
    commands.clear();
    return result;
}

bool CSkinModelFactory::OnModelElementStart(IConstNamedAttributes const& attributes)
{
    const int defaultTime = Containers::GetIntAttribute(attributes, "refresh_time_ms", -1);
    ISkinDynamicObjectsDictionary& objects = targetModel.GetAllObjects();
    std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(objects.CreateIdIterator());
    for (ids->First(); !ids->IsDone(); ids->Next())
    {
        char const* id = ids->GetValue();
        Runtime::IDynamicObject* object = objects.Find(id);
        auto* refreshed =
            object != nullptr
                ? static_cast<Core::IRefreshTime*>(object->GetInterfaceMutable(Core::IRefreshTime::InterfaceID))
                : nullptr;
        if (refreshed == nullptr)
            continue;
        CCharString name(id);
        name.Append("_refresh_time");
        const int time = Containers::GetIntAttribute(attributes, name.GetString(), -1);
        if (time != -1)
            refreshed->SetRefreshTime(time);
        else if (defaultTime != -1)
            refreshed->SetRefreshTime(defaultTime);
    }
    targetModel.SetName(attributes.GetValue("id"));
    // A second model read into the same target keeps the first one's "alive".
    if (outerModel == nullptr && exposure->GetParamRequestMask("alive") != 0 && objects.Find("alive") == nullptr)
    {
        auto* alive =
            new CConstEnableValueWrapper(static_cast<Core::IConstEnable*>(&targetModel), &Core::IConstEnable::IsEnabled,
                                         &targetModel.GetEnabledChangedEvent(), nullptr, nullptr);
        alive->GetMutableInfo().CopyFrom(BooleanSettingInfo("alive", false, "asleep;alive"));
        targetModel.AddConstParam("alive", static_cast<ISkinModel::TConstParamWrapper*>(alive), 7, true);
    }
    return true;
}

bool CSkinModelFactory::OnModelElementEnd()
{
    bool result = true;
    if (outerModel != nullptr)
    {
        ISkinDynamicObjectsDictionary& objects = targetModel.GetAllObjects();
        ISkinDynamicObjectsDictionary& outerObjects = outerModel->GetAllObjects();
        std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(objects.CreateIdIterator());
        for (ids->First(); !ids->IsDone(); ids->Next())
            result = outerObjects.Add(ids->GetValue(), objects.Find(ids->GetValue()), false) && result;
    }
    LogMessage(Core::IMessageLog::kInformation, "Pre-Linking objects (managing dynamic collections)...");
    result = RunCommands(preLinkCommands) && result;
    LogMessage(Core::IMessageLog::kInformation, "Setting up collections count...");
    for (auto& command : countCommands)
    {
        command->Execute();
        command.reset();
    }
    countCommands.clear();
    LogMessage(Core::IMessageLog::kInformation, "Linking objects...");
    result = RunCommands(connectCommands) && result;

    LogMessage(Core::IMessageLog::kInformation, "Storing objects information...");
    Core::CCharStringTokenizer persistent(persistentIds, ';');
    for (persistent.First(); !persistent.IsDone(); persistent.Next())
    {
        char const* id = persistent.GetToken().GetString();
        bool made = targetModel.MakePersistent(id, true);
        if (made && outerModel != nullptr)
            made = outerModel->MakePersistent(id, true);
        if (!made)
        {
            CCharString text(id);
            text.Append(": cannot make object persistent (already persistent or unknown object).");
            LogMessage(Core::IMessageLog::kWarning, text.GetString());
        }
    }
    Core::CCharStringTokenizer exposed(exposedIds, ';');
    for (exposed.First(); !exposed.IsDone(); exposed.Next())
    {
        char const* id = exposed.GetToken().GetString();
        if (!targetModel.Expose(id))
        {
            CCharString text(id);
            text.Append(": cannot expose object (already exposed or unknown object).");
            LogMessage(Core::IMessageLog::kWarning, text.GetString());
        }
    }
    if (outerModel == nullptr && scriptEngine != nullptr)
        scriptEngine->AttachModel(targetModel);
    LogMessage(Core::IMessageLog::kInformation, "Cleaning...");
    Clean();
    targetModel.SetEnabled(true);
    return result;
}

void CSkinModelFactory::LogMessage(int type, char const* text) { log.AddMessage(type, text, 0); }

CCharString CSkinModelFactory::Prefixed(char const* prefix, char const* name)
{
    CCharString text(prefix);
    text.Append(name);
    return text;
}

void CSkinModelFactory::AppendId(CCharString& list, char const* id)
{
    if (list.GetLength() > 0)
        list.Append(";");
    list.Append(id);
}

// Requests and lists.

void CSkinModelFactory::RequestReferencedObject(IConstNamedAttributes const& attributes, char const* name)
{
    char const* value = attributes.GetValue(name);
    if (value != nullptr)
        exposure->AddRequestedName(value);
}

void CSkinModelFactory::RequestIdList(char const* text)
{
    const CCharString list(text);
    Core::CCharStringTokenizer tokens(list, ';');
    for (tokens.First(); !tokens.IsDone(); tokens.Next())
        exposure->AddRequestedName(tokens.GetToken().GetString());
}

void CSkinModelFactory::AddPersistentId(char const* id) { AppendId(persistentIds, id); }

bool CSkinModelFactory::ReadLinkEnds(IConstNamedAttributes const& attributes, CCharString& from, CCharString& to)
{
    from = attributes.GetValue("from");
    to = attributes.GetValue("to");
    if (from.GetLength() > 0 && to.GetLength() > 0)
        return true;
    CCharString text(parser.GetCurrentElementName());
    text.Append(": invalid link, missing ");
    text.Append(to.GetLength() > 0 ? "from" : "to");
    text.Append(" attribute.");
    LogMessage(Core::IMessageLog::kError, text.GetString());
    return false;
}

bool CSkinModelFactory::ReadConnectionEnds(IConstNamedAttributes const& attributes, CCharString& first,
                                           CCharString& second)
{
    first = attributes.GetValue("id1");
    second = attributes.GetValue("id2");
    if (first.GetLength() > 0 && second.GetLength() > 0)
        return true;
    CCharString text(parser.GetCurrentElementName());
    text.Append(": invalid connection, missing ");
    text.Append(second.GetLength() > 0 ? "id1" : "id2");
    text.Append(" attribute.");
    LogMessage(Core::IMessageLog::kError, text.GetString());
    return false;
}

} // namespace Orvex::SkinEngine
