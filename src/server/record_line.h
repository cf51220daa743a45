#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <soci/soci.h>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/cancellation_signal.hpp>

#include "server/failure.h"
#include "server/prepared.h"
#include "server/store.h"

namespace Brennik::Server {

class ConnectionPool;

/// The writes of each record in PostgreSQL, made by this server one batch after another. Those that come while a batch
/// of the record is under way wait here, and the next batch takes all that still wait once it has its connection: each
/// change is made on the record that the one before it left, and the result is written once, so PostgreSQL holds the
/// row for one statement of them all rather than each holding it across a round trip. The order that the server last
/// left is then the record's unless another server moved it, which spares a whole record's write the read.
///
/// A record's batches run on a coroutine of the line's own, which no request's end can stop, and each write awaits only
/// its own answer. One whose request runs out of time while it waits is answered then and never written. One whose
/// request runs out of time while its batch is under way is answered then too, and the batch's call is ended, as the
/// pool ends a call whose request ran out of time, so that its statement, which may wait for the row, doesn't land it
/// over a write that another server answers later; the others of the batch get its end. The next batch starts only once
/// this one has ended in the database.
class RecordLine {
public:
    using Clock = std::chrono::steady_clock;
    /// The order of a record as this server last left it, if it knows it: none for a record that isn't there.
    using Known = std::optional<std::optional<long long>>;
    /// On a thread of the pool's, with the connection in hand: writes what `changes` makes of the record, where its
    /// order is `known` when that is given, and gives the order that the write left. `changes` may be made again on
    /// the record that it then finds, and throws the first `Refusal` when every change of the batch refuses.
    using Writer =
        std::function<long long(soci::session& sql, Prepared& prepared, Collection collection, const std::string& id,
                                const Store::Change& changes, bool needsFound, Known known)>;

    RecordLine(ConnectionPool& pool, Writer writer);
    ~RecordLine();

    /// Fails as the batch does, with the change's own refusal, or once its request's time is over. The change is kept
    /// until the batch that it is in has ended, which may come after this call has.
    boost::asio::awaitable<void> Set(Collection collection, const std::string& id, Store::Change change,
                                     bool needsFound, Clock::time_point waitUntil);

    /// For tests: runs on the thread that writes, with the count of the writes that a batch took, before it writes
    /// them.
    std::function<void(size_t taken)> onTaken;

private:
    struct Pending;
    using Batch = std::vector<std::shared_ptr<Pending>>;
    /// A record with a batch under way.
    struct Line {
        std::deque<std::shared_ptr<Pending>> waiting;  // for the next batch
        boost::asio::any_io_executor loop;             // that its batches run on
        /// Of the call of the batch in hand. Its runner holds it too, as its slot is the runner's until that ends.
        std::shared_ptr<boost::asio::cancellation_signal> end = std::make_shared<boost::asio::cancellation_signal>();
        unsigned long long batch = 0;  // the number of the one in hand, while its call is under way
        bool isEnding = false;         // that call, for one of its writes' time
    };

    boost::asio::awaitable<void> Run(Collection collection, std::string id);
    Batch Take(Collection collection, const std::string& id, Known& known);
    void Write(soci::session& sql, Prepared& prepared, Collection collection, const std::string& id, const Batch& batch,
               Known known);
    void Expire(Collection collection, const std::string& id, const std::shared_ptr<Pending>& pending);
    void FailWaiting(Collection collection, const std::string& id, const Failure& failure);

    ConnectionPool& pool;
    Writer writer;

    std::mutex lock;  // of what follows
    /// By collection and id.
    std::array<std::unordered_map<std::string, Line>, 2> lines;
    unsigned long long batches = 0;  // that have been taken
    /// Of the records that this server wrote last, by collection and id. Another's writes may have raised them since.
    std::array<std::unordered_map<std::string, long long>, 2> orders;
};

}  // namespace Brennik::Server
