/*
 * Handles actions in two passes: the pre-parse pass requests the string that an OpenUrl action
 * refers to, and the build pass creates the action if its id was requested. The url is either a
 * quoted literal, which becomes a string object connected at once, or an id, which is queued as a
 * reference and connected later.
 */
#include "SkinEngine/model/elements/ModelElements.h"

#include "SkinEngine/COpenUrlFunctionWrapperCommand.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/TConnectByRefCommand.h"
#include "SkinEngine/model/elements/ElementSupport.h"
#include "core/NamedAttributesFunctions.h"
#include "core/TDestroyAdapter.h"
#include "datamodel/CAction.h"
#include "datamodel/CConstCaptureString.h"

#include <cstring>
#include <string>

namespace Orvex::SkinEngine::ModelElements {

using namespace DataModel;
using namespace DataModel::Objects;

bool PreParseFunctionInvokeAction(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    // The action's own id is not requested: an action exists only when a UI element asks.
    char const* url = attributes.GetValue(Attribute::kArgUrl);
    // A quoted literal names no object, so there is nothing to request for it.
    if (Containers::AttributeEquals(attributes, Attribute::kFunction, "OpenUrl") && url != nullptr &&
        !IsQuotedLiteral(url))
        factory.GetExposure().AddRequestedName(url);
    return true;
}

bool BuildFunctionInvokeAction(CSkinModelFactory& factory, IConstNamedAttributes const& attributes)
{
    char const* id = RequiredId(factory, attributes, "action");
    if (id == nullptr)
        return false;
    // Tested before function and url are checked, so an action that nobody requested logs nothing
    // about them and does not fail.
    if (factory.GetExposure().GetStringRequestMask(id) == 0)
        return true;
    char const* function = attributes.GetValue(Attribute::kFunction);
    if (IsEmpty(function))
    {
        factory.LogMessage(Core::IMessageLog::kError, "Cannot create action, 'function' field is empty.");
        return false;
    }
    if (std::strcmp(function, "OpenUrl") != 0)
    {
        CCharString text(function);
        text.Append(": unkown function");
        factory.LogMessage(Core::IMessageLog::kError, text.GetString());
        return false;
    }
    char const* url = attributes.GetValue(Attribute::kArgUrl);
    // Only an absent url is refused here; unlike function, an empty one passes this test.
    if (url == nullptr)
    {
        factory.LogMessage(Core::IMessageLog::kError, "Cannot create action, 'file_name' field is empty.");
        return false;
    }
    auto* command = new COpenUrlFunctionWrapperCommand(factory.GetUrlOpener());
    factory.GetTargetModel().AddConnector(command, false);
    if (IsQuotedLiteral(url))
    {
        // Drops the first and last character: a literal of 5 characters, quotes included, gives
        // the 3 from index 1. The text must be at least 2 long, or the subtraction wraps.
        const std::string literal(url + 1, std::strlen(url) - 2);
        auto* text = new DataModel::Objects::CConstCaptureString(literal.c_str());
        factory.GetTargetModel().AddOwnedObject(
            new CoreUtilities::TDestroyAdapter<DataModel::Objects::CConstCaptureString>(text));
        command->Connect(*text);
    }
    else
    {
        // The id is looked up in the link phase, so the string may be declared after the action.
        factory.QueueReference(
            new TConnectByRefCommand<COpenUrlFunctionWrapperCommand, TConstStringObject>(
                factory.GetLookupDictionary(), command, &COpenUrlFunctionWrapperCommand::Connect, url),
            url, command);
    }
    // A refused id (a duplicate, reported by the dictionary) does not fail the element.
    factory.GetTargetModel().AddAction(id, new DataModel::Objects::CAction(command, true), true);
    return true;
}

} // namespace Orvex::SkinEngine::ModelElements
