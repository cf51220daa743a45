#include "server/call_watch.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>

namespace Brennik::Server {

using namespace std::chrono_literals;

CallWatch::CallWatch(size_t count, bool isPostgres) : calls(count) {
    if (!isPostgres) return;
    watcher = std::jthread([this](std::stop_token stop) { Watch(stop); });
    canceller = std::jthread([this](std::stop_token stop) { Cancel(stop); });
}

CallWatch::~CallWatch() = default;

void CallWatch::Know(size_t position, PGconn* connection) {
    const std::lock_guard locked(lock);
    Watched& watched = calls[position];
    watched.cancel = connection ? std::shared_ptr<PGcancel>(PQgetCancel(connection), PQfreeCancel) : nullptr;
    watched.socket = connection ? PQsocket(connection) : -1;
}

unsigned CallWatch::Begin(size_t position, Clock::time_point deadline) {
    const std::lock_guard locked(lock);
    Watched& watched = calls[position];
    watched.isRunning = true;
    watched.deadline = deadline;
    watched.isCancelled = watched.isCut = false;
    // The watcher only needs to wake sooner than it meant to.
    if (watcher.joinable() && deadline < wakeAt) {
        isChanged = true;
        changed.notify_one();
    }
    return ++watched.call;
}

void CallWatch::Expire(size_t position, unsigned call) {
    const std::lock_guard locked(lock);
    Watched& watched = calls[position];
    if (!watched.isRunning || watched.call != call) return;
    watched.deadline = std::min(watched.deadline, Clock::now());
    isChanged = true;
    changed.notify_one();
}

bool CallWatch::IsOver(size_t position) {
    const std::lock_guard locked(lock);
    return Clock::now() >= calls[position].deadline;
}

CallWatch::Ending CallWatch::End(size_t position) {
    const std::lock_guard locked(lock);
    Watched& watched = calls[position];
    watched.isRunning = false;
    return {Clock::now() >= watched.deadline || watched.isCancelled, watched.isCut};
}

void CallWatch::Watch(std::stop_token stop) {
    std::unique_lock locked(lock);
    while (!stop.stop_requested()) {
        const Clock::time_point now = Clock::now();
        wakeAt = now + 1h;
        for (size_t position = 0; position < calls.size(); ++position) {
            Watched& watched = calls[position];
            if (!watched.isRunning || watched.isCut) continue;
            if (watched.deadline <= now && !watched.isCancelled) {
                watched.isCancelled = true;
                watched.deadline = now + Grace;
                cancels.emplace_back(position, watched.call);
                cancelling.notify_one();
            } else if (watched.deadline <= now) {
                // The call in libpq then finds the connection closed, and returns.
                if (watched.socket >= 0) shutdown(watched.socket, SHUT_RDWR);
                watched.isCut = true;
                continue;
            }
            wakeAt = std::min(wakeAt, watched.deadline);
        }
        changed.wait_until(locked, stop, wakeAt, [&] { return std::exchange(isChanged, false); });
    }
}

/// Apart from the watcher, since asking PostgreSQL to cancel waits for its answer.
void CallWatch::Cancel(std::stop_token stop) {
    std::unique_lock locked(lock);
    while (cancelling.wait(locked, stop, [&] { return !cancels.empty(); })) {
        const auto [position, call] = cancels.front();
        cancels.pop_front();
        const Watched& watched = calls[position];
        if (!watched.isRunning || watched.call != call || !watched.cancel) continue;
        const std::shared_ptr<PGcancel> cancel = watched.cancel;
        locked.unlock();
        std::array<char, 256> error{};
        PQcancel(cancel.get(), error.data(), int(error.size()));
        locked.lock();
    }
}

}  // namespace Brennik::Server
