/*
 * Starts a program with posix_spawn, gathers its stdout and stderr through two pipes, then reaps
 * it for its exit status and peak memory. The order matters: the parent drops its write ends
 * before reading, and reads both pipes to their end before waiting.
 */
#include "tests/support/RunTool.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace OrvexTest {

namespace {

// Closes both ends of the pipes it holds when it goes.
struct CPipes
{
    // -1 marks an end that is not open, so the destructor skips it.
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    ~CPipes()
    {
        for (int fd : {out[0], out[1], err[0], err[1]})
            if (fd >= 0)
                close(fd);
    }
};

void CloseAndForget(int& fd)
{
    close(fd);
    fd = -1;
}

} // namespace

CToolResult RunTool(std::vector<std::string> const& argv)
{
    CToolResult result;
    if (argv.empty())
        return result;
    CPipes pipes;
    // Close-on-exec keeps the original pipe ends out of the tool; the copies that dup2 puts on 1
    // and 2 stay open.
    if (pipe2(pipes.out, O_CLOEXEC) != 0 || pipe2(pipes.err, O_CLOEXEC) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipes.out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipes.err[1], 2);
    std::vector<char*> args;
    for (std::string const& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int const spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, read would never report the end of the output and the
    // loop below would not finish.
    CloseAndForget(pipes.out[1]);
    CloseAndForget(pipes.err[1]);
    if (spawned != 0)
        return result;

    // Both outputs at once, so that a tool filling one pipe never blocks on it.
    pollfd fds[2] = {{pipes.out[0], POLLIN, 0}, {pipes.err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0)
    {
        if (poll(fds, 2, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            break;
        }
        for (int i = 0; i < 2; ++i)
        {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            ssize_t const n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0)
                sinks[i]->append(buffer, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
            {
                // poll ignores a negative descriptor, so a finished pipe no longer wakes it. The
                // descriptor itself is closed by CPipes.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    rusage usage{};
    pid_t waited;
    while ((waited = wait4(pid, &status, 0, &usage)) < 0 && errno == EINTR)
    {
    }
    // A tool killed by a signal has no exit status and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (waited == pid)
        result.peakKilobytes = usage.ru_maxrss;
    return result;
}

std::string OutputValue(std::string const& out, std::string const& key)
{
    std::istringstream lines(out);
    // The key must start the line: with key "size", "size: 12" gives "12", but "full size: 12" is
    // passed over.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + ": ", 0) == 0)
            return line.substr(key.size() + 2);
    return {};
}

} // namespace OrvexTest
