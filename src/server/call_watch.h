#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <libpq-fe.h>

#include "server/failure.h"

namespace Brennik::Server {

/// A call that ran out of its time, or its request's.
struct TimedOut : StoreFailure {
    TimedOut() : StoreFailure(Failure::Kind::TimedOut) {}
    /// After it had waited that long.
    explicit TimedOut(std::chrono::steady_clock::duration waited)
        : StoreFailure(Failure{Failure::Kind::TimedOut, fmt::format("the statement ran out of time after {:.1f} s",
                                                                    std::chrono::duration<double>(waited).count())}) {}
    explicit TimedOut(Failure failure) : StoreFailure(std::move(failure)) {}
};

/// Keeps the time of each call that the store's threads make on its connections, and ends the calls that run past it.
/// PostgreSQL is asked to cancel the statement, and when that doesn't end it soon, as when its process is stopped, the
/// connection's socket is shut, so that the call fails and the connection is made again. SQLite's calls ask here
/// themselves whether theirs is over.
class CallWatch {
public:
    using Clock = std::chrono::steady_clock;

    /// Once asked to cancel, a statement has this long to end before its connection is cut.
    static constexpr Clock::duration Grace = std::chrono::milliseconds(500);

    /// For that many connections; with PostgreSQL, it watches them on threads of its own.
    CallWatch(size_t count, bool isPostgres);
    ~CallWatch();

    /// How to cancel the statements of a connection to PostgreSQL, each time it is made, while no call is on it.
    void Know(size_t position, PGconn* connection);

    /// Gives the number of the call, which may then be ended early by that number.
    unsigned Begin(size_t position, Clock::time_point deadline);
    /// Its request ran out of time, so it is over now.
    void Expire(size_t position, unsigned call);
    bool IsOver(size_t position);

    /// Shuts the socket of every connection to PostgreSQL, whether a call is on it or not, and of each that it is told
    /// of from then on, so that nothing on them waits for the database any longer.
    void CutAll();

    struct Ending {
        bool wasOver = false;     // it ended after its deadline
        bool wasExpired = false;  // its request ran out of time while it ran
        bool wasCut = false;      // its connection's socket was shut
    };
    Ending End(size_t position);

private:
    struct Watched {
        std::shared_ptr<PGcancel> cancel;
        int socket = -1;
        bool isRunning = false;
        unsigned call = 0;
        Clock::time_point deadline;
        bool isExpired = false;
        bool isCancelled = false;
        bool isCut = false;
    };

    /// What the watch's threads share with it. The canceller holds it too, as a cancel that PostgreSQL doesn't answer
    /// holds that thread for as long as it doesn't, which the watch's end doesn't wait for.
    struct State {
        explicit State(size_t count) : calls(count) {}

        std::mutex lock;  // of what follows
        std::vector<Watched> calls;
        std::deque<std::pair<size_t, unsigned>> cancels;
        Clock::time_point wakeAt = Clock::time_point::max();
        bool isChanged = false;
        bool isCancelling = false;  // the canceller waits for PostgreSQL's answer
        bool isLeft = false;        // the watch is gone
        bool isAllCut = false;
        std::condition_variable_any changed;
        std::condition_variable cancelling;
    };

    void Watch(std::stop_token stop);
    static void Cancel(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state;
    std::jthread watcher;
    std::thread canceller;
};

}  // namespace Brennik::Server
