#include "server/listener.h"

#include <fcntl.h>
#include <poll.h>

namespace Brennik::Server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t LargestRequest = 64 << 10;  // with its headers, and the framing of its chunks
constexpr size_t MostRequests = 1000;        // on one connection
constexpr auto IdleTime = 2s;
constexpr auto RequestTime = 10s;  // from its first byte to the answer's last
constexpr auto LingerTime = 1s;

/// One client's socket, plain or under TLS. It owns the socket.
class Connection final : public httplib::Stream {
public:
    Connection(socket_t descriptor, SSL_CTX* context) : descriptor(descriptor) {
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
        if (!context) return;
        tls = SSL_new(context);
        if (tls && SSL_set_fd(tls, descriptor) == 1) {
            SSL_set_accept_state(tls);  // the first read shakes hands
        } else {
            isOver = true;
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    ~Connection() override {
        if (tls && SSL_is_init_finished(tls)) SSL_shutdown(tls);
        SSL_free(tls);
        // Closing with bytes unread would reset the connection, and the client might never see its refusal.
        shutdown(descriptor, SHUT_WR);
        deadline = Clock::now() + LingerTime;
        while (isOver && Wait(POLLIN) && recv(descriptor, buffer.data(), buffer.size(), 0) > 0) {
        }
        close(descriptor);
    }

    /// Waits for a request to begin, and starts its allowances.
    bool NextRequest() {
        deadline = Clock::now() + IdleTime;
        if (isOver || !Fill()) return false;
        deadline = Clock::now() + RequestTime;
        allowance = LargestRequest;
        return true;
    }

    /// A request that has used up its bytes seems to end there, and so is refused as broken.
    ssize_t read(char* bytes, size_t size) override {
        if (allowance == 0 || !Fill()) return 0;
        const size_t count = unread.copy(bytes, std::min(size, allowance));
        unread.remove_prefix(count);
        allowance -= count;
        return ssize_t(count);
    }

    ssize_t write(const char* bytes, size_t size) override {
        const std::string_view text(bytes, size);
        if (text.starts_with("HTTP/1.1 4") || text.starts_with("HTTP/1.1 5")) isOver = true;
        return Transfer(POLLOUT, [&] {
            return tls ? SSL_write(tls, bytes, int(size)) : send(descriptor, bytes, size, MSG_NOSIGNAL);
        });
    }

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}
    socket_t socket() const override { return descriptor; }

private:
    bool Wait(short events) const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd watched{descriptor, events, 0};
        return left > 0ms && poll(&watched, 1, int(left.count())) > 0;
    }

    /// The bytes that `attempt` has moved, or -1 when it fails or can't before the deadline.
    ssize_t Transfer(short events, auto attempt) const {
        for (;;) {
            ERR_clear_error();
            const ssize_t count = attempt();
            if (count > 0) return count;
            if (tls) {
                const int error = SSL_get_error(tls, int(count));
                if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return -1;
                events = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
            } else if (count == 0 || errno != EAGAIN) {
                return -1;
            }
            if (!Wait(events)) return -1;
        }
    }

    bool Fill() {
        if (!unread.empty()) return true;
        const ssize_t count = Transfer(POLLIN, [&] {
            return tls ? SSL_read(tls, buffer.data(), int(buffer.size()))
                       : recv(descriptor, buffer.data(), buffer.size(), 0);
        });
        if (count > 0) unread = {buffer.data(), size_t(count)};
        return count > 0;
    }

    socket_t descriptor;
    SSL* tls = nullptr;
    Clock::time_point deadline;
    size_t allowance = 0;
    bool isOver = false;
    std::array<char, 4096> buffer{};
    std::string_view unread;  // of the buffer
};

}  // namespace

Listener::Listener(const Config& config) {
    set_keep_alive_max_count(MostRequests).set_keep_alive_timeout(IdleTime.count());  // for the header that tells them
    if (config.certificate.empty()) return;
    tls.emplace(config.certificate.c_str(), config.privateKey.c_str());
    if (!tls->is_valid()) throw std::runtime_error("The certificate or its private key can't be used.");
}

bool Listener::process_and_close_socket(socket_t socket) {
    // Asking for the same range thousands of times would multiply the answer.
    const auto ignoreRanges = [](httplib::Request& request) { request.ranges.clear(); };
    Connection connection(socket, tls ? tls->ssl_context() : nullptr);
    bool closed = false;
    for (size_t left = MostRequests; left > 0 && !closed && is_running() && connection.NextRequest(); --left) {
        if (!process_request(connection, left == 1, closed, ignoreRanges)) return false;
    }
    return true;
}

}  // namespace Brennik::Server
