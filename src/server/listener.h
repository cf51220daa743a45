#pragma once

#include <functional>
#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "server/config.h"
#include "server/exchange.h"

namespace Brennik::Server {

/// Takes connections, reads requests off them and writes the answers, over HTTP or over TLS when the configuration
/// names a certificate. It waits for slow clients without holding a thread for them, gives each request only so many
/// bytes and seconds, and holds only so many connections at once, closing idle ones for new ones or else leaving those
/// in the kernel's queue. It refuses a request whose framing or path a proxy in front could read differently, and ends
/// the connection after any refusal.
class Listener {
public:
    /// Runs on one of the listener's threads, and awaits what it needs on its event loop without blocking it. It is
    /// cancelled when its request's time is nearly over. A `Refusal` it throws is answered as such, any other exception
    /// as 503.
    using Answer = std::function<boost::asio::awaitable<Reply>(const Request&)>;

    /// Throws when the configuration names a certificate that can't be used.
    Listener(const Config& config, Answer answer);
    ~Listener();

    /// Port 0 takes a free one. Gives the port; throws when it is taken.
    int Bind(const std::string& host, int port);
    /// Until `Stop` is called from another thread and the requests in flight are answered.
    void Serve();
    /// From any thread: takes no more connections, closes those that wait for a request, and lets the others finish
    /// the request that they have begun, within its time. `giveUp` runs on one of its threads once they have had
    /// nearly all of it, to end what they still wait for, so that the listener and what it waited for end in time.
    void Stop(std::function<void()> giveUp = {});

private:
    struct Threads;
    std::unique_ptr<Threads> threads;
};

}  // namespace Brennik::Server
