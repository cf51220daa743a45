#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <soci/soci.h>

#include "engine/core/reflection.h"
#include "online/backend/records.h"
#include "server/store.h"
#include "support/postgres_process.h"
#include "support/programs.h"
#include "support/server_process.h"

namespace Brennik {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// Whether the condition holds within that time, looked at every 20 ms.
bool Within(Clock::duration time, const std::function<bool()>& condition) {
    for (const Clock::time_point end = Clock::now() + time; !condition(); usleep(20'000)) {
        if (Clock::now() >= end) return false;
    }
    return true;
}

bool IsRefused(const std::string& url) {
    try {
        close(Connect(url));
        return false;
    } catch (const std::system_error&) {
        return true;
    }
}

/// The address that the server says that it listens on, or "" when it ends without.
std::string UrlOf(StartedProgram& server) {
    Within(30s, [&] { return server.Output().out.ends_with('\n') || server.HasEnded(); });
    const std::string out = server.Output().out;
    if (!out.starts_with("Listening on ")) return "";
    return out.substr(out.rfind(' ') + 1, out.size() - out.rfind(' ') - 2);
}

/// Whether it ends by itself within that time, with exit 0. It is killed otherwise.
bool EndsWithin(StartedProgram& server, Clock::duration time) {
    const bool hasEnded = Within(time, [&] { return server.HasEnded(); });
    if (!hasEnded) server.Kill();
    const ProgramRun ended = server.Wait();
    EXPECT_EQ(ended.exitCode, 0) << ended.err;
    return hasEnded;
}

TEST(ServerStop, SigintAndSigtermLetTheRequestsInFlightEndAndExitWithZeroHoweverItWasStarted) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const TemporaryFolder folder;
        const std::string database = "sqlite:" + (folder.GetPath() / "players.db").string();
        // As a shell without job control starts a job in the background: with SIGINT ignored, which it inherits.
        std::signal(SIGINT, SIG_IGN);
        StartedProgram server("sponkler-server", {"--listen", "127.0.0.1:0", "--database", database});
        std::signal(SIGINT, SIG_DFL);
        const std::string url = UrlOf(server);
        ASSERT_NE(url, "") << server.Output().err;

        // Sign-ins whose bodies are on their way, connections that have sent nothing yet, and one that waits for its
        // next request, spread over the server's threads.
        constexpr int Each = 12;
        std::vector<int> inFlight;
        std::vector<int> silent;
        for (int i = 0; i < Each; ++i) {
            inFlight.push_back(Connect(url));
            Send(inFlight.back(), "POST /v1/sign-in HTTP/1.1\r\nHost: sponkler\r\nContent-Length: 2\r\n\r\n{");
            silent.push_back(Connect(url));
        }
        const int kept = Connect(url);
        Send(kept, "GET /policy HTTP/1.1\r\nHost: sponkler\r\n\r\n");
        usleep(200'000);
        server.Stop(signal);
        const Clock::time_point stopped = Clock::now();
        EXPECT_TRUE(Within(5s, [&] { return IsRefused(url); })) << "it still takes connections";
        // A request in flight has all of its own time still, though its body comes slowly.
        std::this_thread::sleep_for(2s - (Clock::now() - stopped));
        for (const int client : inFlight) {
            Send(client, "}");
            const std::string answer = ReadToEnd(client);
            EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
            EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos) << answer;
            close(client);
        }
        for (const int client : silent) {
            EXPECT_EQ(ReadToEnd(client), "");
            close(client);
        }
        const std::string policy = ReadToEnd(kept);
        EXPECT_TRUE(policy.starts_with("HTTP/1.1 200 OK\r\n") && policy.find("HTTP/1.1", 1) == std::string::npos)
            << policy;
        close(kept);

        // Well before the silent connection's 5 s for its head would be over.
        EXPECT_TRUE(EndsWithin(server, 4s)) << "it still runs";
        EXPECT_EQ(Server::Store(database).Execute("SELECT count(*) FROM accounts"), Each);
    }
}

TEST(ServerStop, AServerThatHoldsNoConnectionStopsAtOnce) {
    const TemporaryFolder folder;
    StartedProgram server("sponkler-server", {"--listen", "127.0.0.1:0", "--database",
                                              "sqlite:" + (folder.GetPath() / "players.db").string()});
    const std::string url = UrlOf(server);
    ASSERT_NE(url, "") << server.Output().err;
    // One that came and went.
    const int client = Connect(url);
    Send(client, "GET /policy HTTP/1.1\r\nHost: sponkler\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(ReadToEnd(client).starts_with("HTTP/1.1 200 OK\r\n"));
    close(client);
    usleep(200'000);

    server.Stop(SIGTERM);
    EXPECT_TRUE(EndsWithin(server, 2s)) << "it still runs";
}

TEST(ServerStop, AStopEndsInItsTimeWhilePostgresDoesntAnswerAndItsFailedWriteNeverLandsOverALaterOne) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const PostgresProcess postgres;
        PostgresSession session(postgres.Address());
        StartedProgram stopping("sponkler-server", {"--listen", "127.0.0.1:0", "--database", postgres.Address()});
        const std::string url = UrlOf(stopping);
        ASSERT_NE(url, "") << stopping.Output().err;
        const std::vector<pid_t> stoppingBackends = session.OtherBackends();
        // Another server, whose own connections go on serving.
        const ServerProcess later("{}", postgres.Address());
        httplib::Client signIn(later.Url());
        const Node account = ParseJson(signIn.Post("/v1/sign-in")->body).value();
        const std::string record = "/v1/data/players/" + account["id"].AsText();
        const auto write = [&](const std::string& to, int rating) {
            Tolvik::Player player = Tolvik::Player::Default();
            player.rating = rating;
            httplib::Client client(to);
            client.set_read_timeout(15s);
            client.set_bearer_token_auth(account["token"].AsText());
            const httplib::Result answer = client.Put(record, ToJson(player), "application/json");
            return answer ? answer->status : 0;
        };
        // Each server has looked the account up before.
        ASSERT_EQ(write(url, 1), 200);
        ASSERT_EQ(write(later.Url(), 1), 200);

        // Its backends and the postmaster, which takes the cancel of the stuck statement and the connection that
        // would end its backend, are stopped.
        for (const pid_t backend : stoppingBackends) kill(backend, SIGSTOP);
        kill(postgres.Postmaster(), SIGSTOP);
        int stuck = 0;
        std::jthread writing([&] { stuck = write(url, 2); });
        std::this_thread::sleep_for(1s);
        stopping.Stop(signal);
        // The time that a stop gives the requests in flight.
        EXPECT_TRUE(EndsWithin(stopping, 11s)) << "it still runs";
        writing.join();
        EXPECT_EQ(stuck, 503);
        EXPECT_EQ(write(later.Url(), 3), 200);

        kill(postgres.Postmaster(), SIGCONT);
        for (const pid_t backend : stoppingBackends) kill(backend, SIGCONT);
        std::this_thread::sleep_for(2s);
        const std::vector<std::string> rating =
            session.Select(fmt::format("SELECT rating FROM players WHERE id = '{}'", account["id"].AsText()));
        EXPECT_EQ(rating, std::vector<std::string>{"3"});
    }
}

/// One answer on a connection that goes on.
std::string ReadAnswer(int client) {
    std::string answer;
    for (char letter = 0; !answer.ends_with("\r\n\r\n") && recv(client, &letter, 1, 0) == 1;) answer += letter;
    const size_t length = answer.find("Content-Length: ");
    std::string body(length == std::string::npos ? 0 : std::stoul(answer.substr(length + 16)), '\0');
    for (size_t got = 0; got < body.size();) {
        const ssize_t count = recv(client, body.data() + got, body.size() - got, 0);
        if (count <= 0) break;
        got += size_t(count);
    }
    return answer + body;
}

TEST(ServerStop, AStopAnswersEveryWriteInFlightAndEndsInItsTimeWhileTheDatabaseDoesntAnswer) {
    const struct {
        bool isPostgres;
        int writes;
        bool isOneRecord;
        int signal;
    } cases[] = {
        {true, 1, false, SIGTERM}, {true, 16, false, SIGTERM}, {true, 64, true, SIGINT}, {false, 64, true, SIGTERM}};
    for (const auto& [isPostgres, writes, isOneRecord, signal] : cases) {
        SCOPED_TRACE(fmt::format("{} writes{} in {}, {}", writes, isOneRecord ? " into one record" : "",
                                 isPostgres ? "PostgreSQL" : "SQLite", strsignal(signal)));
        if (isPostgres && !PostgresProcess::IsInstalled()) continue;
        const TemporaryFolder folder;
        const std::unique_ptr<PostgresProcess> postgres = isPostgres ? std::make_unique<PostgresProcess>() : nullptr;
        const std::string database =
            postgres ? postgres->Address() : "sqlite:" + (folder.GetPath() / "players.db").string();
        StartedProgram server("sponkler-server", {"--listen", "127.0.0.1:0", "--database", database});
        const std::string url = UrlOf(server);
        ASSERT_NE(url, "") << server.Output().err;
        std::vector<Node> accounts;
        for (int i = 0; i < (isOneRecord ? 1 : writes); ++i) {
            httplib::Client signIn(url);
            accounts.push_back(ParseJson(signIn.Post("/v1/sign-in")->body).value());
        }
        const std::string record = ToJson(Tolvik::Player::Default());
        const auto request = [&](int i) {
            const Node& account = accounts[i % accounts.size()];
            return fmt::format(
                "PUT /v1/data/players/{} HTTP/1.1\r\nHost: sponkler\r\nAuthorization: Bearer {}\r\n"
                "Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}",
                account["id"].AsText(), account["token"].AsText(), record.size(), record);
        };
        // The pool's connections served writes before, and hold their statements.
        {
            std::vector<std::jthread> writing;
            for (int i = 0; i < writes; ++i) {
                writing.emplace_back([&, i] {
                    for (int again = 0; again < 4; ++again) {
                        const std::string answer = Exchange(url, request(i));
                        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200 OK\r\n")) << answer;
                    }
                });
            }
        }

        // PostgreSQL's backends and postmaster are stopped, or another process holds SQLite's write lock.
        std::vector<std::unique_ptr<Stopped>> stopped;
        std::optional<soci::session> locking;
        if (postgres) {
            for (const pid_t backend : PostgresSession(database).OtherBackends()) {
                stopped.push_back(std::make_unique<Stopped>(backend));
            }
            stopped.push_back(std::make_unique<Stopped>(postgres->Postmaster()));
        } else {
            locking.emplace("sqlite3", "db=\"" + database.substr(7) + "\"");
            *locking << "BEGIN EXCLUSIVE";
        }
        // Each on a connection that the server has taken, as an answer on it shows, and with the server before it
        // is told to stop.
        std::vector<int> clients;
        for (int i = 0; i < writes; ++i) {
            clients.push_back(Connect(url));
            Send(clients.back(), "GET /policy HTTP/1.1\r\nHost: sponkler\r\n\r\n");
            ASSERT_TRUE(ReadAnswer(clients.back()).starts_with("HTTP/1.1 200 OK\r\n"));
            Send(clients.back(), request(i));
        }
        for (const int client : clients) {
            for (int unsent = 1; ioctl(client, SIOCOUTQ, &unsent) == 0 && unsent > 0;) std::this_thread::yield();
        }
        server.Stop(signal);
        EXPECT_TRUE(EndsWithin(server, 11s)) << "it still runs";
        for (const int client : clients) {
            const std::string answer = ReadToEnd(client);
            EXPECT_TRUE(answer.starts_with("HTTP/1.1 503 ")) << answer;
            close(client);
        }
    }
}

}  // namespace
}  // namespace Brennik
