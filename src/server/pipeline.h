#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

namespace Brennik::Server {

/// Ids and records.
using Players = std::vector<std::pair<std::string, std::string>>;

/// The rating query on the event loop's own connection to PostgreSQL, in its pipeline mode: each query is sent at once,
/// without waiting for the ones before it, and their answers come back in the same order. PostgreSQL then reads and
/// answers the queries of many requests each time it wakes, and the loop serves other connections meanwhile. The loop
/// connects when it first needs to, and again when the connection is lost. `isAway` is shared by the loops: while it
/// holds, PostgreSQL couldn't be reached, and a query fails at once.
boost::asio::awaitable<Players> QueryOnPipeline(const std::string& keywords, std::atomic<bool>& isAway, int min,
                                                int max, int last);

}  // namespace Brennik::Server
