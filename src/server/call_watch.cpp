#include "server/call_watch.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>

namespace Brennik::Server {

using namespace std::chrono_literals;

CallWatch::CallWatch(size_t count, bool isPostgres) : state(std::make_shared<State>(count)) {
    if (!isPostgres) return;
    watcher = std::jthread([this](std::stop_token stop) { Watch(stop); });
    canceller = std::thread([state = state] { Cancel(state); });
}

/// A cancel that PostgreSQL doesn't answer, as while its postmaster is stopped, may wait for ever, and the pool's end,
/// and with it the server's stop, doesn't wait for it: the canceller then ends once it has the answer.
CallWatch::~CallWatch() {
    if (!canceller.joinable()) return;
    bool isCancelling = false;
    {
        const std::lock_guard locked(state->lock);
        state->isLeft = true;
        isCancelling = state->isCancelling;
    }
    state->cancelling.notify_one();
    if (isCancelling) {
        canceller.detach();
    } else {
        canceller.join();
    }
}

void CallWatch::Know(size_t position, PGconn* connection) {
    const std::lock_guard locked(state->lock);
    Watched& watched = state->calls[position];
    watched.cancel = connection ? std::shared_ptr<PGcancel>(PQgetCancel(connection), PQfreeCancel) : nullptr;
    watched.socket = connection ? PQsocket(connection) : -1;
    // One made as they were all cut, say by a thread that was making it then, is cut too.
    if (state->isAllCut && watched.socket >= 0) shutdown(watched.socket, SHUT_RDWR);
}

unsigned CallWatch::Begin(size_t position, Clock::time_point deadline) {
    const std::lock_guard locked(state->lock);
    Watched& watched = state->calls[position];
    watched.isRunning = true;
    watched.deadline = deadline;
    watched.isExpired = watched.isCancelled = watched.isCut = false;
    // The watcher only needs to wake sooner than it meant to.
    if (watcher.joinable() && deadline < state->wakeAt) {
        state->isChanged = true;
        state->changed.notify_one();
    }
    return ++watched.call;
}

void CallWatch::Expire(size_t position, unsigned call) {
    const std::lock_guard locked(state->lock);
    Watched& watched = state->calls[position];
    if (!watched.isRunning || watched.call != call) return;
    watched.isExpired = true;
    watched.deadline = std::min(watched.deadline, Clock::now());
    state->isChanged = true;
    state->changed.notify_one();
}

bool CallWatch::IsOver(size_t position) {
    const std::lock_guard locked(state->lock);
    return Clock::now() >= state->calls[position].deadline;
}

void CallWatch::CutAll() {
    const std::lock_guard locked(state->lock);
    state->isAllCut = true;
    for (const Watched& watched : state->calls) {
        if (watched.socket >= 0) shutdown(watched.socket, SHUT_RDWR);
    }
}

CallWatch::Ending CallWatch::End(size_t position) {
    const std::lock_guard locked(state->lock);
    Watched& watched = state->calls[position];
    watched.isRunning = false;
    return {Clock::now() >= watched.deadline || watched.isCancelled, watched.isExpired, watched.isCut};
}

void CallWatch::Watch(std::stop_token stop) {
    std::unique_lock locked(state->lock);
    while (!stop.stop_requested()) {
        const Clock::time_point now = Clock::now();
        state->wakeAt = now + 1h;
        for (size_t position = 0; position < state->calls.size(); ++position) {
            Watched& watched = state->calls[position];
            if (!watched.isRunning || watched.isCut) continue;
            if (watched.deadline <= now && !watched.isCancelled) {
                watched.isCancelled = true;
                watched.deadline = now + Grace;
                state->cancels.emplace_back(position, watched.call);
                state->cancelling.notify_one();
            } else if (watched.deadline <= now) {
                // The call in libpq then finds the connection closed, and returns.
                if (watched.socket >= 0) shutdown(watched.socket, SHUT_RDWR);
                watched.isCut = true;
                continue;
            }
            state->wakeAt = std::min(state->wakeAt, watched.deadline);
        }
        state->changed.wait_until(locked, stop, state->wakeAt, [&] { return std::exchange(state->isChanged, false); });
    }
}

/// Apart from the watcher, since asking PostgreSQL to cancel waits for its answer, with no time limit of libpq's.
void CallWatch::Cancel(const std::shared_ptr<State>& state) {
    std::unique_lock locked(state->lock);
    for (;;) {
        state->cancelling.wait(locked, [&] { return state->isLeft || !state->cancels.empty(); });
        if (state->isLeft) return;
        const auto [position, call] = state->cancels.front();
        state->cancels.pop_front();
        const Watched& watched = state->calls[position];
        if (!watched.isRunning || watched.call != call || !watched.cancel) continue;
        const std::shared_ptr<PGcancel> cancel = watched.cancel;
        state->isCancelling = true;
        locked.unlock();
        std::array<char, 256> error{};
        PQcancel(cancel.get(), error.data(), int(error.size()));
        locked.lock();
        state->isCancelling = false;
    }
}

}  // namespace Brennik::Server
