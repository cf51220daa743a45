#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

namespace Brennik {

/// A real `sponkler-server` on a free loopback port, killed when this goes. What it writes to stderr is kept, and
/// passed on to the test's own once it is killed, with any report of a sanitizer's in it.
class ServerProcess {
public:
    /// With no database it takes an SQLite file of its own. The variables are added to its environment.
    explicit ServerProcess(std::string_view config = "{}", std::string database = {},
                           const std::vector<std::string>& variables = {});
    ServerProcess(const ServerProcess&) = delete;
    ~ServerProcess() { Kill(); }

    const std::string& Url() const { return url; }
    const std::string& Database() const { return database; }
    pid_t Process() const { return process; }
    /// What it has written to stderr since it was last started.
    std::string Log() const;
    void Kill();
    /// From now on it takes connections and never answers.
    void Freeze();
    /// On the port that it had, with these variables ("NAME=VALUE") added to its environment.
    void Start(const std::vector<std::string>& variables = {});

private:
    TemporaryFolder folder;
    std::string database;
    std::string url;
    pid_t process = 0;
    bool isClockFaked = false;  // by libfaketime
};

/// A raw client's socket, connected to the server at this address. Throws when it can't connect.
int Connect(const std::string& url);
/// Sends these bytes as they are.
void Send(int client, std::string_view bytes);
/// All that comes before the server hangs up.
std::string ReadToEnd(int client);
/// Sends these bytes as they are on a connection of their own, and gives all that comes back before the server hangs
/// up.
std::string Exchange(const std::string& url, std::string_view bytes);

}  // namespace Brennik
