#include <httplib.h>
#include <libpq-fe.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <latch>
#include <thread>

#include <gtest/gtest.h>
#include <soci/soci.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/core/strings.h"
#include "online/backend/records.h"
#include "server/connection_pool.h"
#include "server/data_routes.h"
#include "server/secrets.h"
#include "server/store.h"
#include "support/postgres_process.h"
#include "support/programs.h"
#include "support/server_process.h"

namespace Brennik {
namespace {

using namespace std::chrono_literals;

using Postgres = PostgresProcess;
using Session = PostgresSession;

struct Account {
    std::string id;
    std::string token;
};

std::string PlayerWith(int rating) {
    Tolvik::Player player = Tolvik::Player::Default();
    player.rating = rating;
    return ToJson(player);
}

httplib::Response SendTo(const std::string& url, const std::string& method, const std::string& path,
                         const std::string& token = {}, const std::string& body = {}) {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    if (!token.empty()) request.set_header("Authorization", "Bearer " + token);
    const httplib::Result result = httplib::Client(url).send(request);
    return result ? *result : httplib::Response();
}

Account SignInAt(const std::string& url) {
    const Node answer = ParseJson(SendTo(url, "POST", "/v1/sign-in").body).value();
    return {answer["id"].AsText(), answer["token"].AsText()};
}

/// The variables that put a server's clock off the true time by so many seconds, or none where libfaketime isn't
/// installed, or where a sanitizer reads the clock before the library is ready, as the address sanitizer does.
std::optional<std::vector<std::string>> ClockOffBy(int seconds) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    return std::nullopt;
#endif
#endif
    const std::string library = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";
    if (!std::filesystem::exists(library)) return std::nullopt;
    return std::vector<std::string>{"LD_PRELOAD=" + library, fmt::format("FAKETIME={:+}", seconds),
                                    "FAKETIME_DONT_FAKE_MONOTONIC=1"};
}

class ServerTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "PostgreSQL" && !postgres) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    }

    httplib::Response Send(const std::string& method, const std::string& path, const std::string& token = {},
                           const std::string& body = {}) {
        return SendTo(server.Url(), method, path, token, body);
    }

    Account SignIn() { return SignInAt(server.Url()); }

    Account Publish(int rating) {
        const Account account = SignIn();
        EXPECT_EQ(Send("PUT", "/v1/data/players/" + account.id, account.token, PlayerWith(rating)).status, 200);
        return account;
    }

    long long Count(const std::string& rows) {
        return Server::Store(server.Database()).Execute("SELECT count(*) FROM " + rows);
    }

    std::unique_ptr<Postgres> postgres =
        GetParam() == "PostgreSQL" && Postgres::IsInstalled() ? std::make_unique<Postgres>() : nullptr;
    ServerProcess server{"{environment: editor, tuning: {medkit_cost: 7, languages: [en, de]}}",
                         postgres ? postgres->Address() : ""};
};

TEST_P(ServerTest, EveryForbiddenWriteIsRefusedAndChangesNothing) {
    const Account own = Publish(400);
    const Account other = Publish(500);
    const std::string user = R"({"timestamp":"2026-01-15T10:00:00"})";
    ASSERT_EQ(Send("PUT", "/v1/data/users/" + own.id, own.token, user).status, 200);
    const std::pair<std::string, std::string> writes[] = {
        {"", "null"},
        {"", "{}"},
        {"key", "true"},
        {"environment", "\"changed\""},
        {"players", "null"},
        {"players/hi_i_am_not_valid", PlayerWith(1)},
        {"players/" + other.id, PlayerWith(1)},
        {"players/" + own.id, "null"},
        {"players/" + own.id + "/name", "null"},
        {"players/" + own.id + "/extra", "true"},
        {"players/" + own.id + "/stats/extra", "1"},
        {"players/" + own.id + "/rating", "2147483648"},
        {"users/hi_i_am_not_valid", user},
        {"users/" + own.id, "null"},
        {"users/" + own.id + "/timestamp", "null"},
        {"users/" + own.id + "/extra", "true"},
    };
    for (const auto& [path, body] : writes) {
        EXPECT_EQ(Send("PUT", "/v1/data/" + path, own.token, body).status, 403) << path;
        EXPECT_EQ(Send("PUT", "/v1/data/" + path, "", body).status, 401) << path;
    }
    EXPECT_EQ(Send("PUT", "/v1/data/players/" + own.id, other.token, PlayerWith(1)).status, 403);
    EXPECT_EQ(Send("PUT", "/v1/data/players/" + own.id, own.id, PlayerWith(1)).status, 401);
    EXPECT_EQ(Send("GET", "/v1/data/users/" + own.id, other.token).status, 403);
    EXPECT_EQ(Send("GET", "/v1/data/players/" + own.id).status, 401);

    EXPECT_EQ(Send("GET", "/v1/data/environment").body, "\"editor\"");
    EXPECT_EQ(Send("GET", "/v1/data/users/" + own.id, own.token).body, user);
    EXPECT_EQ(Send("GET", "/v1/data/users/" + other.id, other.token).body, "null");
    EXPECT_EQ(Send("GET", "/v1/data/players/" + own.id, other.token).body, PlayerWith(400));
    EXPECT_EQ(Count("accounts WHERE token_hash = '" + own.token + "'"), 0);
}

TEST_P(ServerTest, AnsweredWritesSurviveAKillAndAreQueriedByRating) {
    std::map<int, Account> accounts;
    for (const int rating : {99, 100, 150, 200, 201}) accounts[rating] = Publish(rating);
    const Account& asker = accounts[99];
    const std::string name = ToJsonText("Bobby'); DROP TABLE players;-- #日本");
    ASSERT_EQ(Send("PUT", "/v1/data/players/" + asker.id + "/name", asker.token, name).status, 200);
    server.Kill();
    server.Start();

    const auto query = [&](const std::string& parameters) {
        return ParseJson(Send("GET", "/v1/data/players?" + parameters, asker.token).body).value().Keys();
    };
    EXPECT_EQ(query("min=100&max=200&last=9"), (std::vector{accounts[100].id, accounts[150].id, accounts[200].id}));
    EXPECT_EQ(query("min=100&max=200&last=2"), (std::vector{accounts[150].id, accounts[200].id}));
    EXPECT_TRUE(query("min=300&max=0&last=2").empty());
    // A query asks for 1 to 200 players, both ends included.
    EXPECT_EQ(query("min=100&max=200&last=1"), (std::vector{accounts[200].id}));
    EXPECT_EQ(query("min=0&max=1000&last=200").size(), 5);
    for (const char* refused : {"min=0&max=1000&last=0", "min=0&max=1000&last=201", "min=0&max=1000&last=-1"}) {
        EXPECT_EQ(Send("GET", std::string("/v1/data/players?") + refused, asker.token).status, 400) << refused;
    }
    EXPECT_EQ(Send("GET", "/v1/data/players/" + asker.id + "/name", asker.token).body, name);
}

TEST_P(ServerTest, BadRequestsGetAReasonAndTheServerGoesOn) {
    const Account own = SignIn();
    const std::string record = "/v1/data/players/" + own.id;
    const struct {
        std::string method, path, body;
        int status;
    } cases[] = {
        {"PUT", record, "{\"name\":", 400},
        {"PUT", record, std::string(5000, '[') + std::string(5000, ']'), 403},
        {"PUT", record, std::string(17'000, ' '), 413},
        {"GET", "/v1/data/players?min=0&max=1e9&last=5", "", 400},
        {"GET", "/v1/data/players?min=0&max=1&last=100000", "", 400},
        {"GET", "/v1/data/players/%00%ff", "", 400},
        {"GET", "/" + std::string(5000, 'a'), "", 414},
        {"GET", "/nowhere", "", 404},
        {"DELETE", record, "", 405},
        {"POST", "/v1/events", R"({"player":"p","name":"made_up","parameters":{}})", 400},
        {"POST", "/v1/forms/skill", "a=1", 400},
    };
    for (const auto& [method, path, body, status] : cases) {
        const httplib::Response response = Send(method, path, own.token, body);
        EXPECT_EQ(response.status, status) << path.substr(0, 60);
        EXPECT_EQ(std::ranges::count(response.body, '\n'), 1);
    }
    const httplib::Result chunked = httplib::Client(server.Url())
                                        .Put(
                                            record, {{"Authorization", "Bearer " + own.token}},
                                            [](size_t, httplib::DataSink& sink) {
                                                const std::string padded = PlayerWith(1) + std::string(17'000, ' ');
                                                sink.write(padded.data(), padded.size());
                                                sink.done();
                                                return true;
                                            },
                                            "application/json");
    EXPECT_TRUE(!chunked || chunked->status == 413);
    EXPECT_EQ(Count("players"), 0);
    const std::string taken = server.Url().substr(server.Url().rfind('/') + 1);
    EXPECT_EQ(RunProgram("sponkler-server", {"--listen", taken, "--database", server.Database()}).exitCode, 1);
}

TEST(ServerConnection, NoRequestGrowsWithoutEndOrSlipsAnotherIn) {
    const ServerProcess server;
    const std::string signIn = "POST /v1/sign-in HTTP/1.1\r\nHost: a\r\n\r\n";
    const std::string carrying = fmt::format("Content-Length: {}\r\n\r\n{}", signIn.size(), signIn);
    std::string headers;
    for (int i = 0; i < 20'000; ++i) headers += "A: b\r\n";
    for (const std::string& request : {
             "GET /" + std::string(100'000, 'a'),
             "GET /policy HTTP/1.1\r\n" + headers + "\r\n",
             "POST /v1/sign-in HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(100'000, '0') +
                 "\r\n\r\n",
             "GET /policy HTTP/1.1\r\nHost: a\r\n" + carrying,
             "DELETE /policy HTTP/1.1\r\nHost: a\r\n" + carrying,
         }) {
        const std::string answer = Exchange(server.Url(), request);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 4")) << request.substr(0, 40) << answer;
        EXPECT_FALSE(answer.ends_with("\r\n")) << "no reason: " << answer;
    }
    EXPECT_EQ(Server::Store(server.Database()).Execute("SELECT count(*) FROM accounts"), 0);
    EXPECT_TRUE(
        Exchange(server.Url(), "GET /rate HTTP/1.1\r\nHost: a\r\nRange: bytes=0-,0-\r\nConnection: close\r\n\r\n")
            .starts_with("HTTP/1.1 200"));
}

TEST(ServerConnection, AFramingThatAProxyCouldReadOtherwiseIsRefused) {
    const ServerProcess server;
    const std::string hidden = "POST /v1/sign-in HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n";
    const std::string length = std::to_string(hidden.size());
    const std::string lastChunk = "0\r\n\r\n";
    const struct {
        std::string headers, body;
    } shapes[] = {
        {"Content-Length: 0\r\nContent-Length: " + length, hidden},
        {fmt::format("Content-Length: {}\r\nTransfer-Encoding: chunked", lastChunk.size() + hidden.size()),
         lastChunk + hidden},
        {"Content-Length: +" + length, hidden},
        {fmt::format("Content-Length: {0}, {0}", length), hidden},
        {"Content-Length : " + length, hidden},
        {"Content-Length " + length, hidden},
        {"Content-Length:\r\n " + length, hidden},
    };
    for (const auto& [headers, body] : shapes) {
        const std::string answer =
            Exchange(server.Url(), fmt::format("POST /v1/sign-in HTTP/1.1\r\nHost: a\r\n{}\r\n\r\n{}", headers, body));
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << headers << "\n" << answer;
        EXPECT_EQ(ReplaceAll(answer, "HTTP/1.1", "").size(), answer.size() - 8) << headers << "\n" << answer;
        EXPECT_TRUE(answer.ends_with("\n") && !answer.ends_with("\r\n")) << "no reason: " << answer;
    }
    EXPECT_EQ(Server::Store(server.Database()).Execute("SELECT count(*) FROM accounts"), 0);

    const std::string chunked = fmt::format("{:x}\r\n{}\r\n{}", hidden.size(), hidden, lastChunk);
    const std::string plain = "POST /v1/sign-in HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}";
    const std::string answers =
        Exchange(server.Url(), plain + "POST /v1/sign-in HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                   chunked + plain + "GET /rate HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(ReplaceAll(answers, "HTTP/1.1 200", "").size(), answers.size() - 4 * 12) << answers;
    EXPECT_EQ(Server::Store(server.Database()).Execute("SELECT count(*) FROM accounts"), 3);
}

TEST(ServerConnection, SlowClientsHoldOnlyTheirOwnConnections) {
    constexpr int SlowCount = 1000;
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, std::min<rlim_t>(files.rlim_max, 2 * SlowCount));
    setrlimit(RLIMIT_NOFILE, &files);
    const ServerProcess server;
    std::vector<int> slow;
    for (int i = 0; i < SlowCount; ++i) {
        slow.push_back(Connect(server.Url()));
        send(slow.back(), "GET /policy HTTP/1.1\r\nHost: a", 30, MSG_NOSIGNAL);
    }
    const auto isClosed = [](int client) {
        pollfd watched{client, POLLIN, 0};
        char letter = 0;
        return poll(&watched, 1, 0) > 0 && recv(client, &letter, 1, MSG_DONTWAIT) <= 0;
    };

    // Far sooner than the server gives up on any of them.
    httplib::Client client(server.Url());
    client.set_connection_timeout(3);
    client.set_read_timeout(3);
    const httplib::Result answer = client.Get("/policy");
    EXPECT_TRUE(answer && answer->status == 200);
    EXPECT_EQ(std::ranges::count_if(slow, isClosed), 0);

    // They may go on sending a byte at a time, but not for long.
    for (int round = 0; round < 60 && std::ranges::count_if(slow, isClosed) < SlowCount; ++round) {
        for (const int slowClient : slow) send(slowClient, "a", 1, MSG_NOSIGNAL);
        std::this_thread::sleep_for(250ms);
    }
    EXPECT_EQ(std::ranges::count_if(slow, isClosed), SlowCount);
    std::ranges::for_each(slow, close);
}

TEST_P(ServerTest, TwoServersShareADatabaseAndKeepWhatTheyAnsweredThroughAKill) {
    ServerProcess second("{}", server.Database());
    const Account account = SignIn();
    const std::string record = "/v1/data/players/" + account.id;
    EXPECT_EQ(SendTo(second.Url(), "GET", record, account.token).body, "null");
    ASSERT_EQ(Send("PUT", record, account.token, PlayerWith(700)).status, 200);
    server.Kill();
    EXPECT_EQ(SendTo(second.Url(), "GET", record, account.token).body, PlayerWith(700));

    server.Start();
    const std::string name = ToJsonText("Second Sponkler");
    ASSERT_EQ(SendTo(second.Url(), "PUT", record + "/name", account.token, name).status, 200);
    second.Kill();
    EXPECT_EQ(Send("GET", record + "/name", account.token).body, name);
    const Node found = ParseJson(Send("GET", "/v1/data/players?min=600&max=800&last=5", account.token).body).value();
    EXPECT_EQ(found.Keys(), std::vector{account.id});
}

TEST_P(ServerTest, EveryAnsweredWriteIsStoredThoughAServersClockWasAheadOrPutBack) {
    const std::optional<std::vector<std::string>> hourAhead = ClockOffBy(3600);
    if (!hourAhead) GTEST_SKIP() << "libfaketime is not installed, or can't run under the sanitizer";
    const auto write = [](const ServerProcess& to, const Account& account, int rating) {
        return SendTo(to.Url(), "PUT", "/v1/data/players/" + account.id, account.token, PlayerWith(rating)).status;
    };
    const auto stored = [&](const Account& account) {
        return Send("GET", "/v1/data/players/" + account.id, account.token).body;
    };

    // A server whose clock was an hour ahead, started again once the clock was put right.
    const Account restarted = SignIn();
    server.Kill();
    server.Start(*hourAhead);
    EXPECT_EQ(write(server, restarted, 1), 200);
    EXPECT_EQ(stored(restarted), PlayerWith(1));
    const pid_t wasAhead = server.Process();
    server.Kill();
    // Nothing that libfaketime made for it is left behind.
    EXPECT_FALSE(std::filesystem::exists(fmt::format("/dev/shm/faketime_shm_{}", wasAhead)));
    EXPECT_FALSE(std::filesystem::exists(fmt::format("/dev/shm/sem.faketime_sem_{}", wasAhead)));
    server.Start();
    for (int rating = 2; rating <= 4; ++rating) {
        EXPECT_EQ(write(server, restarted, rating), 200) << rating;
        EXPECT_EQ(stored(restarted), PlayerWith(rating));
    }

    // Two servers, one of them 2 s ahead, write in turn.
    ServerProcess ahead("{}", server.Database(), *ClockOffBy(2));
    const Account alternating = SignIn();
    for (int rating = 1; rating <= 10; ++rating) {
        EXPECT_EQ(write(rating % 2 ? ahead : server, alternating, rating), 200) << rating;
        EXPECT_EQ(stored(alternating), PlayerWith(rating));
    }
}

TEST_P(ServerTest, ANameAndAScoreWrittenIntoOneRecordAtOnceAreBothKept) {
    // Half of the pairs go to one server, the others to two on one database.
    ServerProcess second("{}", server.Database());
    constexpr int Pairs = 50;
    std::vector<Account> accounts;
    for (int i = 0; i < Pairs; ++i) accounts.push_back(Publish(5));
    std::atomic<int> refused = 0;
    std::latch start(2 * Pairs);
    {
        std::vector<std::jthread> writers;
        for (int i = 0; i < Pairs; ++i) {
            const std::string record = "/v1/data/players/" + accounts[i].id;
            const std::string& token = accounts[i].token;
            writers.emplace_back([&, i, record] {
                start.arrive_and_wait();
                refused +=
                    SendTo(server.Url(), "PUT", record + "/name", token, fmt::format("\"Pair {}\"", i)).status != 200;
            });
            writers.emplace_back([&, i, record] {
                start.arrive_and_wait();
                refused +=
                    SendTo((i % 2 ? second : server).Url(), "PUT", record + "/score", token, std::to_string(1000 + i))
                        .status != 200;
            });
        }
    }
    EXPECT_EQ(refused, 0);
    int kept = 0;
    for (int i = 0; i < Pairs; ++i) {
        const Node stored =
            ParseJson(Send("GET", "/v1/data/players/" + accounts[i].id, accounts[i].token).body).value();
        kept += stored["name"].AsText() == fmt::format("Pair {}", i) && stored["score"].AsInt() == 1000 + i;
    }
    EXPECT_EQ(kept, Pairs);
}

TEST_P(ServerTest, OptingOutDeletesAndStopsAPlayersEvents) {
    const std::string event = R"({"player":"key","name":"player_rank","parameters":{"rank":3}})";
    EXPECT_EQ(Send("POST", "/v1/tuning", "", event).body,
              R"({"values":{"medkit_cost":7,"languages":"en,de"},"optedOut":false})");
    Send("POST", "/v1/events", "", event);
    EXPECT_EQ(Count("events"), 1);
    const std::string page = ParseJson(Send("POST", "/v1/privacy", "", event).body).value()["page"].AsText();
    EXPECT_NE(Send("GET", page).body.find("<form"), std::string::npos);
    EXPECT_EQ(Send("POST", page).status, 200);
    Send("POST", "/v1/events", "", event);
    EXPECT_EQ(Count("events"), 0);
    EXPECT_TRUE(Send("POST", "/v1/tuning", "", event).body.ends_with("true}"));
}

TEST_P(ServerTest, QueriesInFlightTogetherEachGetTheirOwnAnswer) {
    constexpr int Ratings = 40;
    std::vector<Account> accounts;
    for (int rating = 0; rating < Ratings; ++rating) accounts.push_back(Publish(rating));
    std::atomic<int> wrong = 0;
    std::vector<std::jthread> clients;
    for (int each = 0; each < 16; ++each) {
        clients.emplace_back([&, each] {
            httplib::Client client(server.Url());
            client.set_bearer_token_auth(accounts[each].token);
            for (int i = 0; i < 50; ++i) {
                const int rating = (each * 7 + i) % Ratings;
                const auto answer = client.Get(fmt::format("/v1/data/players?min={0}&max={0}&last=2", rating));
                const std::string own = fmt::format("{{\"{}\":{}}}", accounts[rating].id, PlayerWith(rating));
                wrong += !answer || answer->body != own;
            }
        });
    }
    clients.clear();
    EXPECT_EQ(wrong, 0);
}

TEST(ServerPostgres, AQueryIsRefusedWhileTheDatabaseIsDownAndAnsweredAgainOnceItIsBack) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    ServerProcess server("{}", postgres.Address());
    const Account account = SignInAt(server.Url());
    ASSERT_EQ(SendTo(server.Url(), "PUT", "/v1/data/players/" + account.id, account.token, PlayerWith(5)).status, 200);
    const std::string query = "/v1/data/players?min=0&max=9&last=5";
    const std::string answer = fmt::format("{{\"{}\":{}}}", account.id, PlayerWith(5));
    httplib::Client client(server.Url());
    client.set_bearer_token_auth(account.token);
    // On the same connection throughout; none answered fails the test rather than ending it.
    const auto answerOnIt = [&] {
        const httplib::Result result = client.Get(query);
        return result ? result->body : "no answer: " + httplib::to_string(result.error());
    };
    for (int i = 0; i < 8; ++i) EXPECT_EQ(answerOnIt(), answer);

    postgres.Stop();
    // More than the server has threads, so that each thread's later queries find its connection away as well as its
    // first finds PostgreSQL gone.
    for (int i = 0; i < 64; ++i) {
        const auto refused = SendTo(server.Url(), "GET", query, account.token);
        EXPECT_EQ(refused.status, 503) << i;
        EXPECT_EQ(refused.body, "PostgreSQL can't be reached; it is tried again soon\n") << i;
    }
    postgres.Start();
    // Each thread of the server tries again on its own, and within the longest wait between attempts all are back.
    std::this_thread::sleep_for(4500ms);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(SendTo(server.Url(), "GET", query, account.token).body, answer);
    EXPECT_EQ(answerOnIt(), answer);
}

using Seconds = std::chrono::duration<double>;

/// The longest that any of these requests for the policy took, each on a connection of its own, so that they go to
/// each of the server's threads in turn. One that isn't answered in 5 s counts as 5 s.
Seconds SlowestPolicy(const std::string& url, int count = 30) {
    Seconds slowest{};
    for (int i = 0; i < count; ++i) {
        httplib::Client client(url);
        client.set_read_timeout(5s);
        const auto start = std::chrono::steady_clock::now();
        const httplib::Result answer = client.Get("/policy");
        const Seconds taken = std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, answer && answer->status == 200 ? taken : std::max(taken, Seconds(5)));
    }
    return slowest;
}

TEST(ServerPostgres, RoutesThatNeedNoDatabaseAnswerAtOnceWhileItHangsOrIsGone) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    for (const bool isHung : {true, false}) {
        SCOPED_TRACE(isHung ? "a database that never answers" : "a closed port");
        const Postgres postgres;
        ServerProcess server("{}", postgres.Address());
        const Account account = SignInAt(server.Url());
        const std::string record = "/v1/data/players/" + account.id;
        ASSERT_EQ(SendTo(server.Url(), "PUT", record, account.token, PlayerWith(5)).status, 200);
        const std::string query = "/v1/data/players?min=0&max=9&last=5";
        for (int i = 0; i < 30; ++i) ASSERT_EQ(SendTo(server.Url(), "GET", query, account.token).status, 200);
        const Seconds usual = SlowestPolicy(server.Url());

        postgres.Stop();
        std::optional<Silent> silent;
        if (isHung) silent.emplace(postgres.Port());
        // Rating queries and writes, all at once, each waiting for its answer.
        constexpr int Burst = 30;
        std::array<int, Burst> statuses{};
        std::array<Seconds, Burst> times{};
        std::vector<std::jthread> burst;
        for (int i = 0; i < Burst; ++i) {
            burst.emplace_back([&, i] {
                httplib::Client client(server.Url());
                client.set_read_timeout(10s);
                client.set_bearer_token_auth(account.token);
                const auto start = std::chrono::steady_clock::now();
                const httplib::Result answer =
                    i % 3 == 0 ? client.Put(record, PlayerWith(6), "application/json") : client.Get(query);
                times[i] = std::chrono::steady_clock::now() - start;
                statuses[i] = answer ? answer->status : 0;
            });
        }
        std::this_thread::sleep_for(300ms);
        const Seconds meanwhile = SlowestPolicy(server.Url());
        EXPECT_LT(meanwhile, usual + 1s) << "usually " << usual.count() << " s";
        burst.clear();
        for (int i = 0; i < Burst; ++i) {
            EXPECT_EQ(statuses[i], 503) << i;
            EXPECT_LT(times[i], 5s) << i;
        }
        // The next ones are refused at once.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(SendTo(server.Url(), "GET", query, account.token).status, 503);
        EXPECT_EQ(SendTo(server.Url(), "PUT", record, account.token, PlayerWith(6)).status, 503);
        EXPECT_LT(std::chrono::steady_clock::now() - start, usual + 1s);

        // Within the longest wait between attempts to connect, both are answered again.
        silent.reset();
        postgres.Start();
        const auto isAnswered = [&](const std::string& method, const std::string& body) {
            for (int i = 0; i < 100; ++i, std::this_thread::sleep_for(100ms)) {
                if (SendTo(server.Url(), method, method == "GET" ? query : record, account.token, body).status == 200) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(isAnswered("PUT", PlayerWith(7)));
        EXPECT_TRUE(isAnswered("GET", ""));
        EXPECT_EQ(SendTo(server.Url(), "GET", record, account.token).body, PlayerWith(7));
    }
}

struct UnderLoad {
    Seconds slowestPolicy;
    Seconds slowestCall;  // of those that need the database
    int unanswered = 0;
};

/// While each account writes its record over and over for that long, and asks for ratings too if so told, the
/// slowest of 40 requests for the policy, each on a connection of its own and so on each of the server's threads in
/// turn, and the slowest of the others. One that isn't answered in 12 s counts as unanswered.
UnderLoad WhileWriting(const std::string& url, const std::vector<Account>& accounts, Seconds span, bool isQuerying) {
    UnderLoad load;
    std::mutex lock;
    const auto end = std::chrono::steady_clock::now() + span;
    std::vector<std::jthread> clients;
    for (size_t each = 0; each < accounts.size(); ++each) {
        clients.emplace_back([&, each] {
            httplib::Client client(url);
            client.set_read_timeout(12s);
            client.set_bearer_token_auth(accounts[each].token);
            for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
                const auto start = std::chrono::steady_clock::now();
                const httplib::Result answer =
                    isQuerying && i % 2 == 1
                        ? client.Get("/v1/data/players?min=0&max=9&last=5")
                        : client.Put("/v1/data/players/" + accounts[each].id, PlayerWith(5), "application/json");
                const Seconds taken = std::chrono::steady_clock::now() - start;
                const std::lock_guard locked(lock);
                load.slowestCall = std::max(load.slowestCall, taken);
                load.unanswered += !answer;
            }
        });
    }
    std::this_thread::sleep_for(500ms);
    load.slowestPolicy = SlowestPolicy(url, 40);
    clients.clear();
    return load;
}

/// Whether the record is written within a few seconds.
bool IsWrittenSoon(const std::string& url, const Account& account) {
    for (int i = 0; i < 60; ++i, std::this_thread::sleep_for(100ms)) {
        if (SendTo(url, "PUT", "/v1/data/players/" + account.id, account.token, PlayerWith(6)).status == 200) {
            return true;
        }
    }
    return false;
}

TEST(ServerPostgres, RoutesThatNeedNoDatabaseAnswerAtOnceWhileATableIsLockedOrTheDatabaseIsStopped) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const struct {
        int writers;
        bool isStopped;
    } cases[] = {{2, false}, {8, false}, {4, true}};
    for (const auto& [writers, isStopped] : cases) {
        SCOPED_TRACE(fmt::format("{} writers, {}", writers, isStopped ? "its processes stopped" : "a table locked"));
        const Postgres postgres;
        ServerProcess server("{}", postgres.Address());
        std::vector<Account> accounts;
        for (int i = 0; i < writers; ++i) {
            accounts.push_back(SignInAt(server.Url()));
            ASSERT_TRUE(IsWrittenSoon(server.Url(), accounts.back()));
        }
        for (int i = 0; i < 30; ++i)
            SendTo(server.Url(), "GET", "/v1/data/players?min=0&max=9&last=5", accounts[0].token);
        const Seconds usual = SlowestPolicy(server.Url());

        // As a migration or an operator's transaction would, or a stuck disk or a debugger.
        Session session(postgres.Address());
        const std::vector<pid_t> stopped = isStopped ? session.OtherBackends() : std::vector<pid_t>();
        if (isStopped) {
            ASSERT_GE(stopped.size(), 8);
            for (const pid_t backend : stopped) kill(backend, SIGSTOP);
        } else {
            session.Send("BEGIN; LOCK TABLE players IN EXCLUSIVE MODE; SELECT pg_sleep(8)");
        }
        const UnderLoad load = WhileWriting(server.Url(), accounts, 11s, isStopped);
        EXPECT_LT(load.slowestPolicy, usual + 0.5s) << "usually " << usual.count() << " s";
        EXPECT_LT(load.slowestCall, 10s);
        EXPECT_EQ(load.unanswered, 0);
        for (const pid_t backend : stopped) kill(backend, SIGCONT);
    }
}

TEST(ServerSqlite, RoutesThatNeedNoDatabaseAnswerAtOnceWhileAnotherProcessHoldsItsLock) {
    const ServerProcess server;
    std::vector<Account> accounts;
    for (int i = 0; i < 8; ++i) {
        accounts.push_back(SignInAt(server.Url()));
        ASSERT_TRUE(IsWrittenSoon(server.Url(), accounts.back()));
    }
    const Seconds usual = SlowestPolicy(server.Url());

    // As a backup or an operator's shell would.
    soci::session other("sqlite3", "db=\"" + server.Database().substr(7) + "\"");
    other << "BEGIN EXCLUSIVE";
    const UnderLoad load = WhileWriting(server.Url(), accounts, 12s, true);
    EXPECT_LT(load.slowestPolicy, usual + 0.5s) << "usually " << usual.count() << " s";
    EXPECT_LT(load.slowestCall, 10s);
    EXPECT_EQ(load.unanswered, 0);
    other << "COMMIT";
    EXPECT_TRUE(IsWrittenSoon(server.Url(), accounts[0]));
}

TEST(ServerSqlite, AWriteThatAnotherProcessesLockKeptOutIsAnsweredWhyInTheWordsOfTheLog) {
    const ServerProcess server;
    const Account account = SignInAt(server.Url());
    soci::session other("sqlite3", "db=\"" + server.Database().substr(7) + "\"");
    other << "BEGIN EXCLUSIVE";
    // It waits for the lock for as long as a request may wait for the database.
    httplib::Client client(server.Url());
    client.set_read_timeout(12s);
    client.set_bearer_token_auth(account.token);
    const httplib::Result refused = client.Put("/v1/data/players/" + account.id, PlayerWith(5), "application/json");
    other << "ROLLBACK";
    const std::string reason = "another process holds the database's write lock";
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(refused->body, reason + "\n");
    EXPECT_NE(server.Log().find("A request failed: " + reason + "\n"), std::string::npos) << server.Log();
}

TEST(ServerPostgres, A503SaysWhetherEveryConnectionWasBusyOrItsStatementRanOutOfTime) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    const ServerProcess server("{}", postgres.Address());
    const Account account = SignInAt(server.Url());
    const std::string record = "/v1/data/players/" + account.id;
    // From now on the server knows the account without a read.
    ASSERT_EQ(SendTo(server.Url(), "PUT", record, account.token, PlayerWith(5)).status, 200);
    Session session(postgres.Address());
    const std::vector<pid_t> backends = session.OtherBackends();
    ASSERT_EQ(backends.size(), Server::ConnectionPool::ConnectionCount);

    // As a stuck disk would: a read takes each connection and never ends, and the others wait for one in vain.
    for (const pid_t backend : backends) kill(backend, SIGSTOP);
    constexpr size_t Waiting = 4;
    std::vector<std::string> answers(Server::ConnectionPool::ConnectionCount + Waiting);
    {
        std::vector<std::jthread> reads;
        for (std::string& answer : answers) {
            reads.emplace_back([&] {
                httplib::Client client(server.Url());
                client.set_read_timeout(12s);
                client.set_bearer_token_auth(account.token);
                const httplib::Result result = client.Get(record);
                answer = result ? fmt::format("{} {}", result->status, result->body) : "no answer";
            });
        }
    }
    for (const pid_t backend : backends) kill(backend, SIGCONT);
    const auto count = [&](std::string_view start) {
        return size_t(
            std::ranges::count_if(answers, [&](const std::string& answer) { return answer.starts_with(start); }));
    };
    EXPECT_EQ(count("503 the statement ran out of time after "), Server::ConnectionPool::ConnectionCount)
        << Join(answers, " | ");
    EXPECT_EQ(count("503 every connection to the database is busy\n"), Waiting) << Join(answers, " | ");
}

TEST(ServerPostgres, ARefusedConnectionIsTriedAgainLessAndLessOften) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    ServerProcess server("{}", postgres.Address());
    const Account account = SignInAt(server.Url());
    ASSERT_TRUE(IsWrittenSoon(server.Url(), account));
    postgres.Stop();
    std::optional<Refusing> refusing(std::in_place, postgres.Port());
    // Rating queries and writes as fast as they are answered, from several clients.
    std::vector<std::jthread> clients;
    for (int each = 0; each < 6; ++each) {
        clients.emplace_back([&, each] {
            httplib::Client client(server.Url());
            client.set_bearer_token_auth(account.token);
            for (const auto end = std::chrono::steady_clock::now() + 3s; std::chrono::steady_clock::now() < end;) {
                each % 2 ? client.Get("/v1/data/players?min=0&max=9&last=5")
                         : client.Put("/v1/data/players/" + account.id, PlayerWith(5), "application/json");
            }
        });
    }
    clients.clear();
    // Each of the server's threads and its mender try a few times, a quarter of a second apart and then less often.
    EXPECT_LT(refusing->Count(), 80) << "attempts in 3 s";
    refusing.reset();
    postgres.Start();
    EXPECT_TRUE(IsWrittenSoon(server.Url(), account));
}

TEST(ServerPostgres, EveryRequestIsAnsweredAfterARestartDroppedItsConnection) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    ServerProcess server("{}", postgres.Address());
    const Account account = SignInAt(server.Url());
    const std::string record = "/v1/data/players/" + account.id;
    ASSERT_EQ(SendTo(server.Url(), "PUT", record, account.token, PlayerWith(5)).status, 200);
    const std::string answer = fmt::format("{{\"{}\":{}}}", account.id, PlayerWith(5));
    // Each on a connection of its own, and so on each of the server's threads in turn; and writes.
    const auto unanswered = [&] {
        int count = 0;
        for (int i = 0; i < 40; ++i) {
            count += SendTo(server.Url(), "GET", "/v1/data/players?min=0&max=9&last=5", account.token).body != answer;
        }
        for (int i = 0; i < 10; ++i)
            count += SendTo(server.Url(), "PUT", record, account.token, PlayerWith(5)).status != 200;
        return count;
    };
    for (const char* mode : {"fast", "immediate", "fast"}) {
        ASSERT_EQ(unanswered(), 0);
        postgres.Restart(mode);
        EXPECT_EQ(unanswered(), 0) << mode;
    }
}

TEST(ServerPostgres, TheAddressIsReadAsLibpqReadsIt) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const std::string password = "a b;c@d'e\\f=g%h";
    const Postgres postgres(password);
    std::string encoded;
    for (const char letter : password) {
        encoded += std::isalnum(static_cast<unsigned char>(letter)) ? std::string(1, letter)
                                                                    : fmt::format("%{:02X}", int(letter));
    }
    for (const char* scheme : {"postgresql", "postgres"}) {
        const ServerProcess server(
            "{}", fmt::format("{}://sponkler:{}@127.0.0.1:{}/postgres", scheme, encoded, postgres.Port()));
        EXPECT_EQ(SendTo(server.Url(), "POST", "/v1/sign-in").status, 200) << scheme;
    }
    // A wrong password is refused, and the reason doesn't show the address.
    const std::string wrong = fmt::format("postgres://sponkler:{}x@127.0.0.1:{}/postgres", encoded, postgres.Port());
    const ProgramRun refused = RunProgram("sponkler-server", {"--listen", "127.0.0.1:0", "--database", wrong});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.starts_with("Can't open the database")) << refused.err;
    EXPECT_EQ(refused.err.find(encoded), std::string::npos) << refused.err;
}

TEST(ServerPostgres, ALoopGoesOnServingWhileEveryConnectionForWritesIsBusy) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    // Before the store, whose threads may still be handing it the end of a call when its last handler has run.
    boost::asio::io_context loop;
    Server::Store store(postgres.Address());
    store.Execute(R"(INSERT INTO users VALUES ('own', '{"timestamp":"t"}'))");
    // Each of the store's connections waits a while for PostgreSQL.
    std::vector<std::jthread> busy;
    for (int i = 0; i < 8; ++i) busy.emplace_back([&] { store.Execute("SELECT 1 FROM pg_sleep(1.5)"); });
    std::this_thread::sleep_for(300ms);

    std::optional<std::string> record;
    bool isRead = false;
    boost::asio::co_spawn(
        loop,
        [&]() -> boost::asio::awaitable<void> {
            record = co_await store.GetRecord(Server::Collection::Users, "own");
            isRead = true;
        },
        boost::asio::detached);
    // Meanwhile the loop's other work goes on.
    Seconds longestGap{};
    auto last = std::chrono::steady_clock::now();
    boost::asio::steady_timer tick(loop);
    std::function<void()> next = [&] {
        const auto now = std::chrono::steady_clock::now();
        longestGap = std::max<Seconds>(longestGap, now - last);
        last = now;
        if (isRead) return;
        tick.expires_after(10ms);
        tick.async_wait([&](boost::system::error_code) { next(); });
    };
    next();
    loop.run_for(10s);
    EXPECT_TRUE(isRead);
    EXPECT_EQ(record, R"({"timestamp":"t"})");
    EXPECT_LT(longestGap, 500ms);
}

TEST(ServerPostgres, ARequestWaitsForConnectionsOnceInAllThoughItsLookupWaitedToo) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    // Before the store, whose threads may still be handing it the end of a call when its last handler has run.
    boost::asio::io_context loop;
    Server::Store store(postgres.Address());
    store.Execute(fmt::format("INSERT INTO accounts VALUES ('{}', 'late')", Server::HashOfSecret("token")));
    // The writes that come before the request's take every connection that writes may hold, and keep them while the
    // table is locked; before that, all of the connections are busy for a while, so that its lookup waits too.
    Session locking(postgres.Address());
    locking.Send("BEGIN; LOCK TABLE players IN EXCLUSIVE MODE");
    std::vector<std::jthread> busy;
    for (size_t i = 0; i < Server::ConnectionPool::ConnectionCount; ++i) {
        busy.emplace_back([&] { store.Execute("SELECT 1 FROM pg_sleep(2.5)"); });
    }
    std::this_thread::sleep_for(300ms);
    const std::string record = "{}";
    std::vector<std::string> writers;
    for (size_t i = 0; i < Server::ConnectionPool::PostgresWriteCount; ++i)
        writers.push_back(fmt::format("writer{}", i));
    for (const std::string& writer : writers) {
        boost::asio::co_spawn(loop, store.SetPlayer(writer, 1, record), boost::asio::detached);
    }

    const Server::Request request{"PUT", {"v1", "data", "players", "late"}, {}, "token", PlayerWith(5)};
    const Server::Config config;
    const auto start = std::chrono::steady_clock::now();
    std::string failure;
    Seconds taken{};
    boost::asio::co_spawn(loop, Server::AccessData(request, store, config),
                          [&](std::exception_ptr error, const Server::Reply&) {
                              taken = std::chrono::steady_clock::now() - start;
                              try {
                                  if (error) std::rethrow_exception(error);
                              } catch (const std::exception& reason) {
                                  failure = reason.what();
                              }
                          });
    loop.run();
    EXPECT_EQ(failure, "every connection to the database is busy");
    EXPECT_GT(taken, Server::ConnectionPool::LeaseTime - 300ms);
    EXPECT_LT(taken, Server::ConnectionPool::LeaseTime + 700ms);
}

TEST(ServerPostgres, EveryConnectionComesBackAndEveryRequestIsAnsweredThroughThreePausesOfTheDatabase) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    ServerProcess server("{}", postgres.Address());
    std::vector<Account> accounts;
    for (int i = 0; i < 8; ++i) {
        accounts.push_back(SignInAt(server.Url()));
        ASSERT_TRUE(IsWrittenSoon(server.Url(), accounts.back()));
    }
    Session session(postgres.Address());
    const auto requests = [&](Seconds span, std::atomic<int>& late) {
        // 8 clients write, 4 read a record and 4 ask for ratings.
        std::vector<std::jthread> clients;
        for (int each = 0; each < 16; ++each) {
            clients.emplace_back([&, each] {
                const Account& account = accounts[each % 8];
                httplib::Client client(server.Url());
                client.set_read_timeout(12s);
                client.set_bearer_token_auth(account.token);
                const std::string record = "/v1/data/players/" + account.id;
                for (const auto end = std::chrono::steady_clock::now() + span;
                     std::chrono::steady_clock::now() < end;) {
                    const auto start = std::chrono::steady_clock::now();
                    const httplib::Result answer = each < 8    ? client.Put(record, PlayerWith(6), "application/json")
                                                   : each < 12 ? client.Get(record)
                                                               : client.Get("/v1/data/players?min=0&max=9&last=5");
                    late += !answer || std::chrono::steady_clock::now() - start > 9.5s ||
                            (answer->status != 200 && answer->status != 503);
                }
            });
        }
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round + 1));
        std::atomic<int> late = 0;
        std::jthread load([&] { requests(12s, late); });
        std::this_thread::sleep_for(1s);
        // As a stuck disk or a debugger would.
        const std::vector<pid_t> backends = session.OtherBackends();
        ASSERT_GE(backends.size(), 8);
        for (const pid_t backend : backends) kill(backend, SIGSTOP);
        std::this_thread::sleep_for(8s);
        for (const pid_t backend : backends) kill(backend, SIGCONT);
        load = {};
        EXPECT_EQ(late, 0);
    }
    // Once the database is back, all 8 of the connections for writes serve.
    std::this_thread::sleep_for(1s);
    std::atomic<int> failed = 0;
    {
        std::vector<std::jthread> writers;
        for (const Account& account : accounts) {
            writers.emplace_back([&] {
                failed += SendTo(server.Url(), "PUT", "/v1/data/players/" + account.id, account.token, PlayerWith(7))
                              .status != 200;
            });
        }
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(SendTo(server.Url(), "GET", "/v1/data/players/" + accounts[0].id, accounts[0].token).body, PlayerWith(7));
}

TEST(ServerPostgres, AWriteThatWasAnsweredAsFailedNeverLandsLater) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    ServerProcess server("{}", postgres.Address());
    const Account account = SignInAt(server.Url());
    const std::string record = "/v1/data/players/" + account.id;
    ASSERT_EQ(SendTo(server.Url(), "PUT", record, account.token, PlayerWith(1)).status, 200);
    Session session(postgres.Address());
    const auto rating = [&] {
        return session.Select(fmt::format("SELECT rating FROM players WHERE id = '{}'", account.id)).at(0);
    };
    // Each waits for its answer as long as the server may take.
    const auto write = [&](int score) {
        httplib::Client client(server.Url());
        client.set_read_timeout(12s);
        client.set_bearer_token_auth(account.token);
        const httplib::Result answer = client.Put(record, PlayerWith(score), "application/json");
        return answer ? answer->status : 0;
    };
    const auto writeWhileStopped = [&](const std::vector<int>& failing, int answered) {
        const std::vector<pid_t> backends = session.OtherBackends();
        for (const pid_t backend : backends) kill(backend, SIGSTOP);
        std::vector<std::string> statuses(failing.size());
        {
            std::vector<std::jthread> writes;
            for (size_t i = 0; i < failing.size(); ++i) {
                writes.emplace_back([&, i] { statuses[i] = std::to_string(write(failing[i])); });
            }
        }
        // The first takes a stopped backend's connection. One that waited behind it may be served on the connection
        // made again in its place, within its time, and its 200 holds until a later write is answered.
        EXPECT_GE(std::ranges::count(statuses, "503"), 1) << Join(statuses, " ");
        EXPECT_EQ(std::ranges::count(statuses, "503") + std::ranges::count(statuses, "200"), statuses.size())
            << Join(statuses, " ");
        if (answered != 0) {
            // On a connection made again.
            std::this_thread::sleep_for(300ms);
            EXPECT_EQ(write(answered), 200);
        }
        for (const pid_t backend : backends) kill(backend, SIGCONT);
        std::this_thread::sleep_for(2s);
    };
    // Two writes that failed with their backends stopped, then one that was answered: the last holds.
    writeWhileStopped({2, 3}, 4);
    EXPECT_EQ(rating(), "4");
    // A write that failed and came last doesn't land either.
    writeWhileStopped({5}, 0);
    EXPECT_EQ(rating(), "4");
    EXPECT_EQ(SendTo(server.Url(), "GET", record, account.token).body, PlayerWith(4));
}

/// Runs the statements on a connection of the test's own, as the database's owner would.
void Execute(PGconn* connection, const std::string& statements) {
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection, statements.c_str()), PQclear);
    EXPECT_EQ(PQresultStatus(result.get()), PGRES_COMMAND_OK) << statements << ": " << PQerrorMessage(connection);
}

TEST(ServerPostgres, A503SaysItsReasonInTheLogsWordsAndWhatTheDatabaseSaidOnlyInTheLog) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    const Postgres postgres;
    const auto kept = [&](const std::string& role) {
        return fmt::format("postgresql://{}@127.0.0.1:{}/kept", role, postgres.Port());
    };
    {
        // The server's own role owns its tables and, unlike the test's, is held to their rules for rows.
        const std::unique_ptr<PGconn, decltype(&PQfinish)> admin(PQconnectdb(postgres.Address().c_str()), PQfinish);
        Execute(admin.get(), "CREATE ROLE keeper LOGIN");
        Execute(admin.get(), "CREATE DATABASE kept OWNER keeper");
    }
    ServerProcess server("{}", kept("keeper"));
    const Account account = SignInAt(server.Url());
    const std::string record = "/v1/data/players/" + account.id;
    const std::string query = "/v1/data/players?min=0&max=9&last=5";
    ASSERT_EQ(SendTo(server.Url(), "PUT", record, account.token, PlayerWith(5)).status, 200);
    // Each on a connection of its own, and so on each of the server's threads in turn, which then has its connection
    // for the query: one made while a table is locked would wait for the lock to prepare the query.
    for (unsigned i = 0; i < std::max(4u, std::thread::hardware_concurrency()); ++i) {
        ASSERT_EQ(SendTo(server.Url(), "GET", query, account.token).status, 200);
    }
    const std::unique_ptr<PGconn, decltype(&PQfinish)> owner(PQconnectdb(kept("sponkler").c_str()), PQfinish);
    Execute(owner.get(), R"(
        CREATE FUNCTION refused_row() RETURNS trigger LANGUAGE plpgsql AS
            $$BEGIN RAISE EXCEPTION 'players refuses the row'; END$$;
        CREATE FUNCTION full_disk() RETURNS boolean LANGUAGE plpgsql AS
            $$BEGIN RAISE EXCEPTION 'could not extend a file of players' USING ERRCODE = 'disk_full'; END$$)");

    const struct {
        const char* what;
        std::function<void()> make, undo;
        bool isQuery;
        const char* said;    // the answer's body, the log's line after "A request failed: " begins so too
        const char* logged;  // what the database said, in the log alone
    } cases[] = {
        {"a write that the database fails, naming a table",
         [&] {
             Execute(owner.get(),
                     "CREATE TRIGGER refusing BEFORE INSERT OR UPDATE ON players "
                     "FOR EACH ROW EXECUTE FUNCTION refused_row()");
         },
         [&] { Execute(owner.get(), "DROP TRIGGER refusing ON players"); }, false, "the database failed",
         "players refuses the row"},
        {"a query on a full disk",
         [&] {
             Execute(owner.get(),
                     "ALTER TABLE players ENABLE ROW LEVEL SECURITY; ALTER TABLE players FORCE ROW "
                     "LEVEL SECURITY; CREATE POLICY filling ON players FOR SELECT USING (full_disk())");
         },
         [&] {
             Execute(owner.get(), "DROP POLICY filling ON players; ALTER TABLE players DISABLE ROW LEVEL SECURITY");
         },
         true, "the database's disk is full", "could not extend a file of players"},
        {"a query that waits for a migration's lock beyond its statement's time",
         [&] { Execute(owner.get(), "BEGIN; LOCK TABLE players IN ACCESS EXCLUSIVE MODE"); },
         [&] { Execute(owner.get(), "ROLLBACK"); }, true, "the statement ran out of time after 4.", nullptr},
        {"a query while PostgreSQL is down", [&] { postgres.Stop(); }, [&] { postgres.Start(); }, true,
         "PostgreSQL can't be reached; it is tried again soon", nullptr},
    };
    for (const auto& [what, make, undo, isQuery, said, logged] : cases) {
        SCOPED_TRACE(what);
        make();
        const httplib::Response answer = isQuery ? SendTo(server.Url(), "GET", query, account.token)
                                                 : SendTo(server.Url(), "PUT", record, account.token, PlayerWith(6));
        undo();
        EXPECT_EQ(answer.status, 503);
        // How long the statement ran, in tenths of a second.
        const bool isTimed = std::string_view(said).ends_with("4.");
        EXPECT_EQ(answer.body.substr(0, answer.body.size() - (isTimed ? 4 : 0)),
                  std::string(said) + (isTimed ? "" : "\n"))
            << answer.body;
        if (isTimed) EXPECT_TRUE(answer.body.ends_with(" s\n")) << answer.body;
        const std::string log = server.Log();
        EXPECT_NE(log.find("A request failed: " + std::string(said)), std::string::npos) << log;
        if (logged) EXPECT_NE(log.find(logged), std::string::npos) << log;
    }
    // Each is answered again.
    EXPECT_TRUE(IsWrittenSoon(server.Url(), account));
}

TEST(ServerPostgres, AStuckWriteThatCantBeEndedNeverLandsOverALaterAnsweredOne) {
    if (!Postgres::IsInstalled()) GTEST_SKIP() << "PostgreSQL 15 is not installed";
    // The stuck write comes from a server whose clock is ahead, where that can be, which no order may favour.
    const std::vector<std::string> hourAhead = ClockOffBy(3600).value_or(std::vector<std::string>());
    for (const bool isFull : {false, true}) {
        SCOPED_TRACE(isFull ? "with max_connections taken" : "with the postmaster stopped");
        const Postgres postgres;
        Session session(postgres.Address());
        ServerProcess stuck("{}", postgres.Address(), hourAhead);
        const std::vector<pid_t> stuckBackends = session.OtherBackends();
        ServerProcess later("{}", postgres.Address());
        const Account account = SignInAt(later.Url());
        const std::string record = "/v1/data/players/" + account.id;
        const auto write = [&](const ServerProcess& to, int rating) {
            httplib::Client client(to.Url());
            client.set_read_timeout(12s);
            client.set_bearer_token_auth(account.token);
            const httplib::Result answer = client.Put(record, PlayerWith(rating), "application/json");
            return answer ? answer->status : 0;
        };
        const auto rating = [&] {
            return session.Select(fmt::format("SELECT rating FROM players WHERE id = '{}'", account.id)).at(0);
        };
        // Each server has looked the account up before.
        ASSERT_EQ(write(stuck, 1), 200);
        ASSERT_EQ(SendTo(later.Url(), "GET", record, account.token).body, PlayerWith(1));

        for (const pid_t backend : stuckBackends) kill(backend, SIGSTOP);
        // Its end needs a connection of its own, which then can't be made.
        std::vector<std::unique_ptr<PGconn, decltype(&PQfinish)>> taking;
        while (isFull) {
            taking.emplace_back(PQconnectdb(postgres.Address().c_str()), PQfinish);
            if (PQstatus(taking.back().get()) != CONNECTION_OK) break;
        }
        if (!isFull) kill(postgres.Postmaster(), SIGSTOP);
        EXPECT_EQ(write(stuck, 2), 503);
        EXPECT_EQ(write(later, 3), 200);
        EXPECT_EQ(rating(), "3");

        taking.clear();
        if (!isFull) kill(postgres.Postmaster(), SIGCONT);
        for (const pid_t backend : stuckBackends) kill(backend, SIGCONT);
        std::this_thread::sleep_for(2s);
        EXPECT_EQ(rating(), "3");
        EXPECT_EQ(SendTo(later.Url(), "GET", record, account.token).body, PlayerWith(3));
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerTest, testing::Values("SQLite", "PostgreSQL"),
                         [](auto& info) { return info.param; });

}  // namespace
}  // namespace Brennik
