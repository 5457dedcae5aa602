/*
 * Runs the command pairs that connect a target to a model object found by identifier and later put
 * it back on a fallback. Executing the first command of a pair connects the target and tells
 * whether that worked; a missing object or one of the wrong kind leaves the target as it was and
 * logs an error if the model has a log. Executing the second returns the target to the fallback,
 * whatever it is connected to by then.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SkinEngine/CSkinModel.h"
#include "core/CMemMessageLog.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "widgets/controls/CParamControl.h"
#include "widgets/exposure/BindingCommands.h"

using namespace Orvex;
using namespace Orvex::DataModel::Exposure;
using Orvex::DataModel::Objects::CCaptureParam;
using Orvex::DataModel::Objects::CCaptureString;

namespace {

/// A model with a string "k1" and a parameter "p" (and its description "p.info"), and a
/// control on the model's fallback parameter.
struct CBindings
{
    CBindings()
    {
        model.AddString("k1", new CCaptureString, 1, true);
        param = new CCaptureParam;
        // A recognisable maximum: the description test reads 7 back to prove that "p.info" was the
        // description bound.
        param->GetParamInfo().SetMax(7.0f);
        model.AddParam("p", param, 3, true);
    }

    // Keeps only messages of type 0, in log order. Messages of other types show up only in the
    // log's total count.
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> errors;
        for (int i = 0; i < log.GetCount(); ++i)
            if (log.GetMessage(i).type == 0)
                errors.emplace_back(log.GetMessage(i).text.GetString());
        return errors;
    }

    // The order of these members matters: the model takes the log's address and the control starts
    // on the model's fallback parameter, so each is built after what it uses and destroyed before
    // it.
    CoreUtilities::CMemMessageLog log;
    SkinEngine::CSkinModel model{nullptr, nullptr, &log};
    CCaptureParam* param;
    DataModel::Controls::CParamControl control{model.GetFallbackParam()};
};

} // namespace

TEST(BindingCommands, BindOnlyAnObjectOfTheirKindAndRebindToTheFallback)
{
    struct Case
    {
        const char* id;
        bool withLog;
        bool bound;
        const char* error;
    };
    const Case cases[] = {
        {"p", true, true, nullptr},
        {"k1", true, false, "k1: Unknown parameter identifier (wrong object type)."},
        {"k2", true, false, "k2: Unknown identifier (object does not exist)."},
        {"k1", false, false, nullptr},
        {"k2", false, false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.id) + (c.withLog ? " with a log" : " without a log"));
        CBindings b;
        // Without a log a failed bind must still return false, just silently.
        if (!c.withLog)
            b.model.SetMessageLog(nullptr);
        SkinEngine::TParamObject& fallback = b.model.GetFallbackParam();
        auto commands = TParamBinding::Make(b.model.GetAllObjects(), b.control,
                                            &Core::TIConnect<SkinEngine::TParamObject>::Connect, fallback, c.id);
        // Make returns raw pointers; the two smart pointers take over their deletion.
        std::unique_ptr<TParamBinding::TConnect> bind(commands.first);
        std::unique_ptr<TParamBinding::TRebindWrapper> rebind(commands.second);
        // Taken after Make, so the difference checked below counts only what Execute logs.
        const int before = b.log.GetCount();

        EXPECT_EQ(c.bound, bind->Execute());
        EXPECT_EQ(c.bound ? static_cast<SkinEngine::TParamObject*>(b.param) : &fallback, &b.control.GetParam());
        const std::vector<std::string> expected =
            c.error != nullptr ? std::vector<std::string>{c.error} : std::vector<std::string>{};
        EXPECT_EQ(expected, b.Errors());
        // Counts messages of any type, so an extra one that Errors() filters out would fail here.
        EXPECT_EQ(before + (c.error != nullptr ? 1 : 0), b.log.GetCount());

        // Whatever the binding did, the control ends on the fallback; a control moved by
        // other code comes back too.
        b.control.Connect(*b.param);
        rebind->Execute();
        EXPECT_EQ(&fallback, &b.control.GetParam());
    }
}

TEST(BindingCommands, ADescriptionBindingRebindsToTheFallbackParametersDescription)
{
    CBindings b;
    DataModel::Objects::IConstParamInfo const& fallback = b.model.GetFallbackParam().GetInfo();
    // Viewed as the base class to which the SetParamInfo member pointer belongs.
    DataModel::Controls::CParamViewerConfig& config = b.control;
    auto commands = TParamInfoBinding::Make(b.model.GetAllObjects(), config,
                                            &DataModel::Controls::CParamViewerConfig::SetParamInfo, fallback, "p.info");
    std::unique_ptr<TParamInfoBinding::TConnect> bind(commands.first);
    std::unique_ptr<TParamInfoBinding::TRebindWrapper> rebind(commands.second);
    ASSERT_TRUE(bind->Execute());
    EXPECT_EQ(7.0f, config.GetParamInfo().GetMax());
    rebind->Execute();
    EXPECT_EQ(&fallback, &config.GetParamInfo());

    auto wrong = TParamInfoBinding::Make(b.model.GetAllObjects(), config,
                                         &DataModel::Controls::CParamViewerConfig::SetParamInfo, fallback, "k1");
    std::unique_ptr<TParamInfoBinding::TConnect> wrongBind(wrong.first);
    std::unique_ptr<TParamInfoBinding::TRebindWrapper> wrongRebind(wrong.second);
    EXPECT_FALSE(wrongBind->Execute());
    // The list covers both binds, so it also shows that the earlier bind to "p.info" logged no
    // error.
    EXPECT_EQ(std::vector<std::string>{"k1: Unknown parameter info identifier (wrong object type)."}, b.Errors());
    // The failed bind left the description that the rebind had set.
    EXPECT_EQ(&fallback, &config.GetParamInfo());
}
