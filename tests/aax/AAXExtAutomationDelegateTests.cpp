/*
 * Checks that the automation delegate passes each call to the interface it obtains from the host,
 * and returns the host's own result. A fake host answers the interface query, counts references
 * and logs calls as text. One test compares the whole log and the reference count after the
 * delegate is gone. The other takes the interface away, by refusal or by a null host, and expects
 * the null object error from every call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aaxplugin/AAXExtAutomationDelegate.h"
#include "platform/aax/AAX_IACFAutomationDelegate.h"
#include "platform/aax/AAX_UIDs.h"

using OrvexExt::AAXPlugin::AAXExtAutomationDelegate;

namespace {

/// A host unknown that offers an automation interface (or none) and logs every call.
class CLoggingHost : public AAX_IACFAutomationDelegate
{
public:
    explicit CLoggingHost(bool offerAutomation) : m_offer(offerAutomation) {}

    // Clears the output first, so a refusal leaves null behind. A match adds a reference for the
    // caller, which takes the count from 1 to 2.
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override
    {
        *out = nullptr;
        if (!m_offer || iid != IID_IAAXAutomationDelegateV1)
            return ACF_E_NOINTERFACE;
        *out = static_cast<AAX_IACFAutomationDelegate*>(this);
        AddRef();
        return ACF_OK;
    }
    uint32_t AddRef() override { return ++references; }
    // Only counts and deletes nothing, because the tests keep their hosts on the stack.
    uint32_t Release() override { return --references; }

    AAX_Result RegisterParameter(AAX_CParamID id) override { return Log("register", id); }
    AAX_Result UnregisterParameter(AAX_CParamID id) override { return Log("unregister", id); }
    AAX_Result PostSetValueRequest(AAX_CParamID id, double v) const override { return Log("request", id, v); }
    AAX_Result PostCurrentValue(AAX_CParamID id, double v) const override { return Log("current", id, v); }
    AAX_Result PostTouchRequest(AAX_CParamID id) override { return Log("touch", id); }
    AAX_Result PostReleaseRequest(AAX_CParamID id) override { return Log("release", id); }
    // Writes true so that the test can see its own pointer reached the host.
    AAX_Result GetTouchState(AAX_CParamID id, bool* touched) override
    {
        *touched = true;
        return Log("state", id);
    }

    // Starts at 1 for the test that owns the host; anything above that is held by the delegate.
    uint32_t references = 1;
    // Mutable because the two value posting methods are const and still have to log.
    mutable std::vector<std::string> log;

private:
    AAX_Result Log(const char* what, AAX_CParamID id, double v = -1.0) const
    {
        // A negative v means that the call carries no value. With 0.25 the entry is "request P1
        // 0.250000", as std::to_string writes six decimals.
        log.push_back(std::string(what) + " " + id + (v >= 0.0 ? " " + std::to_string(v) : ""));
        // The result differs from the error code the other test expects, so seeing it again shows
        // that the host's answer came through unchanged.
        return 17;
    }
    bool m_offer;
};

} // namespace

TEST(AAXExtAutomationDelegate, ForwardsEveryCallAndReleasesTheHostInterface)
{
    // The host outlives the inner block, so the count can be read after the delegate's destructor
    // has run.
    CLoggingHost host(true);
    {
        AAXExtAutomationDelegate delegate(&host);
        EXPECT_EQ(host.references, 2u);
        bool touched = false;
        EXPECT_EQ(delegate.RegisterParameter("P1"), 17);
        EXPECT_EQ(delegate.PostTouchRequest("P1"), 17);
        EXPECT_EQ(delegate.PostSetValueRequest("P1", 0.25), 17);
        EXPECT_EQ(delegate.PostCurrentValue("P1", 0.5), 17);
        EXPECT_EQ(delegate.PostReleaseRequest("P1"), 17);
        EXPECT_EQ(delegate.GetTouchState("P1", &touched), 17);
        EXPECT_EQ(delegate.UnregisterParameter("P1"), 17);
        EXPECT_TRUE(touched);
    }
    EXPECT_EQ(host.references, 1u);
    const std::vector<std::string> expected = {"register P1", "touch P1", "request P1 0.250000", "current P1 0.500000",
                                               "release P1",  "state P1", "unregister P1"};
    // Comparing the whole vector also catches extra calls, wrong order and changed arguments.
    EXPECT_EQ(host.log, expected);
}

TEST(AAXExtAutomationDelegate, WithoutAHostInterfaceEveryCallFails)
{
    CLoggingHost host(false);
    // The two ways to end up without an interface: a host that refuses the query, and no host at
    // all.
    for (IACFUnknown* unknown : {static_cast<IACFUnknown*>(&host), static_cast<IACFUnknown*>(nullptr)})
    {
        SCOPED_TRACE(unknown ? "host without automation" : "no host");
        {
            AAXExtAutomationDelegate delegate(unknown);
            bool touched = false;
            EXPECT_EQ(delegate.RegisterParameter("P1"), AAX_ERROR_NULL_OBJECT);
            EXPECT_EQ(delegate.UnregisterParameter("P1"), AAX_ERROR_NULL_OBJECT);
            EXPECT_EQ(delegate.PostSetValueRequest("P1", 0.5), AAX_ERROR_NULL_OBJECT);
            EXPECT_EQ(delegate.PostCurrentValue("P1", 0.5), AAX_ERROR_NULL_OBJECT);
            EXPECT_EQ(delegate.PostTouchRequest("P1"), AAX_ERROR_NULL_OBJECT);
            EXPECT_EQ(delegate.PostReleaseRequest("P1"), AAX_ERROR_NULL_OBJECT);
            EXPECT_EQ(delegate.GetTouchState("P1", &touched), AAX_ERROR_NULL_OBJECT);
        }
        // A refused query must leave no reference behind. In the null round the host is not
        // involved and the count simply stays 1.
        EXPECT_EQ(host.references, 1u);
        EXPECT_TRUE(host.log.empty());
    }
}
