/*
 * Starts the project's programs as child processes whose three standard streams are files in a
 * temporary folder, so what a child has written can be read at any moment and no pipe can fill up
 * and block it. Once a wait has reaped the child, its status is kept in `ended`, and from then on
 * no call signals or waits for that process number again. Both free functions are built on
 * StartedProgram, whose destructor kills a child that still runs.
 */
#include "support/programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace Brennik {

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& arguments,
                               std::string_view input, const std::vector<std::string>& environment) {
    Files::Write(streams.GetPath() / "in", input);
    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    // The descriptors 0, 1 and 2 follow from the order of the names, so it can't change. The input
    // is written beforehand, as opening the file here doesn't empty it.
    for (int i = 0; const char* name : {"in", "out", "err"}) {
        posix_spawn_file_actions_addopen(&redirections, i++, (streams.GetPath() / name).c_str(), O_RDWR | O_CREAT,
                                         0600);
    }

    std::string path = Files::ProgramFolder() / program;
    std::vector<char*> argv{path.data()};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> variables;
    for (const std::string& variable : environment) variables.push_back(const_cast<char*>(variable.c_str()));
    for (char** variable = environ; *variable; ++variable) {
        // The name keeps its equals sign: HOME=/a gives HOME=, which a given HOMEPAGE=x doesn't
        // start with. A variable of the test's whose name is given is left out, so that the child
        // doesn't get it twice.
        const std::string_view name(*variable, std::strcspn(*variable, "=") + 1);
        if (std::ranges::none_of(environment, [&](const std::string& given) { return given.starts_with(name); }))
            variables.push_back(*variable);
    }
    variables.push_back(nullptr);
    const int error = posix_spawn(&child, path.c_str(), &redirections, nullptr, argv.data(), variables.data());
    posix_spawn_file_actions_destroy(&redirections);
    // posix_spawn returns its error instead of setting errno.
    if (error != 0) throw std::system_error(error, std::generic_category(), path);
}

StartedProgram::~StartedProgram() { Kill(); }

bool StartedProgram::HasEnded() {
    if (ended) return true;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) != child) return false;
    ended = status;
    return true;
}

void StartedProgram::Stop(int signal) const {
    if (!ended) kill(child, signal);
}

ProgramRun StartedProgram::Output() const {
    return {0, Files::Read(streams.GetPath() / "out").value_or(""),
            Files::Read(streams.GetPath() / "err").value_or("")};
}

ProgramRun StartedProgram::Wait() {
    int status = ended.value_or(0);
    if (!ended) waitpid(child, &status, 0);
    ended = status;
    // A program ended by a signal gives 128 plus the signal's number, as in a shell: SIGKILL, 9,
    // gives 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), *Files::Read(streams.GetPath() / "out"),
            *Files::Read(streams.GetPath() / "err")};
}

void StartedProgram::Kill() {
    if (ended) return;
    kill(child, SIGKILL);
    Wait();
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments, std::string_view input) {
    return StartedProgram(program, arguments, input).Wait();
}

ProgramRun RunProgramUntil(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::function<bool(const ProgramRun&)>& condition, float seconds) {
    StartedProgram started(program, arguments, {}, environment);
    // By the machine's clock: the test's own runs only with its frames.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    for (; !started.HasEnded(); usleep(100'000)) {
        if (condition(started.Output()) || std::chrono::steady_clock::now() >= end) {
            started.Stop();
            break;
        }
    }
    return started.Wait();
}

}  // namespace Brennik
