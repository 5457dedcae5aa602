/*
 * Checks how the skin elements handler ties targets to model objects by the ids in an element's
 * attributes. A Connect call takes the target and its attributes, OnModelElementEnd on the
 * handler's model factory then reports whether the ids were resolved, and Unload on the skin data
 * moves the registered targets to the model's fallback objects. The tests follow that order and
 * compare addresses, so they prove which object a target holds and not merely that it holds one.
 */
#include "skin_ui/CGUISkinData.h"
#include "skin_ui/CSkinUIElementsHandler.h"

#include "SkinEngine/CSkinParser.h"
#include "core/CMemMessageLog.h"
#include "core/CNamedAttributes.h"
#include "datamodel/CAction.h"
#include "datamodel/CCaptureCurve.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CCaptureSurface.h"
#include "gui/CResourcesManager.h"
#include "widgets/controls/CParamViewerConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::SkinEngine {
namespace {

using DataModel::Objects::IConstAction;
using DataModel::Objects::IConstParamInfo;

// Stands in for a widget by remembering the last object it was connected to. Null means that
// Connect has not been called since the target was made or since a test cleared the field.
template <class T>
struct CTarget : Core::TIConnect<T>
{
    void Connect(T& connected) override { object = &connected; }
    T const* object = nullptr;
};

// Gives each CAction a command to hold. The tests compare the addresses of actions and do not
// execute them.
struct CNoCommand : Core::ICommand
{
    void Execute() override {}
};

/// A handler on skin data whose model holds one object of every kind: "p" (with "p.info"),
/// "s", "c", "f", "a" and "a2".
class Bindings : public ::testing::Test
{
protected:
    // By the time this body runs, all the members below have been initialised, including the raw
    // pointers declared after the handler. The casts choose the interface under which each object
    // is added.
    Bindings()
    {
        ISkinModel& model = data.GetModel();
        model.AddParam("p", param, 3, true);
        model.AddString("s", static_cast<TStringObject*>(text), 1, true);
        model.AddCurve("c", static_cast<TCurveObject*>(curve), 1, true);
        model.AddConstSurface("f", static_cast<TConstSurfaceObject*>(surface), 1, true);
        model.AddAction("a", action, true);
        model.AddAction("a2", otherAction, true);
    }

    CoreUtilities::CMemMessageLog log;
    CGUISkinData data{nullptr, nullptr, &log};
    CSkinParser parser{log};
    GUI::CResourcesManager resources;
    // Members are initialised in declaration order, so the log, parser, data and resources whose
    // addresses are passed here have to stay declared above the handler.
    CSkinUIElementsHandler handler{&log, &parser, &data, &resources, nullptr};
    DataModel::Objects::CCaptureParam* param = new DataModel::Objects::CCaptureParam;
    DataModel::Objects::CCaptureString* text = new DataModel::Objects::CCaptureString;
    DataModel::Objects::CCaptureCurve* curve = new DataModel::Objects::CCaptureCurve;
    DataModel::Objects::CCaptureSurface* surface = new DataModel::Objects::CCaptureSurface;
    DataModel::Objects::CAction* action = new DataModel::Objects::CAction(new CNoCommand, true);
    DataModel::Objects::CAction* otherAction = new DataModel::Objects::CAction(new CNoCommand, true);
};

TEST_F(Bindings, EachOperationBindsItsIdInTheLinkPhaseAndFallsBackAtUnload)
{
    ISkinModel& model = data.GetModel();
    // Binds a new target with the attributes; gives what the target is bound to now.
    using TBinding = std::function<std::function<void const*()>(Containers::IConstNamedAttributes const&)>;
    // Wraps a new target and one Connect call into a binder that fits the table whatever the
    // target's type. The binder and the getter it returns share ownership of the target, so it
    // outlives both the link phase and the unload. The getter reads the field when called, not
    // when made, which lets the same getter show the bound object first and the fallback later.
    auto kind = [this](auto* target, auto connect) {
        std::shared_ptr<std::remove_pointer_t<decltype(target)>> held(target);
        return [this, held, connect](Containers::IConstNamedAttributes const& attributes) {
            connect(handler, *held, attributes);
            // The type is lost here, and the interfaces of one object may lie at different
            // addresses. The expected pointers in the table are therefore cast to the target's own
            // interface before they become void pointers.
            return std::function<void const*()>([held] { return static_cast<void const*>(held->object); });
        };
    };
    // The config starts on the fallback's info, so finding the parameter's info after the link
    // phase proves that it was rebound. It stays outside the table because it is read through
    // GetParamInfo and not through a CTarget.
    auto config = std::make_shared<DataModel::Controls::CParamViewerConfig>(model.GetFallbackParam().GetInfo());
    struct CRow
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> attributes;
        TBinding bind;
        void const* bound;
        void const* fallback;
    };
    // Some rows carry a decoy. With action_id "a2" and action "a", the result must be the object
    // of "a", even though action_id is set first. In the prefixed parameter row the plain param_id
    // names the string "s", so a handler that ignored "x_" would not reach the parameter "p".
    const std::vector<CRow> rows = {
        {"action",
         {{"action", "a"}},
         kind(new CTarget<IConstAction>, [](auto& h, auto& t, auto& a) { h.ConnectAction(t, a); }),
         static_cast<IConstAction*>(action),
         &static_cast<IConstAction&>(model.GetFallbackAction())},
        {"action wins over action_id",
         {{"action_id", "a2"}, {"action", "a"}},
         kind(new CTarget<IConstAction>, [](auto& h, auto& t, auto& a) { h.ConnectAction(t, a); }),
         static_cast<IConstAction*>(action),
         &static_cast<IConstAction&>(model.GetFallbackAction())},
        {"action_id alone",
         {{"action_id", "a2"}},
         kind(new CTarget<IConstAction>, [](auto& h, auto& t, auto& a) { h.ConnectAction(t, a); }),
         static_cast<IConstAction*>(otherAction),
         &static_cast<IConstAction&>(model.GetFallbackAction())},
        {"read-only surface",
         {{"surface_id", "f"}},
         kind(new CTarget<TConstSurfaceObject>, [](auto& h, auto& t, auto& a) { h.ConnectConstSurface(t, a); }),
         static_cast<TConstSurfaceObject*>(surface),
         &static_cast<TConstSurfaceObject&>(model.GetFallbackSurface())},
        {"read-only parameter",
         {{"param_id", "p"}},
         kind(new CTarget<TConstParamObject>, [](auto& h, auto& t, auto& a) { h.ConnectConstParam(t, a); }),
         static_cast<TConstParamObject*>(param),
         &static_cast<TConstParamObject&>(model.GetFallbackParam())},
        {"parameter with a prefix",
         {{"param_id", "s"}, {"x_param_id", "p"}},
         kind(new CTarget<TParamObject>, [](auto& h, auto& t, auto& a) { h.ConnectParam(t, a, "x_"); }),
         static_cast<TParamObject*>(param),
         &static_cast<TParamObject&>(model.GetFallbackParam())},
        {"writable string",
         {{"string_id", "s"}},
         kind(new CTarget<TStringObject>, [](auto& h, auto& t, auto& a) { h.ConnectString(t, a, nullptr); }),
         static_cast<TStringObject*>(text),
         &model.GetFallbackString()},
        {"read-only string with a prefix",
         {{"y_string_id", "s"}},
         kind(new CTarget<TConstStringObject>, [](auto& h, auto& t, auto& a) { h.ConnectConstString(t, a, "y_"); }),
         static_cast<TConstStringObject*>(text),
         &static_cast<TConstStringObject&>(model.GetFallbackString())},
        {"read-only curve",
         {{"curve_id", "c"}},
         kind(new CTarget<TConstCurveObject>, [](auto& h, auto& t, auto& a) { h.ConnectConstCurve(t, a, nullptr); }),
         static_cast<TConstCurveObject*>(curve),
         &static_cast<TConstCurveObject&>(model.GetFallbackCurve())},
    };
    std::vector<std::function<void const*()>> targets;
    for (CRow const& row : rows)
    {
        Containers::CNamedAttributes attributes;
        for (auto const& [name, value] : row.attributes)
            attributes.SetValue(name, value);
        targets.push_back(row.bind(attributes));
    }
    Containers::CNamedAttributes infoAttributes;
    infoAttributes.SetValue("z_param_info_id", "p.info");
    handler.ConnectParamInfo(*config, infoAttributes, "z_");

    // One call links every row and the config together. True means that no id failed, since a
    // single unknown id makes it return false.
    EXPECT_TRUE(handler.GetModelFactory().OnModelElementEnd()) << log.GetCount();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(rows[i].bound, targets[i]());
    }
    EXPECT_EQ(&param->GetInfo(), &config->GetParamInfo());

    // The table took the fallback addresses before this call, so the checks below also need the
    // fallback objects to keep their addresses through the unload.
    data.Unload();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(rows[i].fallback, targets[i]());
    }
    EXPECT_EQ(&model.GetFallbackParam().GetInfo(), &config->GetParamInfo());
}

TEST_F(Bindings, AnElementWithoutItsIdBindsNothingAndRegistersNoFallback)
{
    CTarget<TStringObject> target;
    Containers::CNamedAttributes attributes;
    attributes.SetValue("string_id", "s"); // not the prefixed name the element asks for
    handler.ConnectString(target, attributes, "x_");
    EXPECT_TRUE(handler.GetModelFactory().OnModelElementEnd());
    EXPECT_EQ(nullptr, target.object);
    EXPECT_EQ(0, log.GetMessageCount(Core::IMessageLog::kError));
    // A registered release would connect the target to the fallback string here, so a pointer that
    // is still null shows that the earlier Connect call left nothing behind.
    data.Unload();
    EXPECT_EQ(nullptr, target.object) << "no rebinding was registered";
}

TEST_F(Bindings, AParameterElementWithoutItsIdIsConnectedToTheFallbackAtOnce)
{
    // A parameter widget is made listening to nothing: without an id it still needs the
    // fallback, as when its id is not found.
    CTarget<TParamObject> target;
    Containers::CNamedAttributes attributes;
    attributes.SetValue("param_id", "p"); // not the prefixed name the element asks for
    handler.ConnectParam(target, attributes, "x_");
    // This is checked before the link phase, so the fallback must come from ConnectParam itself.
    // ConnectString in the test above leaves its target null in the same situation.
    EXPECT_EQ(&static_cast<TParamObject&>(data.GetModel().GetFallbackParam()), target.object);
    EXPECT_TRUE(handler.GetModelFactory().OnModelElementEnd());
    EXPECT_EQ(&static_cast<TParamObject&>(data.GetModel().GetFallbackParam()), target.object);
    EXPECT_EQ(0, log.GetMessageCount(Core::IMessageLog::kError));
    // The target already holds the fallback, so without this reset the last check would pass even
    // if Unload did nothing.
    target.object = nullptr;
    data.Unload();
    EXPECT_EQ(&static_cast<TParamObject&>(data.GetModel().GetFallbackParam()), target.object)
        << "the release is registered (a target that does not listen takes the fallback again)";
}

TEST_F(Bindings, AnUnknownIdIsReportedAndTheTargetStaysOnItsFallback)
{
    CTarget<TConstStringObject> target;
    Containers::CNamedAttributes attributes;
    attributes.SetValue("string_id", "missing");
    handler.ConnectConstString(target, attributes, nullptr);
    EXPECT_FALSE(handler.GetModelFactory().OnModelElementEnd());
    // The failed lookup does not connect the target, which is still null as it was made. It
    // receives the fallback string only at Unload, so the release is registered even for an id
    // that was never found.
    EXPECT_EQ(nullptr, target.object);
    ASSERT_EQ(1, log.GetMessageCount(Core::IMessageLog::kError));
    bool found = false;
    // The log may hold messages besides the one error, so every entry is searched, and the text
    // and level have to match in the same entry.
    for (int i = 0; i < log.GetCount(); ++i)
        found = found || (std::string(log.GetMessage(i).text.GetString()) ==
                              "missing: Unknown identifier (object does not exist)." &&
                          log.GetMessage(i).level == 0);
    EXPECT_TRUE(found);
    data.Unload();
    EXPECT_EQ(&static_cast<TConstStringObject&>(data.GetModel().GetFallbackString()), target.object);
}

} // namespace
} // namespace Orvex::SkinEngine
