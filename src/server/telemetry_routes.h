#pragma once

#include <boost/asio/awaitable.hpp>

#include "server/config.h"
#include "server/exchange.h"
#include "server/store.h"

namespace Brennik::Server {

boost::asio::awaitable<Reply> GetTuning(const Request& request, Store& store, const Config& config);
boost::asio::awaitable<Reply> RecordEvent(const Request& request, Store& store);
boost::asio::awaitable<Reply> RecordForm(const Request& request, Store& store);

/// Answers with the path of the player's own privacy page.
Reply FindPrivacyPage(const Request& request);
/// Shows that page; posting to it opts out.
boost::asio::awaitable<Reply> PrivacyPage(const Request& request, Store& store);
Reply PolicyPage();
Reply RatePage();

}  // namespace Brennik::Server
