/*
 * Compares the player server with a trivial HTTP server, both in this process and reached over
 * loopback. One measurement sends queries one after another and reports the 99th percentile; the
 * other lets 32 threads query at once and reports requests per second. Both server classes offer
 * the same Connect, so the same templates drive either one.
 */
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <thread>

#include "engine/core/files.h"
#include "engine/core/random.h"
#include "online/backend/records.h"
#include "server/player_server.h"

namespace Brennik {
namespace {

using Clock = std::chrono::steady_clock;

/// A server on loopback whose SQLite database holds that many players.
class CrowdedServer {
public:
    // The members are ready before this body runs, so the listener is already there to answer the
    // sign-in.
    explicit CrowdedServer(int64_t players) {
        // Counts i from 1 to the number of players and inserts one row for each. As 7919 and 2000
        // share no factor, any 2000 consecutive players have 2000 different ratings: player 1 gets
        // 1919, player 2 gets 1838, and 10,000 players give five to each rating.
        store.Execute(fmt::format(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {}) "
            "INSERT INTO players (id, rating, record) SELECT printf('%024x', i), i * 7919 % 2000, '{}' FROM n",
            players, ToJson(Tolvik::Player::Default())));
        token = ParseJson(httplib::Client(url).Post("/v1/sign-in").value().body).value()["token"].AsText();
    }
    // The listener's destructor joins its thread, which would wait forever if serving weren't
    // stopped first.
    ~CrowdedServer() { server.Stop(); }

    std::unique_ptr<httplib::Client> Connect() const {
        auto client = std::make_unique<httplib::Client>(url);
        client->set_bearer_token_auth(token);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        return client;
    }

private:
    TemporaryFolder folder;
    Server::Store store{"sqlite:" + (folder.GetPath() / "players.db").string()};
    Server::PlayerServer server{store, {}};
    // Port 0 lets the system pick a free one, so the address is known only after binding.
    std::string url = server.Bind("127.0.0.1", 0);
    std::string token;
    // Declared last, so it starts when the server is bound, and is joined before the server, store
    // and folder go away.
    std::jthread listener{[this] { server.Serve(); }};
};

/// The yardstick of serving: an answer that costs nothing, from a plain server of the HTTP library on loopback.
class TrivialServer {
public:
    TrivialServer() {
        server.set_tcp_nodelay(true);
        // As many requests as one thread of FromClients sends, so it can keep a single connection.
        server.set_keep_alive_max_count(1000);
        server.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("[]", "application/json");
        });
        url = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
        // The port is bound before the thread starts, so clients can't arrive too early.
        listener = std::jthread([this] { server.listen_after_bind(); });
    }
    ~TrivialServer() { server.stop(); }

    std::unique_ptr<httplib::Client> Connect() const {
        auto client = std::make_unique<httplib::Client>(url);
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        return client;
    }

private:
    httplib::Server server;
    std::string url;
    std::jthread listener;
};

// Asks for ratings within a fifth of a random score: 1000 gives 800 to 1200. An answer that never
// came counts as a failure, just like a status other than 200.
bool Query(httplib::Client& client, RandomStream& random) {
    const int score = random.Range(400, 1500);
    const httplib::Result answer =
        client.Get(fmt::format("/v1/data/players?min={}&max={}&last=21", score * 8 / 10, score * 12 / 10));
    return answer && answer->status == 200;
}

bool TrivialQuery(httplib::Client& client, RandomStream& random) {
    const int score = random.Range(400, 1500);  // for a like address
    const httplib::Result answer = client.Get(fmt::format("/?min={}&max={}&last=21", score * 8 / 10, score * 12 / 10));
    return answer && answer->status == 200;
}

using Ask = bool (*)(httplib::Client&, RandomStream&);

void NinetyNinthPercentile(benchmark::State& state, const auto& server, Ask ask) {
    const auto client = server.Connect();
    RandomStream random;
    std::vector<double> milliseconds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!ask(*client, random)) state.SkipWithError("a query failed");
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::ranges::sort(milliseconds);
    // With 3000 queries this is index 2970 of the sorted times.
    state.counters["p99_ms"] = milliseconds[milliseconds.size() * 99 / 100];
}

void FromClients(benchmark::State& state, const auto& server, Ask ask) {
    constexpr int Clients = 32;
    constexpr int QueriesEach = 1000;
    std::atomic<int> answered = 0;
    for (auto _ : state) {
        // Leaving this scope joins all the threads, so an iteration lasts until the last client is
        // done. Connecting is part of the time.
        std::vector<std::jthread> clients;
        for (int seed = 0; seed < Clients; ++seed) {
            // The seed is captured by value because the loop variable moves on while the thread
            // runs.
            clients.emplace_back([&, seed] {
                const auto client = server.Connect();
                RandomStream random(seed);
                // Adds 1 for a good answer and 0 for a failed one, so failures lower the rate.
                for (int i = 0; i < QueriesEach; ++i) answered += ask(*client, random);
            });
        }
    }
    state.counters["requests"] = benchmark::Counter(answered, benchmark::Counter::kIsRate);
}

void TrivialQuery(benchmark::State& state) { NinetyNinthPercentile(state, TrivialServer(), TrivialQuery); }
// The temporary server lives until the call returns and is built before the timed loop, so filling
// the database isn't measured.
void RatingQuery(benchmark::State& state) { NinetyNinthPercentile(state, CrowdedServer(state.range(0)), Query); }
void TrivialQueriesFrom32Clients(benchmark::State& state) { FromClients(state, TrivialServer(), TrivialQuery); }
void QueriesFrom32Clients(benchmark::State& state) { FromClients(state, CrowdedServer(10'000), Query); }

// Each yardstick first, so that the ratios can follow each figure as it is measured.
BENCHMARK(TrivialQuery)->Iterations(3000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(RatingQuery)->Arg(10'000)->Arg(1'000'000)->Iterations(3000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(TrivialQueriesFrom32Clients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(QueriesFrom32Clients)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brennik
