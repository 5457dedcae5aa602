#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

/// Sources and their proxies side by side on one proxy's thread: each round changes every
/// source in turn, so that the updates of one run while the next changes, and one wait for the
/// proxy's thread ends the round. Eight pairs catch a lost change in about a hundredth of the
/// rounds one pair needs.
template <class Proxy, class Source>
class TProxyPairs
{
public:
    static const int kPairs = 8;

    TProxyPairs(std::function<void(Source&)> const& initial, CSpinningThread& proxyThread, CCallerThread& sourceThread)
    {
        for (auto& source : m_sources)
        {
            source = std::make_unique<Source>();
            initial(*source);
            m_proxies.push_back(MakeProxy<Proxy>(*source, proxyThread, sourceThread));
        }
    }
    /// Runs rounds of changes (change(source, pause)) and returns the number of wrong
    /// proxies (wrong(proxy)) that the rounds left, in values and in gestures.
    template <class Change, class Wrong>
    std::pair<int, int> Run(int rounds, CSpinningThread& proxyThread, Change change, Wrong wrong)
    {
        int wrongValues = 0;
        int wrongGestures = 0;
        for (int round = 0; round < rounds; ++round)
        {
            for (int pair = 0; pair < kPairs; ++pair)
            {
                Source& source = *m_sources[static_cast<size_t>(pair)];
                change(source, round + pair * 11);
                source.BeginCapture();
                Pause(round + pair * 11 + 13);
                source.EndCapture();
            }
            Settle(proxyThread);
            for (auto& proxy : m_proxies)
            {
                wrongValues += wrong(*proxy);
                wrongGestures += proxy->IsCaptured();
            }
        }
        return {wrongValues, wrongGestures};
    }

private:
    std::unique_ptr<Source> m_sources[kPairs];
    std::vector<std::unique_ptr<Proxy, std::function<void(Proxy*)>>> m_proxies;
};

// Each test was run against the hand-off it guards broken, five times each with eight pairs:
// a float update that does not read the source again failed within 179 rounds, a text update
// that lets the source's lock go before it stores within 3, a capture state read only once
// within 316 (one pair needed up to 61028, 259 and 581). The rounds are nineteen times or more
// the most any of them needed.
const int kRounds = 6000;

} // namespace

// The source goes 0 -> 1 -> 0 and begins and ends a gesture while the proxy's thread runs the
// updates that the first change and the begin posted: the proxy must end at 0, uncaptured,
// every time.
TEST(MTProxyHandOffThreads, AFloatProxyEndsAtTheSourcesLastValueAndGestureEveryRound)
{
    CSpinningThread proxyThread;
    CCallerThread sourceThread;
    TProxyPairs<CConstCaptureParamMTProxy, CCaptureParam> pairs(
        [](CCaptureParam& source) { source.GetParamInfo().SetMax(1.0f); }, proxyThread, sourceThread);
    const auto [wrongValues, wrongGestures] = pairs.Run(
        kRounds, proxyThread,
        [](CCaptureParam& source, int pause) {
            source.SetValue(1.0f);
            Pause(pause);
            source.SetValue(0.0f);
        },
        [](CConstCaptureParamMTProxy& proxy) { return proxy.GetValue() != 0.0f; });
    EXPECT_EQ(0, wrongValues) << "proxies left at 1 after " << kRounds << " rounds";
    EXPECT_EQ(0, wrongGestures) << "proxies left captured after " << kRounds << " rounds";
}

TEST(MTProxyHandOffThreads, ATextProxyEndsAtTheSourcesLastTextAndGestureEveryRound)
{
    CSpinningThread proxyThread;
    CCallerThread sourceThread;
    TProxyPairs<CConstCaptureStringMTProxy, CCaptureString> pairs([](CCaptureString& source) { source.SetValue("0"); },
                                                                  proxyThread, sourceThread);
    const auto [wrongTexts, wrongGestures] = pairs.Run(
        kRounds, proxyThread,
        [](CCaptureString& source, int pause) {
            source.SetValue("1");
            Pause(pause);
            source.SetValue("0");
        },
        [](CConstCaptureStringMTProxy& proxy) { return std::string(proxy.GetValue()) != "0"; });
    EXPECT_EQ(0, wrongTexts) << "proxies left at \"1\" after " << kRounds << " rounds";
    EXPECT_EQ(0, wrongGestures) << "proxies left captured after " << kRounds << " rounds";
}
