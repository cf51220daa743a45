#include "server/record_line.h"

#include <algorithm>

#include <boost/asio/async_result.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "server/connection_pool.h"
#include "server/outcome.h"

namespace Brennik::Server {
namespace {

namespace asio = boost::asio;

constexpr size_t MostKeptOrders = 1 << 20;  // of each collection
/// For a call to go on with the batches that come meanwhile, well within the time of a call of the pool's.
constexpr std::chrono::steady_clock::duration ChainTime = std::chrono::milliseconds(500);

}  // namespace

/// A write that waits for its record's next batch, or is in the one under way.
struct RecordLine::Pending {
    Store::Change change;
    bool needsFound = false;
    Clock::time_point waitUntil;
    std::shared_ptr<Outcome<>> done;
    unsigned long long batch = 0;  // the number of the one that took it
};

RecordLine::RecordLine(ConnectionPool& pool, Writer writer) : pool(pool), writer(std::move(writer)) {}

RecordLine::~RecordLine() = default;

asio::awaitable<void> RecordLine::Set(Collection collection, const std::string& id, Store::Change change,
                                      bool needsFound, Clock::time_point waitUntil) {
    const asio::any_io_executor loop = co_await asio::this_coro::executor;
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr)>(
        [&](auto handler) {
            const auto self = std::make_shared<Pending>(std::move(change), needsFound, waitUntil);
            // Its request's time is over: it is answered now.
            self->done = Outcome<>::Make(std::move(handler), loop,
                                         [this, collection, id, weak = std::weak_ptr(self)](Outcome<>& outcome) {
                                             if (const auto kept = weak.lock()) Expire(collection, id, kept);
                                             outcome.Complete(std::optional(Failure::Of(Failure::Kind::TimedOut)));
                                         });
            std::shared_ptr<asio::cancellation_signal> end;
            {
                const std::lock_guard locked(lock);
                const auto [line, isNew] = lines[size_t(collection)].try_emplace(id);
                line->second.waiting.push_back(self);
                if (isNew) {
                    line->second.loop = loop;
                    end = line->second.end;
                }
            }
            if (end) {
                asio::co_spawn(loop, Run(collection, id),
                               asio::bind_cancellation_slot(end->slot(), [end](const std::exception_ptr&) {}));
            }
        },
        asio::use_awaitable);
}

/// The record's batches, one after another, until none waits. A call on a connection writes the batches that come
/// while it is under way too, for a while, as long as none of them failed in the database, so that each is sent as soon
/// as the one before it has been answered.
asio::awaitable<void> RecordLine::Run(Collection collection, std::string id) {
    for (;;) {
        // The end of the last call is over.
        co_await asio::this_coro::reset_cancellation_state();
        Clock::time_point waitUntil;
        {
            const std::lock_guard locked(lock);
            auto& line = lines[size_t(collection)];
            const auto found = line.find(id);
            if (found->second.waiting.empty()) {
                line.erase(found);
                co_return;
            }
            waitUntil = std::ranges::min(found->second.waiting, {}, &Pending::waitUntil)->waitUntil;
        }
        bool isTaken = false;
        Batch failing;  // the batch in hand when the call failed
        std::exception_ptr error;
        try {
            co_await pool.Run(
                [&](soci::session& sql, const std::function<Prepared&()>& statements) {
                    const Clock::time_point start = Clock::now();
                    do {
                        // Those whose requests ran out of time while the connection was awaited have left.
                        Known known;
                        Batch batch = Take(collection, id, known);
                        if (batch.empty()) return;
                        isTaken = true;
                        failing = batch;
                        Write(sql, statements(), collection, id, batch, known);
                        failing.clear();
                    } while (Clock::now() - start < ChainTime);
                },
                true, waitUntil);
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard locked(lock);
            Line& line = lines[size_t(collection)].at(id);
            line.batch = 0;
            line.isEnding = false;
        }
        if (!isTaken) {
            // No connection came in time, or PostgreSQL can't be reached.
            if (error) FailWaiting(collection, id, Failure::Of(error));
        } else if (error) {
            const Failure failure = Failure::Of(error);
            for (const auto& each : failing) each->done->Complete(std::optional(failure));
        }
    }
}

/// On the connection's thread: makes the changes of the batch in their order, each on the record that the one before
/// it left, writes the result once, raising the order by one for each change made, and answers each write with its
/// own end: a change that refuses fails alone. A failure of the database, which fails them all, is thrown.
void RecordLine::Write(soci::session& sql, Prepared& prepared, Collection collection, const std::string& id,
                       const Batch& batch, Known known) {
    if (onTaken) onTaken(batch.size());
    std::vector<std::optional<Failure>> refused(batch.size());
    bool isAllRefused = false;
    // Made again on each attempt of the write, on the record that it then finds.
    const Store::Change changes = [&](const std::optional<std::string>& found) {
        std::optional<std::string> record = found;
        Store::Written written;
        long long made = 0;
        std::exception_ptr firstRefusal;
        isAllRefused = false;
        for (size_t i = 0; i < batch.size(); ++i) {
            refused[i].reset();
            try {
                written = batch[i]->change(record);
                record = written.record;
                ++made;
            } catch (const Refusal&) {
                if (!firstRefusal) firstRefusal = std::current_exception();
                refused[i] = Failure::Of(std::current_exception());
            }
        }
        if (made == 0) {
            isAllRefused = true;
            std::rethrow_exception(firstRefusal);
        }
        prepared.steps = made;
        return written;
    };
    try {
        // A whole record first ignores what it finds, and so do the changes after it.
        const long long left = writer(sql, prepared, collection, id, changes, batch.front()->needsFound, known);
        const std::lock_guard locked(lock);
        auto& kept = orders[size_t(collection)];
        if (kept.size() >= MostKeptOrders) kept.clear();
        long long& order = kept[id];
        order = std::max(order, left);
    } catch (...) {
        if (!isAllRefused) throw;
    }
    for (size_t i = 0; i < batch.size(); ++i) batch[i]->done->Complete(refused[i]);
}

/// All that wait for the record, and, for a batch that ignores what it finds, the order that this server last left.
RecordLine::Batch RecordLine::Take(Collection collection, const std::string& id, Known& known) {
    const std::lock_guard locked(lock);
    Line& line = lines[size_t(collection)].at(id);
    // The call is being ended, so the writes that wait go on the next.
    if (line.isEnding) return {};
    Batch batch(line.waiting.begin(), line.waiting.end());
    line.waiting.clear();
    if (batch.empty()) return batch;
    line.batch = ++batches;
    for (const auto& each : batch) each->batch = line.batch;
    if (!batch.front()->needsFound) {
        const auto& kept = orders[size_t(collection)];
        const auto found = kept.find(id);
        known.emplace(found == kept.end() ? std::nullopt : std::optional(found->second));
    }
    return batch;
}

/// On the write's loop, once its request's time is over: it leaves the line, or ends the call of the batch that took
/// it, on the loop of the line's, unless that call has ended meanwhile.
void RecordLine::Expire(Collection collection, const std::string& id, const std::shared_ptr<Pending>& pending) {
    const std::lock_guard locked(lock);
    auto& line = lines[size_t(collection)];
    const auto found = line.find(id);
    if (found == line.end() || std::erase(found->second.waiting, pending) > 0 || pending->batch == 0 ||
        pending->batch != found->second.batch) {
        return;
    }
    found->second.isEnding = true;
    asio::post(found->second.loop, [this, collection, id, batch = pending->batch] {
        std::shared_ptr<asio::cancellation_signal> end;
        {
            const std::lock_guard locked(lock);
            auto& line = lines[size_t(collection)];
            const auto found = line.find(id);
            if (found != line.end() && found->second.batch == batch) end = found->second.end;
        }
        // Only this loop's batch ends the call or erases the line, and it awaits the call meanwhile.
        if (end) end->emit(asio::cancellation_type::terminal);
    });
}

/// Before a batch has taken them: those whose wait for a connection is over, or all of them when PostgreSQL can't be
/// reached. The others wait on.
void RecordLine::FailWaiting(Collection collection, const std::string& id, const Failure& failure) {
    Batch failing;
    {
        const std::lock_guard locked(lock);
        auto& waiting = lines[size_t(collection)].at(id).waiting;
        const Clock::time_point now = Clock::now();
        const bool isAll = failure.kind != Failure::Kind::Busy;
        std::erase_if(waiting, [&](const std::shared_ptr<Pending>& each) {
            if (!isAll && each->waitUntil > now) return false;
            failing.push_back(each);
            return true;
        });
    }
    for (const auto& each : failing) each->done->Complete(std::optional(failure));
}

}  // namespace Brennik::Server
