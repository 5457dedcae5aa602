#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "core/ICommand.h"
#include "core/IThreadInvoker.h"
#include "datamodel/CCaptureParam.h"
#include "datamodel/CCaptureString.h"
#include "datamodel/CaptureMTProxies.h"

using namespace Orvex;
using namespace Orvex::DataModel;
using namespace Orvex::DataModel::Objects;

namespace {

/// The proxy's thread: runs what is posted as soon as it is posted, spinning between posts,
/// so that an update runs while the source's thread goes on changing the source.
class CSpinningThread : public System::IThreadInvoker
{
public:
    CSpinningThread() : m_thread([this] { Serve(); }) {}
    ~CSpinningThread() override
    {
        m_stop.store(true);
        m_thread.join();
    }

    /// Runs the command on this thread and waits (not from this thread).
    bool Invoke(Core::ICommand* command, bool owned) override
    {
        std::atomic<bool> done{false};
        CSignal signal(done);
        Post(command, owned);
        Post(&signal, false);
        while (!done.load())
            std::this_thread::yield();
        return true;
    }
    bool Post(Core::ICommand* command, bool owned) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.emplace_back(command, owned);
        return true;
    }

private:
    struct CSignal : Core::ICommand
    {
        explicit CSignal(std::atomic<bool>& done) : done(done) {}
        void Execute() override { done.store(true); }
        std::atomic<bool>& done;
    };

    void Serve()
    {
        while (!m_stop.load())
        {
            std::pair<Core::ICommand*, bool> entry{nullptr, false};
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_queue.empty())
                {
                    entry = m_queue.front();
                    m_queue.pop_front();
                }
            }
            if (entry.first == nullptr)
                continue;
            entry.first->Execute();
            if (entry.second)
                delete entry.first;
        }
    }

    std::mutex m_mutex;
    std::deque<std::pair<Core::ICommand*, bool>> m_queue;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

/// The source's thread is the test's own: the proxy calls the source there directly, and
/// only while the test's thread waits for the proxy's (construction and destruction).
class CCallerThread : public System::IThreadInvoker
{
public:
    bool Invoke(Core::ICommand* command, bool owned) override
    {
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    bool Post(Core::ICommand* command, bool owned) override { return Invoke(command, owned); }
};

/// Builds a proxy on its thread and destroys it there.
template <class Proxy, class Source>
std::unique_ptr<Proxy, std::function<void(Proxy*)>> MakeProxy(Source& source, CSpinningThread& proxyThread,
                                                              CCallerThread& sourceThread)
{
    Proxy* proxy = nullptr;
    struct CBuild : Core::ICommand
    {
        std::function<void()> run;
        void Execute() override { run(); }
    } build;
    build.run = [&] { proxy = new Proxy(&source, &proxyThread, &sourceThread); };
    proxyThread.Invoke(&build, false);
    return std::unique_ptr<Proxy, std::function<void(Proxy*)>>(proxy, [&proxyThread](Proxy* doomed) {
        struct CDestroy : Core::ICommand
        {
            Proxy* doomed;
            void Execute() override { delete doomed; }
        } destroy;
        destroy.doomed = doomed;
        proxyThread.Invoke(&destroy, false);
    });
}

/// Waits until the proxy's thread has run everything posted before.
void Settle(CSpinningThread& proxyThread)
{
    struct CNothing : Core::ICommand
    {
        void Execute() override {}
    } nothing;
    proxyThread.Invoke(&nothing, false);
}

/// Busy for a few hundred cycles at most, so that the source's second change falls at every
/// point of the update that the first one posted.
void Pause(int round)
{
    for (volatile int k = 0; k < (round * 7) % 97; k = k + 1)
    {
    }
}

const int kRounds = 100000;

} // namespace

// The source goes 0 -> 1 -> 0 and begins and ends a gesture while the proxy's thread runs the
// updates that the first change and the begin posted: the proxy must end at 0, uncaptured,
// every time.
TEST(MTProxyHandOffThreads, AFloatProxyEndsAtTheSourcesLastValueAndGestureEveryRound)
{
    CSpinningThread proxyThread;
    CCallerThread sourceThread;
    CCaptureParam source;
    source.GetParamInfo().SetMax(1.0f);
    auto proxy = MakeProxy<CConstCaptureParamMTProxy>(source, proxyThread, sourceThread);
    int wrongValues = 0;
    int wrongGestures = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        source.SetValue(1.0f);
        Pause(round);
        source.SetValue(0.0f);
        source.BeginCapture();
        Pause(round + 13);
        source.EndCapture();
        Settle(proxyThread);
        wrongValues += proxy->GetValue() != 0.0f;
        wrongGestures += proxy->IsCaptured();
    }
    EXPECT_EQ(0, wrongValues) << "rounds that left the proxy at 1 of " << kRounds;
    EXPECT_EQ(0, wrongGestures) << "rounds that left the proxy captured of " << kRounds;
}

TEST(MTProxyHandOffThreads, ATextProxyEndsAtTheSourcesLastTextAndGestureEveryRound)
{
    CSpinningThread proxyThread;
    CCallerThread sourceThread;
    CCaptureString source;
    source.SetValue("0");
    auto proxy = MakeProxy<CConstCaptureStringMTProxy>(source, proxyThread, sourceThread);
    int wrongTexts = 0;
    int wrongGestures = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        source.SetValue("1");
        Pause(round);
        source.SetValue("0");
        source.BeginCapture();
        Pause(round + 13);
        source.EndCapture();
        Settle(proxyThread);
        wrongTexts += std::string(proxy->GetValue()) != "0";
        wrongGestures += proxy->IsCaptured();
    }
    EXPECT_EQ(0, wrongTexts) << "rounds that left the proxy at \"1\" of " << kRounds;
    EXPECT_EQ(0, wrongGestures) << "rounds that left the proxy captured of " << kRounds;
}
