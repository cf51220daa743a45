/*
 * Forks, runs the work in the child, and reads its text back through a pipe until the child closes
 * its end or the time is up. The parent reads before it waits for the child, since a child with
 * more text than the pipe holds would otherwise never finish.
 */
#include "support/child_process.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <exception>

namespace Brennik {

namespace {

[[noreturn]] void RunAndReport(const std::function<std::string()>& work, int out) {
#if !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer)  // which reserve far more than they use
    // Far more than the work of a test needs, and little enough for a machine that others share.
    constexpr rlim_t most = rlim_t(2) << 30;
    const rlimit bound{most, most};
    // Past the bound an allocation fails, and the `std::bad_alloc` is then reported as text like
    // other exceptions.
    setrlimit(RLIMIT_AS, &bound);
#endif
    std::string text;
    try {
        text = work();
    } catch (const std::exception& error) {
        text = error.what();
    }
    for (std::string_view rest = text; !rest.empty();) {
        const ssize_t count = write(out, rest.data(), rest.size());
        if (count <= 0) _exit(1);
        rest.remove_prefix(count);
    }
    // Not `exit`, which would run the exit handlers and flush the buffers copied from the parent a
    // second time.
    _exit(0);
}

}  // namespace

std::optional<std::string> RunInChild(const std::function<std::string()>& work, std::chrono::milliseconds limit) {
    int pipe[2];
    if (::pipe(pipe) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipe[0]);
        RunAndReport(work, pipe[1]);
    }
    // While the parent held this end open, its reads would never come to the end of the text.
    close(pipe[1]);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string text;
    bool ended = false;
    while (!ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{pipe[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, int(left.count())) <= 0) break;
        char buffer[4096];
        const ssize_t count = read(pipe[0], buffer, sizeof buffer);
        ended = count <= 0;
        if (count > 0) text.append(buffer, count);
    }
    close(pipe[0]);
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    // Collects the child in either case, so that no zombie stays.
    waitpid(child, &status, 0);
    if (!ended) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return text + " (the child ended abnormally)";
    return text;
}

}  // namespace Brennik
