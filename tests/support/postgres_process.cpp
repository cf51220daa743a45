#include "support/postgres_process.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/core/strings.h"

namespace Brennik {
namespace {

constexpr std::string_view Programs = "/usr/lib/postgresql/15/bin";

// The bytes at `at` may not be aligned for an integer, hence the copy. Callers make sure that four
// bytes are there.
uint32_t LengthAt(std::string_view bytes, size_t at) {
    uint32_t length;
    std::memcpy(&length, bytes.data() + at, sizeof length);
    return ntohl(length);
}

}  // namespace

int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose; `getsockname` then tells which. The port is given up again on
    // return, so another process can take it before it's used.
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<const sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

bool PostgresProcess::IsInstalled() { return std::filesystem::exists(fmt::format("{}/pg_ctl", Programs)); }

PostgresProcess::PostgresProcess(std::string_view password) {
    // When the tests run as root, the commands run as another user, who must be able to create the
    // data in this folder.
    std::filesystem::permissions(folder.GetPath(), std::filesystem::perms::all);
    Files::Write(folder.GetPath() / "password", password);
    Run(password.empty() ? "initdb -D data -U sponkler -A trust -E UTF8 --no-locale --no-sync"
                         : "initdb -D data -U sponkler --auth-local=trust --auth-host=scram-sha-256 "
                           "--pwfile=password -E UTF8 --no-locale --no-sync");
    // Another test's server, or a connection, may take the port between the asking and the start: another is asked
    // for then.
    const std::string start = "pg_ctl start -w -D data -l log -o";
    // Five attempts at most, and only for a port that was taken; other failures are reported at
    // once. The options are built anew each time, so they carry the new port.
    for (int attempt = 1; Try(fmt::format("{} \"{}\"", start, Options())) != 0; ++attempt) {
        const bool isTaken =
            Files::Read(folder.GetPath() / "log").value_or("").find("could not bind") != std::string::npos;
        if (!isTaken || attempt == 5) {
            ADD_FAILURE() << "PostgreSQL doesn't start: " << Files::Read(folder.GetPath() / "log").value_or("");
            break;
        }
        // `pg_ctl` appends to its log, so an old bind error would otherwise be taken for the next
        // attempt's.
        std::filesystem::remove(folder.GetPath() / "log");
        port = FreePort();
    }
}

// Uses the port of the first start, so addresses given out earlier hold again.
void PostgresProcess::Start() const { Run(fmt::format("pg_ctl start -w -D data -l log -o \"{}\"", Options())); }

// An immediate stop skips the clean shutdown, so the next start goes through crash recovery.
void PostgresProcess::Stop() const { Run("pg_ctl stop -D data -m immediate"); }

void PostgresProcess::Restart(std::string_view mode) const {
    Run(fmt::format("pg_ctl restart -w -D data -l log -m {} -o \"{}\"", mode, Options()));
}

std::string PostgresProcess::Address() const {
    return fmt::format("postgresql://sponkler@127.0.0.1:{}/postgres", port);
}

pid_t PostgresProcess::Postmaster() const {
    const std::string text = Files::Read(folder.GetPath() / "data" / "postmaster.pid").value_or("");
    // The file's first line is the process number, and `atoi` stops at its end. Without the file
    // this gives 0.
    return std::atoi(text.c_str());
}

std::string PostgresProcess::Options() const {
    // `-k` keeps the Unix socket in the test's own folder, away from other servers' sockets.
    return fmt::format("-k {} -c listen_addresses=127.0.0.1 -p {}", folder.GetPath().string(), port);
}

int PostgresProcess::Try(std::string_view command) const {
    const std::string line =
        fmt::format("cd {} && {} {}/{} >/dev/null", folder.GetPath().string(),
                    geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "", Programs, command);
    return std::system(line.c_str());
}

void PostgresProcess::Run(std::string_view command) const { EXPECT_EQ(Try(command), 0) << command; }

// libpq gives a connection object even when connecting fails, and it holds the error text and
// needs `PQfinish` all the same.
PostgresSession::PostgresSession(const std::string& address) : connection(PQconnectdb(address.c_str()), PQfinish) {
    EXPECT_EQ(PQstatus(connection.get()), CONNECTION_OK) << PQerrorMessage(connection.get());
}

void PostgresSession::Send(const char* statements) { EXPECT_EQ(PQsendQuery(connection.get(), statements), 1); }

std::vector<std::string> PostgresSession::Select(const std::string& query) {
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), query.c_str()), PQclear);
    EXPECT_EQ(PQresultStatus(result.get()), PGRES_TUPLES_OK) << PQerrorMessage(connection.get());
    std::vector<std::string> values;
    // A null value comes out as an empty string, as `PQgetvalue` gives it.
    for (int row = 0; row < PQntuples(result.get()); ++row) values.emplace_back(PQgetvalue(result.get(), row, 0));
    return values;
}

std::vector<pid_t> PostgresSession::OtherBackends() {
    std::vector<pid_t> pids;
    for (const std::string& pid : Select("SELECT pid FROM pg_stat_activity WHERE backend_type = 'client backend' "
                                         "AND pid <> pg_backend_pid()")) {
        pids.push_back(std::stoi(pid));
    }
    return pids;
}

Silent::Silent(int port) : listener(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in address{AF_INET, htons(uint16_t(port)), {htonl(INADDR_LOOPBACK)}, {}};
    const int one = 1;
    // Must come before `bind`: connections of the server that had this port may still linger, and
    // would keep it from being bound again.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener, SOMAXCONN), 0);
}

Silent::~Silent() { close(listener); }

void Silent::AcceptEach(const std::stop_token& stop, const std::function<void(int connection)>& take) const {
    while (!stop.stop_requested()) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0) continue;
        // `take` owns the descriptor from here and must close it. It runs on this thread, so the
        // next connection waits until it returns.
        if (const int connection = accept(listener, nullptr, nullptr); connection >= 0) take(connection);
    }
}

Refusing::Refusing(int port) : silent(port) {
    refuser = std::jthread([this](std::stop_token stop) {
        silent.AcceptEach(stop, [this](int connection) {
            close(connection);
            ++count;
        });
    });
}

PostgresProxy::PostgresProxy(int databasePort, Taker take) : databasePort(databasePort), take(std::move(take)) {
    accepter = std::jthread([this](std::stop_token stop) {
        listener.AcceptEach(stop, [this](int client) {
            const std::lock_guard locked(lock);
            // The number is the size before the new thread is added, so the first client is 0.
            // Threads of ended connections stay in the list, and so no number is given twice.
            connections.emplace_back([this, client, connection = connections.size()](std::stop_token stop) {
                Serve(connection, client, stop);
            });
        });
    });
}

std::string PostgresProxy::Address() const { return fmt::format("postgresql://sponkler@127.0.0.1:{}/postgres", port); }

std::string PostgresProxy::Message(char type, std::string_view body) {
    // The length counts itself but not the type: a body of one byte gives 5, in a message of 6
    // bytes.
    const uint32_t length = htonl(uint32_t(body.size() + 4));
    std::string message(1, type);
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    return message.append(body);
}

void PostgresProxy::Send(int to, std::string_view bytes) {
    while (!bytes.empty()) {
        // `MSG_NOSIGNAL` turns a write to a closed connection into an error instead of a signal
        // that would end the test program. The error just ends the sending.
        const ssize_t sent = send(to, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(size_t(sent));
    }
}

/// First the untyped packets of the start (a request for encryption, which the test's PostgreSQL refuses, comes before
/// the start's own, and a cancel is one of them too), then typed ones.
void PostgresProxy::PassOn(size_t connection, std::string& sent, bool& isStarted, int client, int database) const {
    // One read may bring part of a message or several, so whole ones are taken off the front and
    // the rest stays in `sent` for the next call.
    for (;;) {
        // Typed messages start with a type byte and a four-byte length, untyped packets with a
        // length and a code.
        const size_t header = isStarted ? 5 : 8;
        if (sent.size() < header) return;
        // Only the type byte lies outside the length: a typed message with length 13 takes 14
        // bytes, an untyped packet of length 8 takes 8.
        const size_t size = isStarted ? 1 + LengthAt(sent, 1) : LengthAt(sent, 0);
        if (sent.size() < size) return;
        const std::string message = sent.substr(0, size);
        sent.erase(0, size);
        if (!isStarted) {
            constexpr uint32_t SslRequest = 80877103, GssRequest = 80877104;
            const uint32_t code = LengthAt(message, 4);
            // After a request for encryption the client sends another untyped packet, so only a
            // different code ends this phase.
            isStarted = code != SslRequest && code != GssRequest;
        } else if (take(connection, client, message)) {
            continue;
        }
        Send(database, message);
    }
}

void PostgresProxy::Serve(size_t connection, int client, const std::stop_token& stop) const {
    const int database = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address{AF_INET, htons(uint16_t(databasePort)), {htonl(INADDR_LOOPBACK)}, {}};
    // If the database can't be reached, the client is simply closed below.
    if (connect(database, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        std::string sent;
        bool isStarted = false;
        std::array<pollfd, 2> ends{pollfd{client, POLLIN, 0}, pollfd{database, POLLIN, 0}};
        std::array<char, 1 << 16> buffer;
        while (!stop.stop_requested()) {
            if (poll(ends.data(), ends.size(), 50) <= 0) continue;
            // A hang-up or an error also sets `revents`; `recv` then gives 0 or less once the
            // remaining bytes are read, and that ends the loop.
            if (ends[1].revents != 0) {
                const ssize_t read = recv(database, buffer.data(), buffer.size(), 0);
                if (read <= 0) break;
                Send(client, std::string_view(buffer.data(), size_t(read)));
            }
            if (ends[0].revents != 0) {
                const ssize_t read = recv(client, buffer.data(), buffer.size(), 0);
                if (read <= 0) break;
                sent.append(buffer.data(), size_t(read));
                PassOn(connection, sent, isStarted, client, database);
            }
        }
    }
    // When either side ends, both are closed, so the other one sees the end too.
    close(database);
    close(client);
}

}  // namespace Brennik
