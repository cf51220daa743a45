#pragma once

#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "server/config.h"
#include "server/exchange.h"
#include "server/failure_log.h"
#include "server/store.h"

namespace Brennik::Server {

class Listener;

/// Serves the routes of docs/server.md over HTTP, or over TLS when the configuration names a certificate.
class PlayerServer {
public:
    PlayerServer(Store& store, Config config);
    ~PlayerServer();

    /// Port 0 takes a free one. Gives the server's address; throws when it is taken.
    std::string Bind(const std::string& host, int port);
    /// Until `Stop` is called from another thread and the requests in flight are answered. The store is closed then,
    /// before the event loops go, which its threads hand the ends of its calls to.
    void Serve();
    /// From any thread: takes no more connections, closes those that wait for a request, and lets the others finish
    /// the request that they have begun, within its time. Once that is nearly over, what they still wait for in the
    /// store is given up, so that the server ends within its time whatever the database does.
    void Stop();

private:
    boost::asio::awaitable<Reply> Route(const Request& request);

    Store& store;
    Config config;
    FailureLog failures;
    std::unique_ptr<Listener> http;
};

}  // namespace Brennik::Server
