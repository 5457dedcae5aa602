/*
 * Applies the attributes of a skin element to descriptions, text converters and live objects, and
 * publishes some of the results in the target model. Descriptions take type, range, default and
 * unit first, since an enumeration list then recomputes the maximum from the minimum. The enabled,
 * reverse and refresh time readers share one path: set the object directly, ask
 * RequestedSettingName whether the skin wants that setting as a parameter, and only then add an
 * owned wrapper around the object. Their result is false only when the model refuses the new id.
 */
#include "SkinEngine/CSkinModelFactory.h"

#include "SkinEngine/SkinAttributeNames.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/KindAttributeReaders.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/IRefreshTime.h"
#include "core/NamedAttributesFunctions.h"
#include "core/TDestroyAdapter.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamTextEnumValueBuilderString.h"
#include "datamodel/CParamValueToText.h"
#include "datamodel/DataModelValueWrappers.h"
#include "datamodel/IObjectInfo.h"
#include "datamodel/IParamInfo.h"
#include "datamodel/IReverse.h"

#include <cstring>

// The attribute readers that the model elements (and the UI elements) share.

namespace Orvex::SkinEngine {

namespace Attribute = AttributeNames;

using namespace DataModel;
using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;
using Core::CCharString;
using ModelElements::BooleanSettingInfo;
using ModelElements::IsEmpty;

namespace {

// A value format is a printf number format without its '%' and 'f': digits, '.', '+', '-'
// and ' ' only, and together with them one floating-point conversion that the converter
// really prints.
bool IsValueFormat(char const* value, CCharString& format)
{
    // An empty text is refused although it would give "%f"; the caller then warns as for any other
    // bad format.
    if (IsEmpty(value))
        return false;
    for (char const* p = value; *p; ++p)
    {
        // Refusing '%', '*' and letters keeps the text from adding a second conversion or asking
        // for a further printf argument.
        if (std::strchr(".+- 0123456789", *p) == nullptr)
            return false;
    }
    // ".2" becomes "%.2f". The character test alone would also pass "1.2.3", so the converter
    // decides on the assembled format.
    format = "%";
    format.Append(value);
    format.Append("f");
    return CParamValueToText::IsUsableValueFormat(format.GetString());
}

} // namespace

// Only collects ids. MakePersistent and Expose of the model need a registered object, and neither
// is called here.
void CSkinModelFactory::RecordPersistenceAttributes(char const* id, IConstNamedAttributes const& attributes)
{
    if (Containers::AttributeEquals(attributes, Attribute::kPersistent, "true"))
        AppendId(persistentIds, id);
    if (Containers::AttributeEquals(attributes, Attribute::kExposed, "true"))
        AppendId(exposedIds, id);
}

// The description's present values serve as fallbacks, so the caller can preset them. The result
// turns false only when the enumeration string cannot be registered; a range mismatch just warns.
bool CSkinModelFactory::ApplyParamInfoAttributes(IParamInfo& info, IConstNamedAttributes const& attributes,
                                                 char const* prefix)
{
    bool result = true;
    const CCharString typeName = Prefixed(prefix, Attribute::kType);
    info.SetType(ReadParamTypeAttribute(attributes, typeName.GetString()));
    if (info.GetType() == 0)
    {
        // The boolean range goes in before min and max are read, so that explicit attributes can
        // still replace it.
        info.SetMin(0.0f);
        info.SetMax(1.0f);
    }
    const CCharString maxName = Prefixed(prefix, Attribute::kMax);
    const bool maxGiven = attributes.GetValue(maxName.GetString()) != nullptr;
    info.SetMax(Containers::GetFloatAttribute(attributes, maxName.GetString(), info.GetMax()));
    info.SetMin(
        Containers::GetFloatAttribute(attributes, Prefixed(prefix, Attribute::kMin).GetString(), info.GetMin()));
    info.SetDefault(Containers::GetFloatAttribute(attributes, Prefixed(prefix, Attribute::kDefault).GetString(),
                                                  info.GetDefault()));
    info.SetUnit(attributes.GetValue(Prefixed(prefix, Attribute::kUnit).GetString()));
    ApplyObjectInfoAttributes(info, attributes, prefix);

    char const* valueList = attributes.GetValue(Prefixed(prefix, Attribute::kEnumValues).GetString());
    // The text is compared again because GetType gives 1 for "integer" as well, and a value list
    // counts for an enumeration only.
    if (!Containers::AttributeEquals(attributes, typeName.GetString(), "enumeration") || valueList == nullptr)
        return result;
    // Values are one more than separators: "off;low;high" has 2, so with minimum 0 the maximum
    // becomes 2.
    const int separators = CCharString(valueList).CountOccurrences(";");
    // Warns only about a maximum the skin wrote itself. With min 1, max 5 and three values, 4
    // differs from 2: the warning is logged and the maximum still becomes 3.
    if (maxGiven && info.GetMax() - info.GetMin() != static_cast<float>(separators))
    {
        LogMessage(Core::IMessageLog::kWarning,
                   "the number of values in the enumeration list is different from specified min/max range");
    }
    info.SetMax(info.GetMin() + static_cast<float>(separators));
    auto* values = new CParamTextEnumValueBuilderString(&info);
    values->SetValue(valueList);
    values->GetStringInfo().SetName("Enum Values");
    char const* id = attributes.GetValue(Attribute::kId);
    if (!IsEmpty(id))
    {
        CCharString name(id);
        name.Append(prefix);
        name.Append(".");
        name.Append(Attribute::kEnumValues);
        // 7 is kObject | kDescriptions | kDefault. The model owns the string even when the id is
        // taken, so it must not be deleted here after a failure.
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

// Unlike the range attributes, name and comment have no fallback: an absent attribute passes null
// on and does not keep the earlier text.
bool CSkinModelFactory::ApplyObjectInfoAttributes(IObjectInfo& info, IConstNamedAttributes const& attributes,
                                                  char const* prefix)
{
    info.SetName(attributes.GetValue(Prefixed(prefix, Attribute::kName).GetString()));
    info.SetComment(attributes.GetValue(Prefixed(prefix, Attribute::kComment).GetString()));
    return true;
}

bool CSkinModelFactory::ApplyValueFormatAttributes(CParamValueToText& converter,
                                                   IConstNamedAttributes const& attributes)
{
    char const* value = attributes.GetValue(Attribute::kValueFormat);
    if (value != nullptr)
    {
        CCharString format;
        if (IsValueFormat(value, format))
        {
            // The converter is touched only after the check; a bad format leaves the one it
            // already had.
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
    char const* content = attributes.GetValue(Attribute::kContent);
    if (content != nullptr)
        converter.SetTextTemplate(content);
    // Suffix and digits are set on every call, so absent attributes reset them to false and -1,
    // whereas an absent format or content leaves the converter as it was.
    converter.SetValueSuffix(Containers::AttributeEquals(attributes, Attribute::kValueSuffix, "true"));
    converter.SetSignificantDigits(Containers::GetIntAttribute(attributes, Attribute::kSignificantDigits, -1));
    return true;
}

// Joins id and attribute name, such as "gain" and "enabled" to "gain.enabled", and asks the
// exposure for its mask. False means that no parameter is to be created: the element has no id, or
// the skin never requested the name. Without an id, settingName and mask stay untouched.
bool CSkinModelFactory::RequestedSettingName(IConstNamedAttributes const& attributes, char const* name,
                                             CCharString& settingName, int& mask) const
{
    char const* id = attributes.GetValue(Attribute::kId);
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
    const CCharString attribute = Prefixed(prefix, Attribute::kEnabled);
    // Only the exact text "false" disables; an absent attribute or any other text enables the
    // object.
    object.SetEnabled(!Containers::AttributeEquals(attributes, attribute.GetString(), "false"));
    CCharString name;
    int mask = 0;
    if (!RequestedSettingName(attributes, attribute.GetString(), name, mask))
        return true;
    // The wrapper works on the object through its address and its change event, so the object must
    // stay alive as long as the model uses the wrapper.
    auto* wrapper = new CEnableValueWrapper(&object, &Core::IConstEnable::IsEnabled, &Core::IEnable::SetEnabled,
                                            nullptr, nullptr, &object.GetEnabledChangedEvent(), nullptr, nullptr);
    // Runs after SetEnabled, so the description receives the state the skin chose, not the one the
    // object came with.
    wrapper->GetMutableInfo().CopyFrom(BooleanSettingInfo(name.GetString(), object.IsEnabled(), "disabled;enabled"));
    // The cast picks the AddParam overload for wrappers, which the model also disconnects at
    // teardown.
    return targetModel.AddParam(name.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask, true);
}

bool CSkinModelFactory::ApplyReverseAttribute(IReverse& object, IConstNamedAttributes const& attributes,
                                              char const* prefix)
{
    const CCharString attribute = Prefixed(prefix, Attribute::kReverse);
    // The opposite fallback to enabled: only the exact text "true" reverses, and an absent
    // attribute sets the object back to normal.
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
    // The name serves both as the attribute to read and as the ending of the setting's id, so it
    // must be settled before either use.
    if (name == nullptr)
        name = Attribute::kRefreshTimeMs;
    // Read before the change because it is needed twice: as the fallback for an absent attribute
    // and for the description below.
    const int previous = object.GetRefreshTime();
    object.SetRefreshTime(Containers::GetIntAttribute(attributes, name, previous));
    CCharString settingName;
    int mask = 0;
    if (!RequestedSettingName(attributes, name, settingName, mask))
        return true;
    // No change event is handed over here, unlike for the enabled and reverse wrappers.
    auto* wrapper =
        new CRefreshTimeValueWrapper(&object, &Core::IRefreshTime::GetRefreshTime, &Core::IRefreshTime::SetRefreshTime,
                                     nullptr, nullptr, nullptr, nullptr, nullptr);
    // The description gets the time from before the attribute was applied: if the object had 50
    // and the skin says 20, it runs with 20 while 50 goes in here.
    wrapper->GetMutableInfo().CopyFrom(CParamInfo(1, 0.0f, 1000000.0f, static_cast<float>(previous),
                                                  settingName.GetString(), "ms", nullptr, nullptr, true));
    return targetModel.AddParam(settingName.GetString(), static_cast<ISkinModel::TParamWrapper*>(wrapper), mask, true);
}

} // namespace Orvex::SkinEngine
