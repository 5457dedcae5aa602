/*
 * Implements the non-template helpers of the element creators: text tests, attribute lookup with a
 * fallback, the id check, the description of a boolean setting and the request of two ends. They
 * keep no state of their own; messages and requested names go through the factory that is passed
 * in.
 */
#include "SkinEngine/model/elements/ElementSupport.h"

#include "core/IConstNamedAttributes.h"
#include "core/IMessageLog.h"
#include "datamodel/CEnumToText.h"

#include <cstring>

namespace Orvex::SkinEngine::ModelElements {

bool IsEmpty(char const* text) { return text == nullptr || *text == '\0'; }

bool IsQuotedLiteral(char const* text)
{
    // Unlike IsEmpty, this needs a non-null text, since strlen reads it at once.
    const std::size_t length = std::strlen(text);
    // The length test stops a lone quote from counting as both opening and closing: ' has length 1
    // and fails, '' has length 2 and passes.
    return length >= 2 && text[0] == '\'' && text[length - 1] == '\'';
}

char const* AttributeOr(IConstNamedAttributes const& attributes, char const* name, char const* fallback)
{
    char const* value = attributes.GetValue(name);
    // Only a null value gets the fallback; an attribute that is present but empty is returned as
    // it is.
    return value != nullptr ? value : fallback;
}

DataModel::Objects::CParamInfo BooleanSettingInfo(char const* name, bool value, char const* valueNames)
{
    return DataModel::Objects::CParamInfo(0, 0.0f, 1.0f, value ? 1.0f : 0.0f, name, nullptr, nullptr,
                                          new DataModel::Objects::CEnumToText(valueNames, 0), true);
}

char const* RequiredId(CSkinModelFactory& factory, IConstNamedAttributes const& attributes, char const* kind)
{
    char const* id = attributes.GetValue(Attribute::kId);
    if (!IsEmpty(id))
        return id;
    if (kind != nullptr)
    {
        CCharString text("Cannot create ");
        text.Append(kind);
        text.Append(", id field is empty.");
        factory.LogMessage(Core::IMessageLog::kError, text.GetString());
    }
    return nullptr;
}

bool RequestEnds(CSkinModelFactory& factory, IConstNamedAttributes const& attributes,
                 bool (CSkinModelFactory::*read)(IConstNamedAttributes const&, CCharString&, CCharString&))
{
    CCharString first;
    CCharString second;
    (factory.*read)(attributes, first, second);
    // The result of read is ignored, so a missing end does not fail the pre-parse; the build
    // functions read the ends again and return false then.
    factory.GetExposure().AddRequestedName(first.GetString());
    factory.GetExposure().AddRequestedName(second.GetString());
    return true;
}

} // namespace Orvex::SkinEngine::ModelElements
