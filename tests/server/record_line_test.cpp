#include "server/record_line.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <set>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "server/connection_pool.h"
#include "server/failure.h"
#include "server/postgres.h"
#include "support/postgres_process.h"

namespace Brennik {
namespace {

namespace asio = boost::asio;
using Server::Collection;
using Server::RecordLine;
using Server::Store;

/// A record line on the pool of a PostgreSQL of the test's own, whose writer keeps the records in memory and holds the
/// writes of the records that the test asks it to, until it lets them go. Each write is a call of the test's, whose
/// request's time the test may end at any step.
struct Line {
    struct Call {
        asio::cancellation_signal timeUp;
        int answers = 0;
        std::exception_ptr error;

        bool IsAnswered() const { return answers > 0; }
        /// Whether it failed, and how.
        std::optional<Server::Failure::Kind> Failed() const {
            if (!error) return std::nullopt;
            return Server::Failure::Of(error).kind;
        }
    };

    Line() : store(postgres.Address()), pool(false, Server::KeywordsOf(postgres.Address())), line(pool, Writer()) {}

    /// Adds the tag to the record that it finds.
    static Store::Change Tag(std::string tag) {
        return
            [tag](const std::optional<std::string>& found) { return Store::Written{found ? *found + " " + tag : tag}; };
    }
    static Store::Change Whole(std::string record) {
        return [record](const std::optional<std::string>&) { return Store::Written{record}; };
    }

    Call& Set(const std::string& id, Store::Change change, bool needsFound = true,
              Store::Clock::time_point waitUntil = Store::LeaseEnd()) {
        Call& call = calls.emplace_back();
        asio::co_spawn(loop, line.Set(Collection::Users, id, std::move(change), needsFound, waitUntil),
                       asio::bind_cancellation_slot(call.timeUp.slot(), [&call](std::exception_ptr error) {
                           ++call.answers;
                           call.error = error;
                       }));
        loop.poll();
        return call;
    }

    /// On the test's thread, while the loop doesn't run.
    static void EndTime(Call& call) { call.timeUp.emit(asio::cancellation_type::terminal); }
    /// From a thread of the pool's, while the test's thread runs the loop: returns once it has ended.
    void EndTimeOnLoop(Call& call) {
        std::promise<void> ended;
        asio::post(loop, [&] {
            EndTime(call);
            ended.set_value();
        });
        ended.get_future().wait();
    }

    void Hold(const std::string& id) {
        const std::lock_guard locked(lock);
        held.insert(id);
    }
    /// Until a write of the held record waits in the writer.
    void AwaitHeld(const std::string& id) {
        std::unique_lock locked(lock);
        changed.wait(locked, [&] { return holding.contains(id); });
    }
    void LetGo(const std::string& id) {
        const std::lock_guard locked(lock);
        held.erase(id);
        changed.notify_all();
    }
    std::string Record(const std::string& id) {
        const std::lock_guard locked(lock);
        return records[id];
    }

    RecordLine::Writer Writer() {
        return [this](soci::session&, Server::Prepared&, Collection, const std::string& id,
                      const Store::Change& changes, bool needsFound, RecordLine::Known) {
            std::unique_lock locked(lock);
            EXPECT_TRUE(writing.insert(id).second) << "two batches of " << id << " at once";
            const bool isChangedBetween = changedBetween.erase(id) > 0;
            if (held.contains(id)) {
                holding.insert(id);
                changed.notify_all();
                changed.wait(locked, [&] { return !held.contains(id); });
                holding.erase(id);
            }
            const auto stored = [&]() -> std::optional<std::string> {
                if (!needsFound || !records.contains(id)) return std::nullopt;
                return records[id];
            };
            std::optional<Store::Written> written;
            try {
                if (isChangedBetween) {
                    // Another server wrote the record after this attempt found it, so it is made again.
                    changes(stored());
                    records[id] += " other";
                }
                written = changes(stored());
            } catch (...) {
                writing.erase(id);
                throw;
            }
            records[id] = written->record;
            writing.erase(id);
            return ++orders[id];
        };
    }

    PostgresProcess postgres;
    /// Before the pool, whose threads may still be handing it the end of a call when its last handler has run.
    asio::io_context loop;
    Store store;  // which makes the tables that the pool's statements are prepared on
    Server::ConnectionPool pool;

    std::mutex lock;  // of what follows, which the writer shares with the test
    std::condition_variable changed;
    std::set<std::string> held;
    std::set<std::string> holding;
    std::set<std::string> writing;
    /// Written by another server between the read and the write of the next batch of each, so that it is made again.
    std::set<std::string> changedBetween;
    std::map<std::string, std::string> records;
    std::map<std::string, long long> orders;

    std::deque<Call> calls;
    RecordLine line;  // last, so that it goes first
};

TEST(ServerRecordLine, AWriteWhoseTimeEndsOnceABatchHasTakenItIsAnsweredOnceAndTheLineGoesOn) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL is not installed";
    Line line;
    line.Hold("r");
    Line::Call& first = line.Set("r", Line::Tag("a"));
    line.AwaitHeld("r");
    Line::Call& taken = line.Set("r", Line::Tag("b"));
    Line::Call& after = line.Set("r", Line::Tag("c"));
    // The time of the first write of the next batch ends as soon as the batch has taken it, before it is written.
    int batches = 0;
    line.line.onTaken = [&](size_t count) {
        if (++batches == 1) EXPECT_EQ(count, 2);
        if (batches == 1) line.EndTimeOnLoop(taken);
    };
    line.LetGo("r");
    line.loop.run();
    line.loop.restart();
    EXPECT_EQ(first.answers, 1);
    EXPECT_EQ(first.error, nullptr);
    EXPECT_EQ(taken.answers, 1);
    EXPECT_EQ(taken.Failed(), Server::Failure::Kind::TimedOut);
    EXPECT_EQ(after.answers, 1);
    EXPECT_EQ(after.error, nullptr);
    // It was answered 503, and landed, as its batch had it already.
    EXPECT_EQ(line.Record("r"), "a b c");
    // The record's line goes on.
    Line::Call& next = line.Set("r", Line::Tag("d"));
    line.loop.run();
    EXPECT_EQ(next.answers, 1);
    EXPECT_EQ(next.error, nullptr);
    EXPECT_EQ(line.Record("r"), "a b c d");
    EXPECT_EQ(batches, 2);
}

TEST(ServerRecordLine, AWriteIsAnsweredWhenItsTimeEndsWhateverItsBatchDoes) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL is not installed";
    Line line;
    int made = 0;
    const auto counted = [&](std::string tag) -> Store::Change {
        return [&made, change = Line::Tag(std::move(tag))](const std::optional<std::string>& found) {
            ++made;
            return change(found);
        };
    };
    line.Hold("r");
    Line::Call& written = line.Set("r", Line::Tag("a"));
    line.AwaitHeld("r");
    Line::Call& waiting = line.Set("r", counted("b"));

    // The batch under way is held in the database: the write in it, and the one that waits for the next, are each
    // answered as soon as their time ends.
    line.EndTime(waiting);
    line.loop.poll();
    EXPECT_EQ(waiting.answers, 1);
    EXPECT_EQ(waiting.Failed(), Server::Failure::Kind::TimedOut);
    line.EndTime(written);
    line.loop.poll();
    EXPECT_EQ(written.answers, 1);
    EXPECT_EQ(written.Failed(), Server::Failure::Kind::TimedOut);

    // One that comes after it was answered is written after it, so the one answered 503 may land but never over it.
    Line::Call& later = line.Set("r", Line::Tag("c"));
    line.LetGo("r");
    line.loop.run();
    EXPECT_EQ(written.answers, 1);
    EXPECT_EQ(waiting.answers, 1);
    EXPECT_EQ(later.answers, 1);
    EXPECT_EQ(later.error, nullptr);
    EXPECT_EQ(line.Record("r"), "a c");
    EXPECT_EQ(made, 0);  // the one that waited was never written
}

TEST(ServerRecordLine, AWriteWaitsForAConnectionUntilItsOwnWaitEndsAndNoLonger) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL is not installed";
    Line line;
    // The writes of other records, and one of the record's own, which will fail in the database and so end its call,
    // hold every connection that writes may take, and one more of another record waits to take the one that the
    // record's call will free.
    const Store::Change fail = [](const std::optional<std::string>&) -> Store::Written {
        throw std::runtime_error("the disk is full");
    };
    std::vector<std::string> others;
    for (size_t i = 0; i < Server::ConnectionPool::PostgresWriteCount; ++i) {
        others.push_back(i == 0 ? "r" : fmt::format("other{}", i));
        line.Hold(others.back());
        line.Set(others.back(), i == 0 ? fail : Line::Tag("o"));
        line.AwaitHeld(others.back());
    }
    line.Hold("next");
    line.Set("next", Line::Tag("o"));
    Line::Call& waitsLong = line.Set("r", Line::Tag("long"), true, Store::Clock::time_point::max());
    Line::Call& waitsNot = line.Set("r", Line::Tag("none"), true, Store::Clock::now());
    Line::Call& waitsLonger = line.Set("r", Line::Tag("longer"), true, Store::Clock::time_point::max());
    line.LetGo("r");
    // The next batch of the record finds no connection free: the wait of one of its writes is over at once, while
    // the others' goes on.
    while (!waitsNot.IsAnswered()) line.loop.run_one();
    EXPECT_EQ(waitsNot.Failed(), Server::Failure::Kind::Busy);
    EXPECT_FALSE(waitsLong.IsAnswered());
    EXPECT_FALSE(waitsLonger.IsAnswered());
    for (const std::string& other : others) line.LetGo(other);
    line.LetGo("next");
    line.loop.run();
    EXPECT_EQ(waitsLong.error, nullptr);
    EXPECT_EQ(waitsLonger.error, nullptr);
    EXPECT_EQ(line.Record("r"), "long longer");
    for (const Line::Call& call : line.calls) EXPECT_EQ(call.answers, 1);
    EXPECT_EQ(line.calls.front().Failed(), Server::Failure::Kind::Failed);
}

TEST(ServerRecordLine, EachWriteOfABatchGetsItsOwnEndOnTheRecordThatTheBatchMadeLast) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL is not installed";
    const Store::Change refuse = [](const std::optional<std::string>&) -> Store::Written {
        throw Server::Refusal(Server::Refusal::Forbidden, "refused");
    };
    const auto refuseOnce = [](std::string tag) -> Store::Change {
        return [calls = std::make_shared<int>(0),
                change = Line::Tag(std::move(tag))](const std::optional<std::string>& found) {
            if (++*calls == 1) throw Server::Refusal(Server::Refusal::Forbidden, "refused");
            return change(found);
        };
    };
    const Store::Change needsRecord = [](const std::optional<std::string>& found) {
        if (!found) throw Server::Refusal(Server::Refusal::NotFound, "no record");
        return Store::Written{*found + " changed"};
    };
    const struct {
        const char* name;
        /// Each a change, and whether it needs the record that it finds; the first is made alone, the rest together.
        std::vector<std::pair<Store::Change, bool>> writes;
        bool isChangedBetween;  // by another server, so that the batch is made again
        std::vector<bool> made;
        std::string record;
    } cases[] = {
        {"a refusal stays its write's own",
         {{Line::Tag("a"), true}, {refuse, true}, {Line::Tag("b"), true}},
         false,
         {true, false, true},
         "a b"},
        {"a batch that is made again is answered as it was made the last time",
         {{Line::Tag("a"), true}, {Line::Tag("b"), true}, {refuseOnce("c"), true}},
         true,
         {true, true, true},
         "a other b c"},
        {"a batch led by a change needs the record found even with a whole record after it",
         {{Line::Tag("a"), true}, {needsRecord, true}, {Line::Whole("whole"), false}},
         false,
         {true, true, true},
         "whole"},
        {"a batch led by a whole record needs nothing found",
         {{Line::Tag("a"), true}, {Line::Whole("whole"), false}, {Line::Tag("c"), true}},
         false,
         {true, true, true},
         "whole c"},
    };
    for (const auto& [name, writes, isChangedBetween, made, record] : cases) {
        SCOPED_TRACE(name);
        Line line;
        line.Hold("r");
        std::vector<Line::Call*> calls;
        for (const auto& [change, needsFound] : writes) {
            calls.push_back(&line.Set("r", change, needsFound));
            if (calls.size() == 1) line.AwaitHeld("r");
        }
        {
            const std::lock_guard locked(line.lock);
            if (isChangedBetween) line.changedBetween.insert("r");
        }
        line.LetGo("r");
        line.loop.run();
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i]->answers, 1) << i;
            EXPECT_EQ(calls[i]->error == nullptr, made[i]) << i;
        }
        EXPECT_EQ(line.Record("r"), record);
    }
}

TEST(ServerRecordLine, AWriteHeldInTheDatabaseIsAnsweredAtItsTimeAndItsStatementEnded) {
    if (!PostgresProcess::IsInstalled()) GTEST_SKIP() << "PostgreSQL is not installed";
    PostgresProcess postgres;
    // Before the store, whose threads may still be handing it the end of a call when its last handler has run.
    asio::io_context loop;
    Store store(postgres.Address());
    // Named, as each call refers to them until it has begun.
    const std::string id = "held";
    const std::string first = R"({"n":0})";
    const std::string later = R"({"n":2})";
    const auto run = [&](asio::awaitable<void> call, asio::cancellation_signal& timeUp, std::exception_ptr& error) {
        asio::co_spawn(loop, std::move(call),
                       asio::bind_cancellation_slot(timeUp.slot(), [&error](std::exception_ptr end) { error = end; }));
    };
    std::exception_ptr error;
    asio::cancellation_signal unused;
    run(store.SetUser(id, first), unused, error);
    loop.run();
    loop.restart();
    ASSERT_EQ(error, nullptr);

    // An operator's transaction holds the record's row, which the change waits for in the database.
    std::optional<PostgresSession> locking(postgres.Address());
    locking->Select("BEGIN; SELECT id FROM users WHERE id = 'held' FOR UPDATE");
    asio::cancellation_signal heldTimeUp;
    std::optional<std::exception_ptr> heldEnd;
    asio::co_spawn(loop,
                   store.ChangeRecord(Collection::Users, id,
                                      [](const std::optional<std::string>&) { return Store::Written{R"({"n":1})"}; }),
                   asio::bind_cancellation_slot(heldTimeUp.slot(), [&](std::exception_ptr end) { heldEnd = end; }));
    loop.poll();
    PostgresSession watching(postgres.Address());
    while (watching.Select("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'") !=
           std::vector<std::string>{"1"}) {
    }
    heldTimeUp.emit(asio::cancellation_type::terminal);
    loop.poll();
    ASSERT_TRUE(heldEnd.has_value());
    ASSERT_NE(*heldEnd, nullptr);
    EXPECT_EQ(Server::Failure::Of(*heldEnd).kind, Server::Failure::Kind::TimedOut);
    // Its statement, which would have waited for the row, and then landed over a write that another server answers
    // meanwhile, has been ended.
    while (watching.Select("SELECT count(*) FROM pg_stat_activity WHERE wait_event_type = 'Lock'") !=
           std::vector<std::string>{"0"}) {
    }

    std::exception_ptr laterError;
    asio::cancellation_signal laterTimeUp;
    run(store.SetUser(id, later), laterTimeUp, laterError);
    loop.poll();
    locking.reset();
    loop.run();
    EXPECT_EQ(laterError, nullptr);
    std::optional<std::string> record;
    asio::co_spawn(
        loop, [&]() -> asio::awaitable<void> { record = co_await store.GetRecord(Collection::Users, id); },
        asio::detached);
    loop.restart();
    loop.run();
    EXPECT_EQ(record, later);
    EXPECT_EQ(store.Execute("SELECT arrival FROM users WHERE id = 'held'"), 2);
}

}  // namespace
}  // namespace Brennik
