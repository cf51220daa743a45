#pragma once

#include <httplib.h>

#include "server/config.h"

namespace Brennik::Server {

/// The library's server on connections of our own, which give each request only so many bytes and seconds and end after
/// a refusal. The library would buffer a line of any length, and read a refused body as the next request.
class Listener final : public httplib::Server {
public:
    /// Throws when the configuration names a certificate that can't be used.
    explicit Listener(const Config& config);

    /// Once it is bound. The library lets only five connections wait, so a burst of more would stall for a second.
    void WidenQueue() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t socket) override;

    std::optional<httplib::SSLServer> tls;  // only lends its context
};

}  // namespace Brennik::Server
