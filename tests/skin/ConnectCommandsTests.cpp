/*
 * Checks commands that find a model object by id and, if it is of the wanted kind, pass it to a
 * setter, to a member taking a reference, or to one that takes the id as well. CObjects fills the
 * model, while a CCaptureParamLink or a CBinder receives what was found. Each test then compares
 * the result of Execute with what reached the receiver and with the text in the log, so a failure
 * has to show in the result and leave the receiver alone.
 */
#include <gtest/gtest.h>

#include "ModelFactoryTestSupport.h"
#include "SkinEngine/TConnectByRefCommand.h"
#include "SkinEngine/TConnectByRefWithIdCommand.h"
#include "SkinEngine/TConnectCommand.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureParamLink.h"
#include "datamodel/CConstantToCaptureParamAdapter.h"

#include <memory>

using namespace Orvex;
using namespace Orvex::SkinEngine;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;
using namespace ModelFactoryTest;

namespace {

using TSourceCommand = TConnectCommand<CCaptureParamLink, TConstParamObject>;
using TTargetCommand = TConnectCommand<CCaptureParamLink, TParamObject>;

// A writable "gain", a read-only "shown" and a curve "wave".
struct CObjects : CFactoryFixture
{
    // The initializers of gain and wave below run before this body, so both pointers are already
    // valid when they are added.
    CObjects()
    {
        model.AddParam("gain", gain, 1, true);
        // The cast picks the read-only interface, which is why "shown" can serve as a link's
        // source but not as its target.
        model.AddConstParam(
            "shown", static_cast<TConstParamObject*>(new CConstantToCaptureParamAdapter(nullptr, false)), 1, true);
        model.AddCurve("wave", wave, 1, true);
    }
    CCaptureParam* gain = new CCaptureParam;
    CCaptureCurve* wave = new CCaptureCurve;
};

// Records what the by-reference members receive.
struct CBinder
{
    // The name is copied into a std::string, so the record does not depend on how long the command
    // keeps its own text.
    void Bind(char const* name, TConstParamObject& object) { bound.emplace_back(name, &object); }
    void Record(TConstCurveObject& object) { recorded = &object; }
    std::vector<std::pair<std::string, TConstParamObject*>> bound;
    TConstCurveObject* recorded = nullptr;
};

} // namespace

TEST(ConnectCommands, AReferenceConnectsOnlyAnObjectOfTheWantedKind)
{
    struct Row
    {
        bool target; // the link's target (writable) or source (read-only)
        const char* id;
        bool connected;
        const char* error;
    };
    // "shown" appears twice on purpose: the same id connects as a source and fails as a target. A
    // wrong kind and an absent id give different messages, and as the id is the prefix, the empty
    // id yields a text that starts with the colon.
    const Row rows[] = {
        {false, "gain", true, nullptr},
        {false, "shown", true, nullptr},
        {true, "gain", true, nullptr},
        {true, "shown", false, "shown: Unknown parameter identifier (wrong object type)."},
        {false, "wave", false, "wave: Unknown read only parameter identifier (wrong object type)."},
        {true, "missing", false, "missing: Unknown identifier (object does not exist)."},
        {false, "", false, ": Unknown identifier (object does not exist)."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.target ? "to " : "from ") + row.id);
        CCaptureParamLink link;
        CObjects objects;
        std::unique_ptr<Core::TIReturnCommand<bool>> command;
        if (row.target)
            command.reset(
                new TTargetCommand(objects.model.GetAllObjects(), &link, &CCaptureParamLink::SetTarget, row.id));
        else
            command.reset(
                new TSourceCommand(objects.model.GetAllObjects(), &link, &CCaptureParamLink::SetSource, row.id));
        EXPECT_EQ(row.connected, command->Execute());
        const bool connected = row.target ? link.GetTarget() != nullptr : link.GetSource() != nullptr;
        EXPECT_EQ(row.connected, connected);
        // A null error stands for an empty log; it needs its own branch because a std::string must
        // not be built from a null pointer.
        EXPECT_EQ(row.error ? std::vector<std::string>{row.error} : std::vector<std::string>{},
                  Messages(objects.log, 0));
        // The link is declared before the objects and therefore outlives them, so it is
        // disconnected while its parameter still exists.
        link.Disconnect();
    }
}

TEST(ConnectCommands, TheIdIsCopiedAndHandedToMembersThatBindByName)
{
    CObjects objects;
    CBinder binder;
    std::string id = "gain";
    TConnectByRefWithIdCommand<CBinder, TConstParamObject> bind(objects.model.GetAllObjects(), &binder, &CBinder::Bind,
                                                                id.c_str());
    // Overwrites the caller's text with one of equal length before Execute. A command that had
    // kept only the pointer would now see "xxxx" and find nothing.
    id = "xxxx";
    EXPECT_TRUE(bind.Execute());
    ASSERT_EQ(1u, binder.bound.size());
    EXPECT_EQ("gain", binder.bound[0].first);
    EXPECT_EQ(static_cast<TConstParamObject*>(objects.gain), binder.bound[0].second);

    TConnectByRefCommand<CBinder, TConstCurveObject> record(objects.model.GetAllObjects(), &binder, &CBinder::Record,
                                                            "wave");
    EXPECT_TRUE(record.Execute());
    EXPECT_EQ(static_cast<TConstCurveObject*>(objects.wave), binder.recorded);
    // "gain" exists but is no curve, so Record must not run: recorded still holds "wave" from the
    // command before.
    TConnectByRefCommand<CBinder, TConstCurveObject> wrong(objects.model.GetAllObjects(), &binder, &CBinder::Record,
                                                           "gain");
    EXPECT_FALSE(wrong.Execute());
    EXPECT_EQ(static_cast<TConstCurveObject*>(objects.wave), binder.recorded);
}

TEST(ConnectCommands, ADictionaryWithoutLogFailsSilently)
{
    CCaptureParamLink link;
    CObjects objects;
    objects.model.SetMessageLog(nullptr);
    // "shown" is present but read-only, so this takes the wrong-kind path, which would write a
    // message if the model still had its log.
    TTargetCommand command(objects.model.GetAllObjects(), &link, &CCaptureParamLink::SetTarget, "shown");
    EXPECT_FALSE(command.Execute());
    EXPECT_EQ(0, objects.log.GetCount());
}
