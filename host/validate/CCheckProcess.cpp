/*
 * Forks a child for a check, has the child write its verdict into a pipe as one line, and turns
 * what arrives, or the lack of it, into a CCheckResult. The parent reads until the pipe ends or
 * the deadline passes, reaps the child and only then judges. A timeout is judged before a signal,
 * because a child killed for hanging also shows as one that died of a signal.
 */
#include "host/validate/CCheckProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Orvex::Host::Validation {

namespace {

void WriteAll(int fd, const std::string& data)
{
    // A write may take only part of the data, so the loop goes on from done. Any error but an
    // interruption ends it silently, and the parent judges by what has arrived.
    size_t done = 0;
    while (done < data.size())
    {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

[[noreturn]] void RunChild(int fd, const std::function<CCheckResult()>& check)
{
    CCheckResult result;
    try
    {
        result = check();
    }
    catch (const std::exception& e)
    {
        result = CCheckResult::Fail(std::string("threw an exception: ") + e.what());
    }
    catch (...)
    {
        result = CCheckResult::Fail("threw an exception");
    }
    // One line: P or F, then the reason.
    std::string line = result.passed ? "P" : "F";
    for (char c : result.reason)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    WriteAll(fd, line);
    close(fd);
    // No exit handlers: they belong to the parent's copy of the process.
    _exit(0);
}

std::string SignalName(int signal)
{
    const char* text = strsignal(signal);
    return "signal " + std::to_string(signal) + (text ? std::string(" (") + text + ")" : std::string());
}

} // namespace

CCheckResult CCheckProcess::Run(const std::function<CCheckResult()>& check) const
{
    int fds[2];
    if (pipe(fds) != 0)
        return CCheckResult::Fail(std::string("cannot make a pipe: ") + strerror(errno));
    // Whatever the parent has buffered must not be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
    {
        close(fds[0]);
        close(fds[1]);
        return CCheckResult::Fail(std::string("cannot start a child process: ") + strerror(errno));
    }
    if (child == 0)
    {
        close(fds[0]);
        RunChild(fds[1], check);
    }
    // The parent gives up its own write end, or read would never report the end of the pipe after
    // the child has gone.
    close(fds[1]);

    std::string data;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + m_limit;
    for (;;)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
        {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        // A poll that ran out of time goes back to the deadline test at the top, the one place
        // that declares a timeout.
        if (ready <= 0)
            continue;
        char buffer[512];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);

    if (timedOut)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }

    // Limits of a second or more are shown in whole seconds: 2500 ms reads "2 s", 500 ms reads
    // "500 ms".
    const long seconds = static_cast<long>(m_limit.count() / 1000);
    const std::string limit = seconds > 0 ? std::to_string(seconds) + " s" : std::to_string(m_limit.count()) + " ms";
    if (timedOut)
        return CCheckResult::Fail("hung: no result within " + limit);
    if (WIFSIGNALED(status))
        return CCheckResult::Fail("crashed with " + SignalName(WTERMSIG(status)));
    if (data.empty())
        return CCheckResult::Fail("exited with status " + std::to_string(WEXITSTATUS(status)) + " without a result");
    // The first byte is the verdict and the rest the reason. A P counts only when the child also
    // exited normally with status 0.
    return {data[0] == 'P' && WIFEXITED(status) && WEXITSTATUS(status) == 0, data.substr(1)};
}

} // namespace Orvex::Host::Validation
