/*
 * Checks how the automation host keeps its registrations, touch states, current values and pending
 * set requests, and how it hands those requests to an effect. A request waits until AnswerRequests
 * passes it to the effect, which posts the value back as the current one. The tests cover that
 * loop on one thread and with a second thread posting, along with refusals and reference counting.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "HostEventText.h"

#include "CStubEffectParameters.h"
#include "platform/aax/AAX_UIDs.h"
#include "host/lib/CHostAutomation.h"

using HostTest::Describe;
using Orvex::Host::CHostAutomation;

namespace {

/// Answers requests by posting the value back as the current value, as an effect does.
class CEchoEffect : public HostTest::CStubEffectParameters
{
public:
    explicit CEchoEffect(CHostAutomation& host) : m_host(host) {}
    AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double value, AAX_EUpdateSource) override
    {
        // The list has no lock, so it belongs to the thread that calls AnswerRequests. to_string
        // writes six decimals, hence "P2=0.300000" in the expected answers.
        answers.push_back(std::string(id) + "=" + std::to_string(value));
        last = value;
        return m_host.PostCurrentValue(id, value);
    }
    std::vector<std::string> answers;
    // Starts at -1, outside the normalized range, so it cannot pass for an answered value.
    std::atomic<double> last{-1.0};

private:
    CHostAutomation& m_host;
};

} // namespace

TEST(CHostAutomation, RecordsCallsAndRefusesUnregisteredIDs)
{
    CHostAutomation host;
    bool touched = true;
    EXPECT_EQ(host.PostTouchRequest("P1"), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(host.GetTouchState("P1", &touched), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(host.RegisterParameter("P1"), AAX_SUCCESS);
    EXPECT_EQ(host.PostTouchRequest("P1"), AAX_SUCCESS);
    EXPECT_EQ(host.GetTouchState("P1", &touched), AAX_SUCCESS);
    EXPECT_TRUE(touched);
    EXPECT_EQ(host.PostReleaseRequest("P1"), AAX_SUCCESS);
    EXPECT_EQ(host.GetTouchState("P1", &touched), AAX_SUCCESS);
    EXPECT_FALSE(touched);
    EXPECT_EQ(host.PostCurrentValue("P1", 0.5), AAX_SUCCESS);
    double value = 0.0;
    EXPECT_TRUE(host.GetCurrentValue("P1", &value));
    EXPECT_EQ(value, 0.5);
    EXPECT_EQ(host.UnregisterParameter("P1"), AAX_SUCCESS);
    EXPECT_FALSE(host.IsRegistered("P1"));
    EXPECT_EQ(host.PostSetValueRequest("P1", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
    EXPECT_EQ(host.RegisterParameter(nullptr), AAX_ERROR_INVALID_PARAMETER_ID);
    // Only accepted calls show up here: the refused ones and the queries leave no event.
    EXPECT_EQ(Describe(host.GetEvents()), "register P1;touch P1;release P1;current P1 0.500000;unregister P1;");
}

TEST(CHostAutomation, AnswersTheLatestRequestOfEachParameterInArrivalOrder)
{
    CHostAutomation host;
    CEchoEffect effect(host);
    host.RegisterParameter("P1");
    host.RegisterParameter("P2");
    host.PostSetValueRequest("P2", 0.1);
    host.PostSetValueRequest("P1", 0.2);
    host.PostSetValueRequest("P2", 0.3);
    // With no effect set, nothing is answered and nothing is lost. The three posts count as two,
    // because the second for P2 replaced the first.
    EXPECT_EQ(host.AnswerRequests(), 0);
    EXPECT_EQ(host.GetPendingRequestCount(), 2);
    host.SetEffect(&effect);
    EXPECT_EQ(host.AnswerRequests(), 2);
    // P2 keeps the place of its first request but carries its latest value, so it comes before P1
    // with 0.3.
    EXPECT_EQ(effect.answers, (std::vector<std::string>{"P2=0.300000", "P1=0.200000"}));
    EXPECT_EQ(host.AnswerRequests(), 0);
    double value = 0.0;
    EXPECT_TRUE(host.GetCurrentValue("P2", &value));
    EXPECT_EQ(value, 0.3);
}

TEST(CHostAutomation, HandsItselfOutOnlyForItsInterfaceAndCountsReferences)
{
    CHostAutomation host;
    // Starts non-null so that the refused query is seen to clear it.
    void* out = &host;
    EXPECT_EQ(host.QueryInterface(IID_IAAXControllerV1, &out), ACF_E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(host.QueryInterface(IID_IAAXAutomationDelegateV1, &out), ACF_OK);
    EXPECT_EQ(out, static_cast<AAX_IACFAutomationDelegate*>(&host));
    EXPECT_EQ(host.GetReferenceCount(), 1u);
    // The host lives on the stack, so a count of zero must not make it delete itself.
    host.Release();
    EXPECT_EQ(host.GetReferenceCount(), 0u);
}

TEST(CHostAutomationThreads, RequestsFromAnotherThreadAreAnsweredOnTheMainThread)
{
    CHostAutomation host;
    CEchoEffect effect(host);
    host.SetEffect(&effect);
    host.RegisterParameter("P1");
    std::atomic<bool> done{false};
    std::thread poster([&] {
        for (int i = 1; i <= 500; ++i)
            host.PostSetValueRequest("P1", i / 500.0);
        done = true;
    });
    // How many of the 500 values get answered depends on timing, so only the final state is
    // checked.
    while (!done)
        host.AnswerRequests();
    poster.join();
    // The last post may arrive after the loop's final AnswerRequests and before done is seen, so
    // one more round is needed after the join. It leaves 500 / 500.0, exactly 1.0.
    host.AnswerRequests();
    EXPECT_EQ(effect.last.load(), 1.0);
    EXPECT_EQ(host.GetPendingRequestCount(), 0);
}
