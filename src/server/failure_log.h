#pragma once

#include <chrono>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Brennik::Server {

/// Why a request failed, without the values that it carried: the first line of the database's own message, without the
/// statement and its bound values that SOCI adds, nor PostgreSQL's details, which may quote a record.
std::string ReasonOf(const std::exception& failure);

/// A message of several lines, such as libpq's, as one line of the log: each line goes on the one before it, after a
/// semicolon where that one ended without a mark and this one begins a sentence of its own.
std::string OneLine(std::string_view message);

/// Tells the operator why requests fail, or what else goes wrong again and again, at most a few times a second for the
/// same reason, however many fail, with the count of those left out.
class FailureLog {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int MostEachSecond = 3;

    /// Each line begins with `lead`.
    explicit FailureLog(std::FILE* output = stderr, std::string lead = "A request failed")
        : output(output), lead(std::move(lead)) {}

    /// From any thread.
    void Report(std::string_view reason, Clock::time_point now = Clock::now());

private:
    struct Seen {
        Clock::time_point since;  // the start of its second
        int told = 0;             // in that second
        long long untold = 0;     // since it was last told
    };

    std::FILE* output;
    std::string lead;
    std::mutex lock;
    std::unordered_map<std::string, Seen> reasons;
};

}  // namespace Brennik::Server
