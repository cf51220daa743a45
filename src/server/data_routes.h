#pragma once

#include <boost/asio/awaitable.hpp>

#include "server/config.h"
#include "server/exchange.h"
#include "server/store.h"

namespace Brennik::Server {

/// Makes an anonymous user, and answers with its id and its secret token.
boost::asio::awaitable<Reply> SignIn(Store& store);

/// Reads, queries and writes the tree below `/v1/data`. Whatever no rule allows is refused.
boost::asio::awaitable<Reply> AccessData(const Request& request, Store& store, const Config& config);

}  // namespace Brennik::Server
