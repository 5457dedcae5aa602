#include "gui/osx/SystemOpen.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace Orvex::GUI {

namespace {

char const* const kDefaultOpenProgram = "xdg-open";

std::string& OpenProgram()
{
    static std::string program(kDefaultOpenProgram);
    return program;
}

bool IsSchemeCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

/// The length of the URL scheme that text starts with (letters, then letters, digits, '+',
/// '-' or '.', up to the first ':'), or 0 when text starts with none.
std::size_t SchemeLength(char const* text)
{
    if (std::isalpha(static_cast<unsigned char>(text[0])) == 0)
        return 0;
    std::size_t length = 1;
    while (IsSchemeCharacter(text[length]))
        ++length;
    return text[length] == ':' ? length : 0;
}

bool SchemeIs(char const* text, std::size_t length, char const* scheme)
{
    return std::strlen(scheme) == length && strncasecmp(text, scheme, length) == 0;
}

constexpr auto kPollPeriod = std::chrono::milliseconds(10);
constexpr auto kReapPeriod = std::chrono::milliseconds(100);

/// Reaps open programs that outlived the wait, so that none stays a zombie: a thread that looks
/// at them every kReapPeriod while there are any. Made on first use and stopped (joined) by the
/// bundle's exit hooks; the programs still running then stay children of the host process.
class CChildReaper
{
public:
    CChildReaper() = default;
    CChildReaper(CChildReaper const&) = delete;
    CChildReaper& operator=(CChildReaper const&) = delete;
    ~CChildReaper()
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }

    /// [main-thread] Takes the child; the thread runs from now until every child is reaped.
    void Add(pid_t child)
    {
        std::lock_guard<std::mutex> guard(mutex);
        children.push_back(child);
        if (running)
            return;
        // A thread that found nothing left has returned or is about to: it needs the lock no more.
        if (thread.joinable())
            thread.join();
        running = true;
        thread = std::thread([this] { Run(); });
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping && !children.empty())
        {
            // Only our own children, by their ids: the host's other children are its own.
            children.erase(std::remove_if(children.begin(), children.end(),
                                          [](pid_t child) {
                                              int status = 0;
                                              pid_t const done = waitpid(child, &status, WNOHANG);
                                              return done == child || (done == -1 && errno != EINTR);
                                          }),
                           children.end());
            wake.wait_for(lock, kReapPeriod, [this] { return stopping; });
        }
        running = false;
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<pid_t> children; // guarded by mutex
    bool running = false;        // guarded by mutex
    bool stopping = false;       // guarded by mutex
    std::thread thread;          // started and joined under mutex, joined at the end
};

CChildReaper& Reaper()
{
    static CChildReaper reaper;
    return reaper;
}

} // namespace

bool IsOpenableWithSystem(char const* text)
{
    if (text == nullptr || text[0] == '\0' || text[0] == '-')
        return false;
    const std::size_t scheme = SchemeLength(text);
    if (scheme != 0)
    {
        // The scheme must be followed by something to open.
        return text[scheme + 1] != '\0' &&
               (SchemeIs(text, scheme, "http") || SchemeIs(text, scheme, "https") || SchemeIs(text, scheme, "mailto"));
    }
    struct stat status
    {
    };
    return stat(text, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
}

bool OpenWithSystem(char const* text)
{
    if (!IsOpenableWithSystem(text))
        return false;
    // posix_spawnp takes non-const arguments; the copies keep the texts themselves unchanged.
    std::string program = OpenProgram();
    std::string argument(text);
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSystemOpenWaitLimitMs);
    for (;;)
    {
        int status = 0;
        pid_t const done = waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done == -1 && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            Reaper().Add(child);
            return true;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
}

void SetSystemOpenProgram(char const* program)
{
    OpenProgram() = (program == nullptr || program[0] == '\0') ? kDefaultOpenProgram : program;
}

char const* GetSystemOpenProgram() { return OpenProgram().c_str(); }

} // namespace Orvex::GUI
