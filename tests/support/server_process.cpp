/*
 * Runs the server as a child process with its configuration and stderr in a temporary folder, and
 * gives raw sockets to talk to it. Start blocks until the server prints the address it listens on,
 * and takes `url` from that line, so a client can connect as soon as it returns. Kill clears
 * `process` but keeps the folder and `url`, so a later Start finds the same files and port. Call
 * Kill before starting again, as Start overwrites the process number.
 */
#include "support/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <semaphore.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <system_error>

namespace Brennik {

ServerProcess::ServerProcess(std::string_view config, std::string givenDatabase,
                             const std::vector<std::string>& variables)
    : database(std::move(givenDatabase)) {
    if (database.empty()) database = "sqlite:" + (folder.GetPath() / "players.db").string();
    Files::Write(folder.GetPath() / "config.yaml", config);
    Start(variables);
}

void ServerProcess::Start(const std::vector<std::string>& variables) {
    const std::string program = Files::ProgramFolder() / "sponkler-server";
    const std::string config = folder.GetPath() / "config.yaml";
    const std::string address = url.empty() ? "127.0.0.1:0" : url.substr(url.rfind('/') + 1);
    const char* argv[] = {program.c_str(),  "--listen", address.c_str(), "--database",
                          database.c_str(), "--config", config.c_str(),  nullptr};
    int output[2];
    if (pipe(output) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t redirection;
    posix_spawn_file_actions_init(&redirection);
    posix_spawn_file_actions_adddup2(&redirection, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&redirection, STDERR_FILENO, (folder.GetPath() / "errors.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable) environment.push_back(*variable);
    for (const std::string& variable : variables) environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    isClockFaked =
        std::ranges::any_of(variables, [](const std::string& each) { return each.starts_with("FAKETIME="); });
    posix_spawn(&process, argv[0], &redirection, nullptr, const_cast<char**>(argv), environment.data());
    posix_spawn_file_actions_destroy(&redirection);
    // The test must give up its own writing end, or the read below would never see the end of the
    // pipe when the server exits without a line.
    close(output[1]);

    std::string line;
    for (char letter = 0; read(output[0], &letter, 1) == 1 && letter != '\n';) line += letter;
    close(output[0]);
    if (!line.starts_with("Listening on ")) throw std::runtime_error("the server didn't start");
    url = line.substr(line.rfind(' ') + 1);
}

void ServerProcess::Freeze() {
    // The system still completes connections to the listening socket while the process is stopped,
    // until its queue is full.
    if (process > 0) kill(process, SIGSTOP);
}

std::string ServerProcess::Log() const { return Files::Read(folder.GetPath() / "errors.txt").value_or(""); }

void ServerProcess::Kill() {
    if (process <= 0) return;
    kill(process, SIGKILL);
    // libfaketime removes what it made in /dev/shm only when the server exits by itself. Until the server is waited
    // for, no other process can have its number, which those names hold.
    if (isClockFaked) {
        shm_unlink(fmt::format("/faketime_shm_{}", process).c_str());
        sem_unlink(fmt::format("/faketime_sem_{}", process).c_str());
    }
    // Clearing the number makes a second Kill, such as the destructor's, do nothing.
    waitpid(std::exchange(process, 0), nullptr, 0);
    std::fputs(Log().c_str(), stderr);
}

int Connect(const std::string& url) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    const auto port = uint16_t(std::stoi(url.substr(url.rfind(':') + 1)));
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
    if (client < 0 || connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Kept first, as close may change errno.
        const int error = errno;
        if (client >= 0) close(client);
        throw std::system_error(error, std::generic_category(), "connecting to " + url);
    }
    return client;
}

// With MSG_NOSIGNAL, a server that has hung up doesn't end the test with SIGPIPE.
void Send(int client, std::string_view bytes) { send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

std::string ReadToEnd(int client) {
    std::string answer;
    std::array<char, 4096> part{};
    // recv gives 0 when the server hangs up and -1 on an error; both end the answer.
    for (ssize_t count; (count = recv(client, part.data(), part.size(), 0)) > 0;) answer.append(part.data(), count);
    return answer;
}

std::string Exchange(const std::string& url, std::string_view bytes) {
    const int client = Connect(url);
    Send(client, bytes);
    std::string answer = ReadToEnd(client);
    close(client);
    return answer;
}

}  // namespace Brennik
