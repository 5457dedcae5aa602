/*
 * Checks when capture and event listeners are notified, and how long a subscription lasts. The
 * listeners are stack objects that append to a string, so its text shows both how often and in
 * what order they ran. Events are given the listeners' addresses, so the capture tests disconnect
 * them before they go out of scope.
 */
#include "core/CCallbackHelper.h"
#include "core/CCapture.h"
#include "core/CEventProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Orvex::Core::CCapture;
using Orvex::Core::CEventProvider;
using Orvex::Core::ICommand;
using Orvex::CoreUtilities::CCallbackHelper;

namespace {

// Appends its mark to a shared record each time it runs; records its own destruction.
class CRecorder : public ICommand
{
public:
    // The record is held by reference and must outlive the recorder; the destroyed flag is
    // optional.
    CRecorder(std::string& record, char mark, bool* destroyed = nullptr)
        : m_record(record), m_mark(mark), m_destroyed(destroyed)
    {
    }
    ~CRecorder() override
    {
        if (m_destroyed != nullptr)
            *m_destroyed = true;
    }
    void Execute() override { m_record += m_mark; }

private:
    std::string& m_record;
    char m_mark;
    bool* m_destroyed;
};

} // namespace

TEST(CCapture, CapturesDoNotNest)
{
    std::string record;
    CCapture capture;
    CRecorder begin(record, 'b'), end(record, 'e');
    capture.GetBeginCaptureEvent().Connect(&begin);
    capture.GetEndCaptureEvent().Connect(&end);

    EXPECT_FALSE(capture.IsCaptured());
    capture.EndCapture(); // nothing to end
    EXPECT_EQ(record, "");

    capture.BeginCapture();
    EXPECT_TRUE(capture.IsCaptured());
    // The second begin is not counted, so a single EndCapture releases the capture and the one
    // after it adds no second 'e'.
    capture.BeginCapture(); // absorbed
    capture.EndCapture();
    EXPECT_FALSE(capture.IsCaptured());
    capture.EndCapture();
    EXPECT_EQ(record, "be");

    // The listeners are declared after the capture and so are destroyed first; they must be
    // disconnected while they still exist.
    capture.GetBeginCaptureEvent().Disconnect(&begin);
    capture.GetEndCaptureEvent().Disconnect(&end);
}

TEST(CCapture, ListenersSeeTheNewStateWhenNotified)
{
    CCapture capture;
    std::string seen;
    struct CState : ICommand
    {
        CCapture& capture;
        std::string& seen;
        CState(CCapture& c, std::string& s) : capture(c), seen(s) {}
        // Reads the state from inside the notification: "on;off;" comes out only if the flag
        // changes before the event fires.
        void Execute() override { seen += capture.IsCaptured() ? "on;" : "off;"; }
    } state(capture, seen);
    capture.GetBeginCaptureEvent().Connect(&state);
    capture.GetEndCaptureEvent().Connect(&state);
    capture.BeginCapture();
    capture.EndCapture();
    EXPECT_EQ(seen, "on;off;");
    capture.GetBeginCaptureEvent().Disconnect(&state);
    capture.GetEndCaptureEvent().Disconnect(&state);
}

TEST(CCallbackHelper, SubscriptionLastsAsLongAsTheHelper)
{
    std::string record;
    bool destroyed = false;
    CEventProvider provider;
    CRecorder listener(record, 'x', &destroyed);
    {
        // The helper connects the listener when built and disconnects it at the end of this block,
        // so the later Notify adds no second 'x'.
        auto helper = std::make_unique<CCallbackHelper>(&provider, &listener);
        provider.Notify();
        EXPECT_EQ(record, "x");
    }
    provider.Notify();
    EXPECT_EQ(record, "x");
    // The helper does not own the listener: ending the subscription must not delete it, least of
    // all here, where it is on the stack.
    EXPECT_FALSE(destroyed);
}
