#pragma once

#include <sys/types.h>

#include <csignal>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <libpq-fe.h>

#include "engine/core/files.h"

namespace Brennik {

/// A free port on loopback, at the time of asking.
int FreePort();

/// A PostgreSQL of our own on a free loopback port, with its files in a temporary folder. With a password, it asks
/// for it on loopback TCP.
class PostgresProcess {
public:
    static bool IsInstalled();

    explicit PostgresProcess(std::string_view password = {});
    PostgresProcess(const PostgresProcess&) = delete;
    ~PostgresProcess() { Stop(); }

    void Start() const;
    void Stop() const;
    /// "fast" ends each connection with an error first; "immediate" just drops them.
    void Restart(std::string_view mode) const;

    int Port() const { return port; }
    std::string Address() const;
    /// The process that takes new connections, and the cancels of statements.
    pid_t Postmaster() const;

private:
    std::string Options() const;
    /// Gives the shell's status.
    int Try(std::string_view command) const;
    void Run(std::string_view command) const;

    TemporaryFolder folder;
    int port = FreePort();
};

/// A connection of the test's own to PostgreSQL, as an operator's shell or a migration holds one.
class PostgresSession {
public:
    explicit PostgresSession(const std::string& address);

    /// Without waiting for the answer.
    void Send(const char* statements);
    /// The first value of each row.
    std::vector<std::string> Select(const std::string& query);
    /// The processes that serve the other clients.
    std::vector<pid_t> OtherBackends();

private:
    std::unique_ptr<PGconn, decltype(&PQfinish)> connection;
};

/// Stops the process, such as PostgreSQL's postmaster or a backend, until this goes.
class Stopped {
public:
    explicit Stopped(pid_t process) : process(process) { kill(process, SIGSTOP); }
    Stopped(const Stopped&) = delete;
    ~Stopped() { kill(process, SIGCONT); }

private:
    pid_t process;
};

/// A listener in the database's place that takes connections and never answers.
class Silent {
public:
    explicit Silent(int port);
    Silent(const Silent&) = delete;
    ~Silent();

    int Descriptor() const { return listener; }
    /// Hands each connection that comes to `take` until `stop`, looking for the stop every 50 ms.
    void AcceptEach(const std::stop_token& stop, const std::function<void(int connection)>& take) const;

private:
    int listener;
};

/// A listener in the database's place that ends each connection as soon as it comes, as PostgreSQL does when its
/// `max_connections` are taken, and counts them.
class Refusing {
public:
    explicit Refusing(int port);

    int Count() const { return count; }

private:
    Silent silent;
    std::atomic<int> count = 0;
    std::jthread refuser;  // last, so that it stops first
};

/// Stands between clients and PostgreSQL on loopback and passes on what each side sends, but for the client's messages
/// that the test takes itself.
class PostgresProxy {
public:
    /// Sees each whole message that a client sends once its start is passed on, with its type first, on the
    /// connection numbered in the order that they came from 0, and gives whether it took it, in which case it isn't
    /// passed on. It may answer on `client` itself, or not at all.
    using Taker = std::function<bool(size_t connection, int client, std::string_view message)>;

    PostgresProxy(int databasePort, Taker take);

    std::string Address() const;

    /// A message of PostgreSQL's, in its frame.
    static std::string Message(char type, std::string_view body);
    static void Send(int to, std::string_view bytes);

private:
    void PassOn(size_t connection, std::string& sent, bool& isStarted, int client, int database) const;
    void Serve(size_t connection, int client, const std::stop_token& stop) const;

    int databasePort;
    Taker take;
    int port = FreePort();
    Silent listener{port};
    std::mutex lock;
    std::vector<std::jthread> connections;
    std::jthread accepter;  // last, so that it stops first
};

}  // namespace Brennik
