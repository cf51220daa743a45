#include "server/pipeline.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <deque>
#include <system_error>
#include <unordered_map>

#include <openssl/ssl.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/core/strings.h"
#include "server/call_watch.h"
#include "server/failure_log.h"
#include "server/outcome.h"
#include "server/postgres.h"

namespace Brennik::Server {
namespace {

namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

/// An event loop's own connection to PostgreSQL for the rating query, in its pipeline mode, as `QueryOnPipeline` tells.
class Pipeline : public std::enable_shared_from_this<Pipeline> {
public:
    static constexpr const char* QueryName = "query_players";

    /// Until it is opened, it only gathers queries.
    static std::shared_ptr<Pipeline> Make(const asio::any_io_executor& executor, const std::string& keywords) {
        return std::shared_ptr<Pipeline>(new Pipeline(executor, keywords));
    }

    /// Connects on the loop, which goes on serving meanwhile. The queries that came before wait for it, and fail when
    /// it can't be made within `ConnectTime`.
    asio::awaitable<void> Open() {
        try {
            co_await Handshake();
            wasOpen = true;
            for (Pending& query : std::exchange(unsent, {})) Send(std::move(query));
        } catch (const std::exception& failure) {
            isBroken = true;
            const auto error = std::make_exception_ptr(StoreFailure(Failure::Kind::Away, OneLine(failure.what())));
            for (Pending& query : std::exchange(unsent, {})) Answer(std::move(query), error, {});
        }
        deadline.cancel();
    }

    bool IsBroken() const { return isBroken; }
    bool WasOpen() const { return wasOpen; }

    /// When its request runs out of time, it fails at once, and since the connection may be stuck, the loop connects
    /// anew for the next.
    asio::awaitable<Players> Query(int min, int max, int last) {
        if (isBroken) throw LostConnection();
        co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr, Players)>(
            [this, min, max, last](auto handler) {
                Pending query{
                    {min, max, last},
                    Result::Make(std::move(handler), socket.get_executor(), [self = weak_from_this()](Result& result) {
                        result.Complete(std::make_exception_ptr(TimedOut()), {});
                        const auto pipeline = self.lock();
                        if (pipeline && pipeline->wasOpen) pipeline->Break();
                    })};
                wasOpen ? Send(std::move(query)) : unsent.push_back(std::move(query));
            },
            asio::use_awaitable);
    }

private:
    using Result = Outcome<Players>;

    struct Pending {
        std::array<int, 3> range;  // min, max and last
        std::shared_ptr<Result> answer;
        bool isAgain = false;
        Clock::time_point sent;
    };

    Pipeline(const asio::any_io_executor& executor, const std::string& keywords)
        : connection(PQconnectStart(keywords.c_str()), PQfinish), socket(executor), deadline(executor) {
        LogNotices(connection.get());
    }

    /// Connects, sets the connection up and prepares the query, each step waiting on the loop, all within
    /// `ConnectTime`.
    asio::awaitable<void> Handshake() {
        PGconn* const postgres = connection.get();
        if (!postgres || PQstatus(postgres) == CONNECTION_BAD) Fail();
        deadline.expires_after(ConnectTime);
        deadline.async_wait([self = weak_from_this()](boost::system::error_code error) {
            const auto pipeline = self.lock();
            if (error || !pipeline || pipeline->wasOpen) return;
            pipeline->isLate = true;
            boost::system::error_code ignored;
            pipeline->socket.cancel(ignored);
        });
        // Until it is made, libpq may go on to another of the address's hosts, on another socket.
        for (PostgresPollingStatusType state = PGRES_POLLING_WRITING; state != PGRES_POLLING_OK;
             state = PQconnectPoll(postgres)) {
            if (state == PGRES_POLLING_FAILED) Fail();
            Watch();
            co_await Await(state == PGRES_POLLING_READING ? asio::posix::descriptor_base::wait_read
                                                          : asio::posix::descriptor_base::wait_write);
        }
        Watch();
        if (PQsetnonblocking(postgres, 1) != 0) Fail();
        co_await Finish(PQsendQuery(postgres, SessionSettings.c_str()));
        // `Prepared::queryPlayers` in libpq's own placeholders, so that both stores answer alike.
        co_await Finish(PQsendPrepare(postgres, QueryName,
                                      "SELECT id, record FROM players WHERE rating BETWEEN $1::integer AND "
                                      "$2::integer ORDER BY rating DESC, id DESC LIMIT $3::integer",
                                      3, nullptr));
        if (PQenterPipelineMode(postgres) != 1) Fail();
    }

    /// The loop watches a copy of libpq's socket. libpq closes its own as soon as it finds the connection lost, and
    /// the number may then go to another descriptor, which the loop would mistake for this one.
    void Watch() {
        boost::system::error_code ignored;
        socket.close(ignored);
        const int watched = dup(PQsocket(connection.get()));
        if (watched < 0) throw std::system_error(errno, std::generic_category(), "can't watch the database's socket");
        socket.assign(watched);
    }

    asio::awaitable<void> Await(asio::posix::descriptor_base::wait_type awaited) {
        const auto [error] = co_await socket.async_wait(awaited, asio::as_tuple(asio::use_awaitable));
        if (isLate) throw std::runtime_error(fmt::format("PostgreSQL didn't answer in {} s", ConnectTime.count()));
        if (error) Fail();
    }

    /// Waits for the results of a command that was sent, and throws unless each succeeded.
    asio::awaitable<void> Finish(int isSent) {
        PGconn* const postgres = connection.get();
        if (isSent != 1) Fail();
        for (int left; (left = PQflush(postgres)) != 0;) {
            if (left < 0) Fail();
            co_await Await(asio::posix::descriptor_base::wait_write);
        }
        for (;;) {
            if (PQconsumeInput(postgres) != 1) Fail();
            while (PQisBusy(postgres) == 0) {
                const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQgetResult(postgres), PQclear);
                if (!result) co_return;
                if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) Fail();
            }
            if (!HasUnread()) co_await Await(asio::posix::descriptor_base::wait_read);
        }
    }

    /// Queues the query in libpq. The queries that come in one turn of the loop go out together, with one sync after
    /// them, when the loop gets to it.
    void Send(Pending query) {
        const auto numbers = std::apply([](auto... each) { return std::array{std::to_string(each)...}; }, query.range);
        const std::array values{numbers[0].c_str(), numbers[1].c_str(), numbers[2].c_str()};
        query.sent = Clock::now();
        waiting.push_back(std::move(query));
        if (PQsendQueryPrepared(connection.get(), QueryName, 3, values.data(), nullptr, nullptr, 0) != 1) {
            return Break();
        }
        if (!isSyncing) {
            isSyncing = true;
            asio::post(socket.get_executor(), [self = shared_from_this()] { self->Sync(); });
        }
        if (!isReading) Start(&Pipeline::Read);
    }

    void Sync() {
        isSyncing = false;
        if (isBroken) return;
        if (PQpipelineSync(connection.get()) != 1) return Break();
        if (!isWriting) Start(&Pipeline::Write);
    }

    [[noreturn]] void Fail() const {
        throw std::runtime_error(std::string(connection ? Trim(PQerrorMessage(connection.get()))
                                                        : "PostgreSQL can't be reached: out of memory"));
    }

    void Start(asio::awaitable<void> (Pipeline::*work)()) {
        asio::co_spawn(
            socket.get_executor(), [self = shared_from_this(), work] { return ((*self).*work)(); }, asio::detached);
    }

    /// What libpq couldn't send at once.
    asio::awaitable<void> Write() {
        isWriting = true;
        for (int left; !isBroken && (left = PQflush(connection.get())) != 0;) {
            if (left < 0) {
                Break();
                break;
            }
            const auto [error] = co_await socket.async_wait(asio::posix::descriptor_base::wait_write,
                                                            asio::as_tuple(asio::use_awaitable));
            if (error) Break();
        }
        isWriting = false;
    }

    /// Hands each answer to its query, for as long as queries wait.
    asio::awaitable<void> Read() {
        isReading = true;
        while (!isBroken && !waiting.empty()) {
            if (PQconsumeInput(connection.get()) != 1) {
                Break();
                break;
            }
            TakeAnswers();
            if (waiting.empty()) break;
            if (PQstatus(connection.get()) == CONNECTION_BAD) {
                Break();
                break;
            }
            if (HasUnread()) continue;
            const auto [error] = co_await socket.async_wait(asio::posix::descriptor_base::wait_read,
                                                            asio::as_tuple(asio::use_awaitable));
            if (error) Break();
        }
        isReading = false;
    }

    /// libpq reads only what its buffer holds, and the descriptor's next wake is for bytes that come after the rest.
    bool HasUnread() {
        int count = 0;
        if (ioctl(socket.native_handle(), FIONREAD, &count) == 0 && count > 0) return true;
        auto* const tls = static_cast<SSL*>(PQsslStruct(connection.get(), "OpenSSL"));
        return tls && SSL_pending(tls) > 0;
    }

    /// Those that are complete: a query's rows or its error, then the end of its results, then its sync.
    void TakeAnswers() {
        PGconn* const postgres = connection.get();
        while (!waiting.empty() && PQisBusy(postgres) == 0) {
            const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQgetResult(postgres), PQclear);
            if (!result) {
                if (std::exchange(wasEnd, true)) return;  // two ends in a row: nothing more is on its way
                continue;
            }
            wasEnd = false;
            switch (PQresultStatus(result.get())) {
                case PGRES_TUPLES_OK: Complete(nullptr, PlayersOf(result.get())); break;
                case PGRES_PIPELINE_SYNC: break;
                case PGRES_PIPELINE_ABORTED:
                    // Another query of its turn failed. It goes again, behind that turn's sync, but only once.
                    if (!waiting.front().isAgain) {
                        Pending query = std::move(waiting.front());
                        waiting.pop_front();
                        query.isAgain = true;
                        Send(std::move(query));
                        break;
                    }
                    [[fallthrough]];
                default:
                    if (PQstatus(postgres) == CONNECTION_BAD || IsLost(result.get())) return Break();
                    Complete(FailureOf(result.get(), waiting.front().sent), {});
                    break;
            }
        }
    }

    /// In the words of the store's other calls, with PostgreSQL's primary message for the log, as its details may
    /// quote a record. Nothing here cancels a query, so one that was ended ran out of its statement's time, which
    /// the request's hasn't (that fails the query at once).
    static std::exception_ptr FailureOf(const PGresult* result, Clock::time_point sent) {
        const char* const state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        const char* const message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
        const Failure::Kind kind = KindOfState(state ? state : "");
        if (kind == Failure::Kind::TimedOut) return std::make_exception_ptr(TimedOut(Clock::now() - sent));
        return std::make_exception_ptr(StoreFailure(Failure::Of(kind, OneLine(message ? message : ""))));
    }

    /// Lowest first.
    static Players PlayersOf(const PGresult* result) {
        Players players;
        players.reserve(PQntuples(result));
        for (int row = PQntuples(result); row-- > 0;) {
            players.emplace_back(std::string(PQgetvalue(result, row, 0), PQgetlength(result, row, 0)),
                                 std::string(PQgetvalue(result, row, 1), PQgetlength(result, row, 1)));
        }
        return players;
    }

    /// The oldest query that was sent.
    void Complete(std::exception_ptr error, Players players) {
        Pending query = std::move(waiting.front());
        waiting.pop_front();
        Answer(std::move(query), error, std::move(players));
    }

    static void Answer(const Pending& query, std::exception_ptr error, Players players) {
        query.answer->Complete(error, std::move(players));
    }

    /// Every waiting query fails, and the loop connects anew for the next.
    void Break() {
        isBroken = true;
        const auto error = std::make_exception_ptr(LostConnection());
        while (!waiting.empty()) Complete(error, {});
        boost::system::error_code ignored;
        socket.cancel(ignored);  // what waits on it ends
    }

    std::unique_ptr<PGconn, decltype(&PQfinish)> connection;
    asio::posix::stream_descriptor socket;
    asio::steady_timer deadline;  // of the connection's making
    std::deque<Pending> unsent;   // while the connection is being made
    std::deque<Pending> waiting;  // sent, in their order
    bool wasOpen = false;
    bool isLate = false;
    bool wasEnd = false;
    bool isSyncing = false;
    bool isBroken = false;
    bool isReading = false;
    bool isWriting = false;
};

/// Each event loop keeps its pipelines in a service of its own, which goes with the loop whose descriptors they hold.
struct Pipelines : asio::execution_context::service {
    using key_type = Pipelines;
    static inline asio::execution_context::id id;

    struct Kept {
        std::shared_ptr<Pipeline> pipeline;
        bool isAway = false;  // it couldn't connect, and tries again on its own
    };

    explicit Pipelines(asio::execution_context& loop) : service(loop) {}
    void shutdown() override { byAddress.clear(); }

    /// The loop's pipeline to that address, which may still be connecting. While PostgreSQL refuses the connection or
    /// doesn't answer at all this throws at once: once one loop has found that, the others that lose their connections
    /// don't wait to find it too.
    std::shared_ptr<Pipeline> To(const asio::any_io_executor& loop, const std::string& keywords,
                                 std::atomic<bool>& isAway) {
        Kept& kept = byAddress[keywords];
        if (!kept.isAway && (!kept.pipeline || kept.pipeline->IsBroken())) {
            kept.pipeline = Pipeline::Make(loop, keywords);
            kept.isAway = isAway;
            asio::co_spawn(loop, Connect(loop, kept, keywords, isAway), asio::detached);
        }
        if (kept.isAway) throw StoreFailure(Failure::Kind::Away);
        return kept.pipeline;
    }

private:
    /// Once the connection is refused or finds no answer in time, tries again on its own, a little less often after
    /// each failure, until it is open.
    static asio::awaitable<void> Connect(asio::any_io_executor loop, Kept& kept, std::string keywords,
                                         std::atomic<bool>& isAway) {
        std::shared_ptr<Pipeline> pipeline = kept.pipeline;
        Clock::duration retry = FirstRetry;
        if (!kept.isAway) {
            co_await pipeline->Open();
            if (pipeline->WasOpen()) co_return;
        }
        while (!pipeline->WasOpen()) {
            isAway = kept.isAway = true;
            asio::steady_timer pause(loop, retry);
            co_await pause.async_wait(asio::use_awaitable);
            retry = std::min(2 * retry, LongestRetry);
            kept.pipeline = pipeline = Pipeline::Make(loop, keywords);
            co_await pipeline->Open();
        }
        isAway = kept.isAway = false;
    }

public:
    std::unordered_map<std::string, Kept> byAddress;
};

}  // namespace

asio::awaitable<Players> QueryOnPipeline(const std::string& keywords, std::atomic<bool>& isAway, int min, int max,
                                         int last) {
    const asio::any_io_executor loop = co_await asio::this_coro::executor;
    auto& pipelines = asio::use_service<Pipelines>(asio::query(loop, asio::execution::context));
    // A connection that PostgreSQL dropped, say for a restart, is noticed on its next query, which then goes again,
    // unless its request's time is over.
    for (bool isAgain = false;; isAgain = true) {
        const std::shared_ptr<Pipeline> pipeline = pipelines.To(loop, keywords, isAway);
        try {
            co_return co_await pipeline->Query(min, max, last);
        } catch (const LostConnection&) {
            if (isAgain) throw;
        }
    }
}

}  // namespace Brennik::Server
