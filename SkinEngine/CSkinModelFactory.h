#pragma once

#include "SkinEngine/COpenUrlFunctionWrapperCommand.h"
#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/SkinAttributeNames.h"
#include "core/CCharString.h"
#include "core/CCharStringTokenizer.h"
#include "core/CNamedAttributes.h"
#include "core/ICommand.h"
#include "core/IConstNamedAttributes.h"
#include "core/IMessageLog.h"
#include "core/TIReturnCommand.h"
#include "SkinEngine/TConnectCommand.h"
#include "core/NamedAttributesFunctions.h"
#include "datamodel/MuxFunctions.h"
#include "datamodel/TMultipleCaptureObjectLink.h"
#include "math/IFunction.h"
#include "math/TNFunctionsAggregate.h"

#include <memory>
#include <vector>

namespace Orvex::Core {
class IRefreshTime;
}

namespace Orvex::DataModel {
class IObjectInfo;
class IReverse;
namespace Objects {
class CParamValueToText;
class IParamInfo;
} // namespace Objects
} // namespace Orvex::DataModel

namespace Orvex::SkinEngine {

class CForEachSkinCollection;
class CLinkEndsGuard;
class CSkinCollection;
class ISkinCollectionItemFactory;
class CSkinParser;
class IScriptEngine;

/// Builds the objects of a skin model from the MODEL part of a skin. References between
/// objects are queued as connect commands and resolved together in the link phase, so an
/// element may name an object declared later in the model. This class owns the passes, the
/// queues and the link phase; each element family's creator lives in model/elements/ and is
/// registered from one table there.
///
/// The attribute readers take an optional prefix (null: none) put before every attribute
/// name they read. Readers that can publish a run-time setting (<id>.enabled, <id>.reverse,
/// <id>.refresh_time_ms, <id>.enum_values) do so only when that name was requested, and
/// return false only when the model refuses it; the setting itself is applied in any case.
///
/// Log, parser, models and script engine are borrowed. Used on the thread that loads the
/// skin; takes no lock.
class CSkinModelFactory
{
public:
    /// Registers the parse-pass handlers on the parser at once. The owner resets the
    /// parser's handlers before the factory goes.
    CSkinModelFactory(Core::IMessageLog& log, CSkinParser& parser, ISkinModel& targetModel, ISkinModel* outerModel,
                      IScriptEngine* scriptEngine);
    CSkinModelFactory(CSkinModelFactory const&) = delete;
    CSkinModelFactory& operator=(CSkinModelFactory const&) = delete;
    /// Clean; objects already handed to a model stay with it.
    virtual ~CSkinModelFactory();

    /// Ids are then looked up and requested in the outer model (when set), else in the
    /// target model.
    void SetOuterModel(ISkinModel* outerModel);
    /// What the "OpenUrl" actions built from now on (and those of collection items made
    /// later) open their text with; null, the default, opens nothing. The skin's owner gives
    /// Orvex::GUI::OpenWithSystem.
    void SetUrlOpener(COpenUrlFunctionWrapperCommand::TOpener opener) { urlOpener = opener; }
    /// The guard that watches the ends of this model's references (borrowed; the items of a
    /// collection share their collection's, each watching under its model); null, the
    /// default, makes one per model read, owned by the target model.
    void SetLinkGuard(CLinkEndsGuard* guard) { sharedLinkGuard = guard; }
    /// The table that the owner fills before parsing; every pass hands it to the parser.
    Containers::CNamedAttributes& GetVariables() { return variables; }

    /// Empties the id lists, clears the pre-parsed flag and destroys every queued command
    /// without running it.
    void Clean();

    // The MODEL element, also called by owners that have none.

    /// Gives the objects already in the target model the refresh times of the attributes
    /// (<id>_refresh_time, else refresh_time_ms), names the model after "id" and, in a
    /// top-level model, publishes "alive" when it was requested.
    bool OnModelElementStart(Containers::IConstNamedAttributes const& attributes);
    /// The link phase: a nested model's objects become reachable in the outer dictionary,
    /// the queued commands run once in order (collection sources, collection counts, then
    /// every other reference), the listed ids are made persistent and exposed (a failure
    /// is a warning), the factory is cleaned and the target model enabled. False when an
    /// add to the outer dictionary or a command failed; every command runs regardless.
    bool OnModelElementEnd();

    // Passes.

    /// Requests what the file's elements refer to; true when the pass succeeded.
    bool PreParse(char const* path);
    /// Builds the file's objects: everything when the pre-parsed flag is set or prePass is
    /// false, else only what a pre-parse pass run first requested; a failing pre-parse
    /// stops before building anything. Both failures log "Fatal error: model parsing
    /// failed".
    bool Parse(char const* path, bool prePass);
    /// Register the model elements' handlers of one pass on the parser (the UI element
    /// handler registers them in its own passes, too).
    void RegisterPreParseHandlers();
    void RegisterParseHandlers();
    /// Hands every variable of the table to the parser.
    void ExportVariablesToParser();

    // Requests and lists.

    /// Requests the value of the attribute when the element carries it.
    void RequestReferencedObject(Containers::IConstNamedAttributes const& attributes, char const* name);
    /// Requests every ";"-separated id of text (an empty text requests nothing, adjacent
    /// separators request the empty id).
    void RequestIdList(char const* text);
    /// Appends an id to the ids made persistent in the link phase.
    void AddPersistentId(char const* id);

    // Collections (also used by the UI element handler).

    /// The parse-pass starts of COLLECTION and FOREACH: the children are recorded and the
    /// collection becomes the pending one of its kind.
    bool OnCollectionElementStart(Containers::IConstNamedAttributes const& attributes);
    bool OnForEachElementStart(Containers::IConstNamedAttributes const& attributes);
    /// Hands the item factory to the pending collection of that kind (which owns it and
    /// stops being pending); without one the factory is destroyed. True.
    bool SetCollectionItemFactory(ISkinCollectionItemFactory* itemFactory);
    bool SetForEachItemFactory(ISkinCollectionItemFactory* itemFactory);
    /// Whether a collection of that kind waits for its item factory.
    bool HasPendingCollection() const { return pendingCollection != nullptr; }
    bool HasPendingForEach() const { return pendingForEach != nullptr; }

    // Attribute readers.

    /// "type", "max", "min", "default", "unit", "name", "comment" and, for an enumeration,
    /// "enum_values" (the maximum then becomes min + the number of separators).
    bool ApplyParamInfoAttributes(DataModel::Objects::IParamInfo& info,
                                  Containers::IConstNamedAttributes const& attributes, char const* prefix);
    /// "name" and "comment"; an absent attribute clears its field.
    bool ApplyObjectInfoAttributes(DataModel::IObjectInfo& info, Containers::IConstNamedAttributes const& attributes,
                                   char const* prefix);
    /// "value_format" (a printf number format without '%' and 'f', such as ".2" or "+.1"),
    /// "content", "value_suffix" and "significant_digits". A format that would not print
    /// exactly one floating-point number is refused with a warning and the converter's
    /// format is kept.
    bool ApplyValueFormatAttributes(DataModel::Objects::CParamValueToText& converter,
                                    Containers::IConstNamedAttributes const& attributes);
    /// Enabled unless "enabled" is exactly "false"; may publish <id>.<prefix>enabled.
    bool ApplyEnabledAttribute(Core::IEnable& object, Containers::IConstNamedAttributes const& attributes,
                               char const* prefix);
    /// Reversed when "reverse" is exactly "true"; may publish <id>.<prefix>reverse.
    bool ApplyReverseAttribute(DataModel::IReverse& object, Containers::IConstNamedAttributes const& attributes,
                               char const* prefix);
    /// The refresh time from the attribute name (null: "refresh_time_ms"), kept when absent
    /// or not a number; may publish <id>.<name>.
    bool ApplyRefreshTimeAttribute(Core::IRefreshTime& object, Containers::IConstNamedAttributes const& attributes,
                                   char const* name);
    /// Queues the id for persistence when "persistent" is exactly "true" and for exposure
    /// when "exposed" is.
    void RecordPersistenceAttributes(char const* id, Containers::IConstNamedAttributes const& attributes);
    /// "from" and "to"; false with an error naming the missing attribute when one is absent
    /// or empty ("to" when both are).
    bool ReadLinkEnds(Containers::IConstNamedAttributes const& attributes, Core::CCharString& from,
                      Core::CCharString& to);
    /// The same with "id1" and "id2".
    bool ReadConnectionEnds(Containers::IConstNamedAttributes const& attributes, Core::CCharString& first,
                            Core::CCharString& second);

    /// The attributes that the multiple links share: "trigger_condition" ("modify": the link
    /// recomputes on source changes only), the ";"-separated "from" and "to" ids, queued as
    /// one source command per "from" token and then one target command per "to" token, and
    /// "enabled". False, with nothing queued, when an end is missing.
    template <class Link>
    bool ReadMultipleLink(Containers::IConstNamedAttributes const& attributes, Link& link)
    {
        link.SetSourceChangesOnly(Containers::AttributeEquals(attributes, AttributeNames::kTriggerCondition, "modify"));
        Core::CCharString from;
        Core::CCharString to;
        if (!ReadLinkEnds(attributes, from, to))
            return false;
        QueueMultipleLinkEnds(link, link, from, to);
        return ApplyEnabledAttribute(link, attributes, nullptr);
    }

    /// The combining function named by "mux_function"; the mean for any other text.
    static DataModel::Objects::TMuxFunction GetMuxFunction(Containers::IConstNamedAttributes const& attributes);
    /// A new operation prototype for "mux_function" "+", "-", "/" or "*" (owned by the
    /// caller), else null.
    static Math::TNFunctionsAggregate<Math::IFunction>*
    GetCurveOperation(Containers::IConstNamedAttributes const& attributes);

    // What the element creators of model/elements/ build with.

    ISkinModel& GetTargetModel() { return targetModel; }
    /// The outer model when set, else the target model: where ids are looked up and requested,
    /// and what collection items are built for.
    ISkinModel& GetLookupModel() { return outerModel != nullptr ? *outerModel : targetModel; }
    ISkinModelExposure& GetExposure() { return *exposure; }
    ISkinDynamicObjectsDictionary& GetLookupDictionary() { return *lookupDictionary; }
    CSkinParser& GetParser() { return parser; }
    IScriptEngine* GetScriptEngine() const { return scriptEngine; }
    COpenUrlFunctionWrapperCommand::TOpener GetUrlOpener() const { return urlOpener; }
    /// A message of the factory (level 0).
    void LogMessage(int type, char const* text);
    /// id + "." + name when the element has a non-empty id and that name was requested as
    /// a parameter; its request mask is stored in mask.
    bool RequestedSettingName(Containers::IConstNamedAttributes const& attributes, char const* name,
                              Core::CCharString& settingName, int& mask) const;
    /// Queues the command of a reference by id from holder, which is disconnected when the
    /// object under id leaves the lookup dictionary (a collection item that goes).
    void QueueReference(Core::TIReturnCommand<bool>* command, char const* id, Core::IDisconnect* holder);
    /// Queues a reference that is resolved once in the link phase (the factory owns it).
    void QueueConnectCommand(Core::TIReturnCommand<bool>* command) { connectCommands.emplace_back(command); }
    /// Queues a command that connects a FOREACH to a source collection; runs first in the
    /// link phase.
    void QueuePreLinkCommand(Core::TIReturnCommand<bool>* command) { preLinkCommands.emplace_back(command); }
    /// Queues the start count of a COLLECTION; runs after the pre-link commands.
    void QueueCountCommand(Core::ICommand* command) { countCommands.emplace_back(command); }
    /// Appends an id (or a ";"-separated list) to the ids exposed in the link phase.
    void AddExposedId(char const* id);
    /// The collection whose recorded content is open (at most one of the two is set).
    void SetPendingCollections(CSkinCollection* collection, CForEachSkinCollection* forEach);

private:
    using TConnectCommandList = std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>>;

    /// The name prefix + name.
    static Core::CCharString Prefixed(char const* prefix, char const* name);
    /// Appends id to list, with ";" before it when the list holds something.
    static void AppendId(Core::CCharString& list, char const* id);
    void SelectLookup();
    /// The two ends of kind named by firstName and secondName; false with an error naming the
    /// missing one (the second when both are).
    bool ReadEnds(Containers::IConstNamedAttributes const& attributes, char const* firstName, char const* secondName,
                  char const* kind, Core::CCharString& first, Core::CCharString& second);
    /// Runs and destroys every command of the list, in order; the AND of their results.
    static bool RunCommands(TConnectCommandList& commands);

    template <class Link, class Source, class Target>
    void QueueMultipleLinkEnds(Link& link, DataModel::TMultipleCaptureObjectLink<Source, Target>&,
                               Core::CCharString const& from, Core::CCharString const& to)
    {
        using TBase = DataModel::TMultipleCaptureObjectLink<Source, Target>;
        Core::CCharStringTokenizer sources(from, ';');
        for (sources.First(); !sources.IsDone(); sources.Next())
        {
            QueueReference(new TConnectCommand<Link, Source>(*lookupDictionary, &link, &TBase::AddObject,
                                                             sources.GetToken().GetString()),
                           sources.GetToken().GetString(), &link);
        }
        Core::CCharStringTokenizer targets(to, ';');
        for (targets.First(); !targets.IsDone(); targets.Next())
        {
            QueueReference(new TConnectCommand<Link, Target>(*lookupDictionary, &link, &TBase::AddLinkedObject,
                                                             targets.GetToken().GetString()),
                           targets.GetToken().GetString(), &link);
        }
    }

    TConnectCommandList preLinkCommands;
    std::vector<std::unique_ptr<Core::ICommand>> countCommands;
    TConnectCommandList connectCommands;
    Core::CCharString persistentIds;
    Core::CCharString exposedIds;
    Core::IMessageLog& log;
    CSkinParser& parser;
    ISkinModel& targetModel;
    ISkinModel* outerModel;
    IScriptEngine* scriptEngine;
    ISkinDynamicObjectsDictionary* lookupDictionary;
    ISkinModelExposure* exposure;
    bool preParsed;
    CForEachSkinCollection* pendingForEach;
    CSkinCollection* pendingCollection;
    Containers::CNamedAttributes variables;
    /// The guard of the model being read (owned by the target model), made on first use.
    CLinkEndsGuard* linkGuard = nullptr;
    COpenUrlFunctionWrapperCommand::TOpener urlOpener = nullptr;
    CLinkEndsGuard* sharedLinkGuard = nullptr;
};

} // namespace Orvex::SkinEngine
