#include "SkinEngine/CSkinModelFactory.h"

#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/IScriptEngine.h"
#include "SkinEngine/KindAttributeReaders.h"
#include "core/IRefreshTime.h"
#include "core/NamedAttributesFunctions.h"
#include "core/TDestroyAdapter.h"
#include "core/IConstValueIterator.h"
#include "core/IDynamicObject.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamTextEnumValueBuilderString.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/DataModelValueWrappers.h"
#include "datamodel/IObjectInfo.h"
#include "datamodel/IParamInfo.h"
#include "datamodel/IReverse.h"

#include <cstring>

namespace Orvex::SkinEngine {

using namespace DataModel;
using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;
using Core::CCharString;

namespace {

bool IsEmpty(char const* text) { return text == nullptr || *text == '\0'; }

// The description of a published boolean setting: 0 to 1, the given default, its two value
// names.
CParamInfo BooleanSettingInfo(char const* name, bool value, char const* valueNames)
{
    return CParamInfo(0, 0.0f, 1.0f, value ? 1.0f : 0.0f, name, nullptr, nullptr, new CEnumToText(valueNames, 0),
                      true);
}

// A value format is a printf number format without its '%' and 'f': digits, '.', '+', '-'
// and ' ' only, and together with them one floating-point conversion that the converter
// really prints.
bool IsValueFormat(char const* value, CCharString& format)
{
    if (IsEmpty(value))
        return false;
    for (char const* p = value; *p; ++p)
    {
        if (std::strchr(".+- 0123456789", *p) == nullptr)
            return false;
    }
    format = "%";
    format.Append(value);
    format.Append("f");
    return CParamValueToText::IsUsableValueFormat(format.GetString());
}

} // namespace

CSkinModelFactory::CSkinModelFactory(Core::IMessageLog& log, CSkinParser& parser, ISkinModel& targetModel,
                                     ISkinModel* outerModel, IScriptEngine* scriptEngine)
    : log(log),
      parser(parser),
      targetModel(targetModel),
      outerModel(outerModel),
      scriptEngine(scriptEngine),
      lookupDictionary(nullptr),
      exposure(nullptr),
      preParsed(false),
      pendingForEach(nullptr),
      pendingCollection(nullptr)
{
    SelectLookup();
}

CSkinModelFactory::~CSkinModelFactory() { Clean(); }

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
        auto* refreshed = object != nullptr ? static_cast<Core::IRefreshTime*>(
                                                  object->GetInterfaceMutable(Core::IRefreshTime::InterfaceID))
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
    if (outerModel == nullptr && exposure->GetParamRequestMask("alive") != 0)
    {
        auto* alive = new CConstEnableValueWrapper(static_cast<Core::IConstEnable*>(&targetModel),
                                                   &Core::IConstEnable::IsEnabled, &targetModel.GetEnabledChangedEvent(),
                                                   nullptr, nullptr);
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

void CSkinModelFactory::RecordPersistenceAttributes(char const* id, IConstNamedAttributes const& attributes)
{
    if (Containers::AttributeEquals(attributes, "persistent", "true"))
        AppendId(persistentIds, id);
    if (Containers::AttributeEquals(attributes, "exposed", "true"))
        AppendId(exposedIds, id);
}

// Attribute readers.

bool CSkinModelFactory::ApplyParamInfoAttributes(IParamInfo& info, IConstNamedAttributes const& attributes,
                                                 char const* prefix)
{
    bool result = true;
    const CCharString typeName = Prefixed(prefix, "type");
    info.SetType(ReadParamTypeAttribute(attributes, typeName.GetString()));
    if (info.GetType() == 0)
    {
        info.SetMin(0.0f);
        info.SetMax(1.0f);
    }
    const CCharString maxName = Prefixed(prefix, "max");
    const bool maxGiven = attributes.GetValue(maxName.GetString()) != nullptr;
    info.SetMax(Containers::GetFloatAttribute(attributes, maxName.GetString(), info.GetMax()));
    info.SetMin(Containers::GetFloatAttribute(attributes, Prefixed(prefix, "min").GetString(), info.GetMin()));
    info.SetDefault(Containers::GetFloatAttribute(attributes, Prefixed(prefix, "default").GetString(), info.GetDefault()));
    info.SetUnit(attributes.GetValue(Prefixed(prefix, "unit").GetString()));
    ApplyObjectInfoAttributes(info, attributes, prefix);

    char const* valueList = attributes.GetValue(Prefixed(prefix, "enum_values").GetString());
    if (!Containers::AttributeEquals(attributes, typeName.GetString(), "enumeration") || valueList == nullptr)
        return result;
    const int separators = CCharString(valueList).CountOccurrences(";");
    if (maxGiven && info.GetMax() - info.GetMin() != static_cast<float>(separators))
    {
        LogMessage(Core::IMessageLog::kWarning,
                   "the number of values in the enumeration list is different from specified min/max range");
    }
    info.SetMax(info.GetMin() + static_cast<float>(separators));
    auto* values = new CParamTextEnumValueBuilderString(&info);
    values->SetValue(valueList);
    values->GetStringInfo().SetName("Enum Values");
    char const* id = attributes.GetValue("id");
    if (!IsEmpty(id))
    {
        CCharString name(id);
        name.Append(prefix);
        name.Append(".enum_values");
        result = targetModel.AddString(name.GetString(), static_cast<TStringObject*>(values), 7, true) && result;
    }
    else
    {
        // The description prints through the string's converter: keep it alive with the
        // model instead of leaving the description a dangling converter.
        targetModel.AddOwnedObject(new CoreUtilities::TDestroyAdapter<CParamTextEnumValueBuilderString>(values));
    }
    return result;
}

bool CSkinModelFactory::ApplyObjectInfoAttributes(IObjectInfo& info, IConstNamedAttributes const& attributes,
                                                  char const* prefix)
{
    info.SetName(attributes.GetValue(Prefixed(prefix, "name").GetString()));
    info.SetComment(attributes.GetValue(Prefixed(prefix, "comment").GetString()));
    return true;
}

bool CSkinModelFactory::ApplyValueFormatAttributes(CParamValueToText& converter,
                                                   IConstNamedAttributes const& attributes)
{
    char const* value = attributes.GetValue("value_format");
    if (value != nullptr)
    {
        CCharString format;
        if (IsValueFormat(value, format))
        {
            converter.SetValueFormat(format.GetString());
        }
        else
        {
            CCharString text(parser.GetCurrentElementName());
            text.Append(", '");
            text.Append(value);
            text.Append("' : Invalid value format. Using default.");
            LogMessage(Core::IMessageLog::kWarning, text.GetString());
        }
    }
    char const* content = attributes.GetValue("content");
    if (content != nullptr)
        converter.SetTextTemplate(content);
    converter.SetValueSuffix(Containers::AttributeEquals(attributes, "value_suffix", "true"));
    converter.SetSignificantDigits(Containers::GetIntAttribute(attributes, "significant_digits", -1));
    return true;
}

bool CSkinModelFactory::RequestedSettingName(IConstNamedAttributes const& attributes, char const* name,
                                             CCharString& settingName, int& mask) const
{
    char const* id = attributes.GetValue("id");
    if (IsEmpty(id))
        return false;
    settingName = id;
    settingName.Append(".");
    settingName.Append(name);
    mask = exposure->GetParamRequestMask(settingName.GetString());
    return mask != 0;
}

bool CSkinModelFactory::ApplyEnabledAttribute(Core::IEnable& object, IConstNamedAttributes const& attributes,
                                              char const* prefix)
{
    const CCharString attribute = Prefixed(prefix, "enabled");
    object.SetEnabled(!Containers::AttributeEquals(attributes, attribute.GetString(), "false"));
    CCharString name;
    int mask = 0;
    if (!RequestedSettingName(attributes, attribute.GetString(), name, mask))
        return true;
    auto* wrapper = new CEnableValueWrapper(&object, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled,
                                            nullptr, nullptr, &object.GetEnabledChangedEvent(), nullptr, nullptr);
    wrapper->GetMutableInfo().CopyFrom(BooleanSettingInfo(name.GetString(), object.IsEnabled(), "disabled;enabled"));
    return targetModel.AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask, true);
}

bool CSkinModelFactory::ApplyReverseAttribute(IReverse& object, IConstNamedAttributes const& attributes,
                                              char const* prefix)
{
    const CCharString attribute = Prefixed(prefix, "reverse");
    object.SetReverse(Containers::AttributeEquals(attributes, attribute.GetString(), "true"));
    CCharString name;
    int mask = 0;
    if (!RequestedSettingName(attributes, attribute.GetString(), name, mask))
        return true;
    auto* wrapper = new CReverseValueWrapper(&object, &IReverse::IsReversed, &IReverse::SetReverse, nullptr, nullptr,
                                             &object.GetReverseChangedEvent(), nullptr, nullptr);
    wrapper->GetMutableInfo().CopyFrom(BooleanSettingInfo(name.GetString(), object.IsReversed(), "normal;reverse"));
    return targetModel.AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask, true);
}

bool CSkinModelFactory::ApplyRefreshTimeAttribute(Core::IRefreshTime& object, IConstNamedAttributes const& attributes,
                                                  char const* name)
{
    if (name == nullptr)
        name = "refresh_time_ms";
    const int previous = object.GetRefreshTime();
    object.SetRefreshTime(Containers::GetIntAttribute(attributes, name, previous));
    CCharString settingName;
    int mask = 0;
    if (!RequestedSettingName(attributes, name, settingName, mask))
        return true;
    auto* wrapper = new CRefreshTimeValueWrapper(&object, &Core::IRefreshTime::GetRefreshTime,
                                                 &Core::IRefreshTime::SetRefreshTime, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr);
    wrapper->GetMutableInfo().CopyFrom(CParamInfo(1, 0.0f, 1000000.0f, static_cast<float>(previous),
                                                  settingName.GetString(), "ms", nullptr, nullptr, true));
    return targetModel.AddParam(settingName.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask,
                                true);
}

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
