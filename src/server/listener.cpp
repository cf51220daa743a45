#include "server/listener.h"

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <deque>
#include <optional>
#include <thread>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/intrusive/list.hpp>

#include "engine/core/strings.h"
#include "server/failure_log.h"
#include "server/waiting_list.h"

namespace Brennik::Server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr size_t LargestRequest = 64 << 10;  // with its head, and the framing of its chunks
constexpr size_t LargestHead = 32 << 10;
constexpr size_t LongestLine = 8 << 10;  // of a head
constexpr size_t LargestBody = 16 << 10;
constexpr size_t LongestPath = 256;
constexpr size_t MostRequests = 1000;  // on one connection
constexpr size_t ReadSize = 4096;
constexpr size_t MostConnections = 4096;  // beyond them, new ones wait in the kernel's queue for room
constexpr size_t MostClosedForRoom = 32;  // of those that wait for a request, for one that comes beyond the most
constexpr size_t TrimAfter = 128;         // connections gone since the last look
constexpr auto IdleTime = 2s;             // before the next request on a connection begins
constexpr auto HeadTime = 5s;             // for a head, from the connection or from the request's first byte
constexpr auto RequestTime = 10s;         // from its first byte to the answer's last
constexpr auto AnswerTime = 9s;           // from its first byte to the answer, leaving the rest for sending it
/// An answer that isn't there this long before the end of `AnswerTime` is given up, so that its 503 still leaves in
/// time when many requests run out of it together, as a burst that waits for the database does: each loop then has a
/// few dozen 503s to make and send at once, which took up to 10 ms for 300 such requests, with the address sanitizer
/// too.
constexpr auto SendingTime = 50ms;
constexpr auto LingerTime = 1s;
constexpr auto StopTime = RequestTime + LingerTime;  // for the requests in flight when the server is asked to stop
/// From the stop, for the requests in flight to wait for what they need. What still holds them then is given up,
/// leaving it the rest of `StopTime` to end, as a connection to a database that is being made does within 2 s.
constexpr auto GiveUpTime = AnswerTime - 2s;
/// The oldest arrival of a request's first bytes that is believed, far beyond what they wait for a busy loop to read
/// them.
constexpr auto OldestStamp = 2s;
constexpr auto AcceptPause = 50ms;  // when no more files can be opened
constexpr auto TrimPause = 1s;
/// Each thread runs its own connections, and none waits for the database. One for each processor that the server may
/// run on wakes the fewest; a few at least keep a rating query's connection to PostgreSQL for each.
size_t ThreadCount() {
    constexpr int Fewest = 4;
    cpu_set_t processors;
    CPU_ZERO(&processors);
    const int count = sched_getaffinity(0, sizeof processors, &processors) == 0 ? CPU_COUNT(&processors) : Fewest;
    return size_t(std::max(count, Fewest));
}

constexpr auto Await = asio::as_tuple(asio::use_awaitable);

std::string_view View(beast::string_view text) { return {text.data(), text.size()}; }

bool IsEqual(std::string_view a, std::string_view b) { return beast::iequals(a, b); }

bool IsNameLetter(char letter) {
    return std::isalnum(static_cast<unsigned char>(letter)) ||
           std::string_view("!#$%&'*+-.^_`|~").find(letter) != std::string_view::npos;
}

/// What makes the head's framing ambiguous, or nothing. A proxy in front might frame such a request differently and
/// take part of its body for a request of its own, so these are refused however the parser would read them.
const char* FramingFault(std::string_view head) {
    int lengths = 0;
    int encodings = 0;
    head.remove_suffix(4);  // the empty line
    head.remove_prefix(std::min(head.size(), head.find("\r\n")));
    while (!head.empty()) {
        head.remove_prefix(2);
        const std::string_view line = head.substr(0, head.find("\r\n"));
        head.remove_prefix(line.size());
        if (line.find_first_of("\r\n") != std::string_view::npos) return "a line of the head ends without CR LF";
        if (line.starts_with(' ') || line.starts_with('\t')) return "a header is folded";
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return "a header has no colon";
        const std::string_view name = line.substr(0, colon);
        if (name.empty() || !std::ranges::all_of(name, IsNameLetter)) return "a header's name is broken";
        const std::string_view value = Trim(line.substr(colon + 1));
        if (IsEqual(name, "Content-Length")) {
            ++lengths;
            if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
                return "Content-Length is not a number";
            }
        } else if (IsEqual(name, "Transfer-Encoding")) {
            ++encodings;
            if (!IsEqual(value, "chunked")) return "only chunked is served as Transfer-Encoding";
        }
    }
    if (lengths > 1 || encodings > 1) return "Content-Length or Transfer-Encoding is given twice";
    if (lengths > 0 && encodings > 0) return "Content-Length and Transfer-Encoding are given together";
    return nullptr;
}

/// A head, finished or not, once it or one of its lines is larger than proxies commonly pass on.
std::optional<Refusal> SizeFault(std::string_view head) {
    if (head.size() > LargestHead) return Refusal(Refusal::HeadTooLarge, "the head is too large");
    for (bool isFirst = true; !head.empty(); isFirst = false) {
        const size_t length = std::min(head.find("\r\n"), head.size());
        if (length > LongestLine && isFirst) return Refusal(Refusal::PathTooLong, "the request line is too long");
        if (length > LongestLine) return Refusal(Refusal::HeadTooLarge, "a header is too long");
        head.remove_prefix(std::min(head.size(), length + 2));
    }
    return std::nullopt;
}

/// Throws a `Refusal` for a '%' without two hexadecimal digits after it.
std::string Decoded(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            const std::string_view digits = text.substr(i + 1, 2);
            unsigned value = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
            Require(digits.size() == 2 && error == std::errc() && end == digits.data() + digits.size(),
                    Refusal::BadRequest, "a % is not followed by two hexadecimal digits");
            decoded += char(value);
            i += 2;
        } else {
            decoded += plusIsSpace && text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

/// Whether the text holds only letters, digits and these marks.
bool IsMadeOf(std::string_view text, std::string_view marks) {
    return std::ranges::all_of(text, [&](char letter) {
        return std::isalnum(static_cast<unsigned char>(letter)) || marks.find(letter) != std::string_view::npos;
    });
}

/// Whether this can be the host and port of an address, or is empty.
bool IsAuthority(std::string_view text) { return IsMadeOf(text, "-._~%!$&'()*+,;=:[]"); }

/// The path and query of a target, which is either a path or an address with the server's scheme.
std::string_view PathOf(std::string_view target) {
    if (target.starts_with('/')) return target;
    const size_t scheme = target.find("://");
    Require(scheme != std::string_view::npos &&
                (IsEqual(target.substr(0, scheme), "http") || IsEqual(target.substr(0, scheme), "https")),
            Refusal::BadRequest, "the target is neither a path nor an address");
    target.remove_prefix(scheme + 3);
    const size_t path = std::min(target.find_first_of("/?"), target.size());
    Require(path > 0 && IsAuthority(target.substr(0, path)), Refusal::BadRequest, "the target's host is broken");
    return path == target.size() ? "/" : target.substr(path);
}

using Message = http::request<http::string_body>;

bool HasBody(const Message& message) {
    const std::string_view length = View(message[http::field::content_length]);
    return message.count(http::field::transfer_encoding) > 0 || !(length.empty() || length == "0");
}

/// The request without its body; throws a `Refusal` for what no route takes.
Request Translate(const Message& message) {
    const std::string_view method = View(message.method_string());
    const std::string_view type = View(message[http::field::content_type]);
    Require(method == "GET" || method == "PUT" || method == "POST", Refusal::MethodNotAllowed,
            "only GET, PUT and POST are served");
    const size_t hosts = message.count(http::field::host);
    Require(hosts == 1 || (hosts == 0 && message.version() < 11), Refusal::BadRequest, "name the host once");
    Require(IsAuthority(View(message[http::field::host])), Refusal::BadRequest, "the host is broken");
    const std::string_view target = PathOf(View(message.target()));
    Require(IsMadeOf(target, "-._~%!$&'()*+,;=:@/?"), Refusal::BadRequest,
            "the target holds a letter that an address can't");
    const size_t mark = target.find('?');
    Require(target.substr(0, mark).size() <= LongestPath, Refusal::PathTooLong, "the path is too long");
    Require(!type.starts_with("multipart/") && message.count(http::field::content_encoding) == 0,
            Refusal::UnsupportedMediaType, "send the body as it is");
    Require(method != "GET" || !HasBody(message), Refusal::BadRequest, "a GET has no body");

    // Each step is decoded on its own, so that a proxy in front and the routes here see the same steps.
    Request request{std::string(method)};
    for (const std::string& step : Split(target.substr(0, mark), '/')) {
        if (step.empty()) continue;
        std::string decoded = Decoded(step, false);
        Require(std::ranges::none_of(decoded, [](char letter) { return letter <= ' ' || letter > '~'; }),
                Refusal::BadRequest, "the path is not plain text");
        Require(decoded.find('/') == std::string::npos, Refusal::BadRequest, "a step of the path holds a slash");
        Require(decoded != "." && decoded != "..", Refusal::BadRequest, "a step of the path is . or ..");
        request.path.push_back(std::move(decoded));
    }
    if (mark != std::string_view::npos) {
        for (const std::string& pair : Split(target.substr(mark + 1), '&')) {
            const size_t equals = pair.find('=');
            request.query.emplace(Decoded(std::string_view(pair).substr(0, equals), true),
                                  equals == std::string::npos ? "" : Decoded(pair.substr(equals + 1), true));
        }
    }
    constexpr std::string_view Scheme = "Bearer ";
    const std::string_view authorization = View(message[http::field::authorization]);
    if (authorization.starts_with(Scheme)) request.token = authorization.substr(Scheme.size());
    return request;
}

/// What a read straight off a socket gave: how many bytes (none once the client has closed, and below none for a
/// failure, as when nothing waits), and when they reached this machine. The kernel stamps each segment, and gives the
/// stamp of the last that the read took; for the first bytes of a request, which mostly come in one, that is when its
/// first byte came, and otherwise no later than the read.
struct Received {
    ssize_t count = -1;
    std::optional<Clock::time_point> arrival;
};

/// Reads what waits on the socket into `into`, without waiting, with the arrival that the kernel stamped it with. That
/// stamp is on the system's clock, so only its age is taken over to the steady clock. A negative age, or one beyond
/// `OldestStamp`, comes of that clock being set meanwhile (or of the whole process stopped that long) and gives no
/// arrival, as when the kernel gave no stamp.
Received ReceiveStamped(tcp::socket& socket, asio::mutable_buffer into, int flags = 0) {
    iovec part{into.data(), into.size()};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(timespec))> control{};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    Received received{recvmsg(socket.native_handle(), &message, flags | MSG_DONTWAIT)};
    const cmsghdr* stamp = received.count > 0 ? CMSG_FIRSTHDR(&message) : nullptr;
    if (!stamp || stamp->cmsg_level != SOL_SOCKET || stamp->cmsg_type != SCM_TIMESTAMPNS) return received;
    const Clock::time_point now = Clock::now();
    timespec arrival{};
    std::memcpy(&arrival, CMSG_DATA(stamp), sizeof arrival);
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    const Clock::duration age =
        std::chrono::seconds(wall.tv_sec - arrival.tv_sec) + std::chrono::nanoseconds(wall.tv_nsec - arrival.tv_nsec);
    if (age >= 0s && age <= OldestStamp) received.arrival = now - age;
    return received;
}

/// One client's connection, plain or under TLS, from its first request to its close.
template <class Stream>
class Conversation {
public:
    Conversation(Stream stream, const Listener::Answer& answer, WaitingList& waitingList,
                 const std::atomic<bool>& isStopping)
        : stream(std::move(stream)), answer(answer), waitingList(waitingList), isStopping(isStopping) {
        waiting.tcp = &Tcp();
    }

    asio::awaitable<void> Hold() {
        if constexpr (IsTls) {
            Tcp().expires_after(HeadTime);
            const auto [error] = co_await stream.async_handshake(asio::ssl::stream_base::server, Await);
            if (error) co_return;
        }
        for (size_t left = MostRequests; left > 0 && co_await Exchange(left == MostRequests, left == 1);) --left;
        co_await Close();
    }

private:
    static constexpr bool IsTls = !std::is_same_v<Stream, beast::tcp_stream>;

    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(stream); }

    std::string_view Unread() const {
        const auto bytes = buffer.data();
        return {static_cast<const char*>(bytes.data()), bytes.size()};
    }

    asio::awaitable<bool> ReadSome() {
        const auto [error, count] = co_await stream.async_read_some(buffer.prepare(ReadSize), Await);
        buffer.commit(count);
        co_return !error;
    }

    /// Reads the first bytes of a request, waiting for them until `end`, and gives when they reached this machine, so
    /// that the time that they waited for a loop busy elsewhere counts as the request's. Nothing when none came by
    /// then, the client went or the connection was asked to go. Under TLS, whose layer may hold bytes that it has
    /// read, the read itself waits, and only bytes that are there before it give their time.
    asio::awaitable<std::optional<Clock::time_point>> ReadFirst(Clock::time_point end) {
        if constexpr (IsTls) {
            char first = 0;
            const Received peeked = ReceiveStamped(Tcp().socket(), asio::buffer(&first, 1), MSG_PEEK);
            if (!co_await ReadSome()) co_return std::nullopt;
            co_return peeked.arrival.value_or(Clock::now());
        } else {
            // Read here rather than by the stream, which would leave no stamp.
            while (co_await AwaitBytes(end)) {
                const Received received = ReceiveStamped(Tcp().socket(), buffer.prepare(ReadSize));
                if (received.count > 0) {
                    buffer.commit(size_t(received.count));
                    co_return received.arrival.value_or(Clock::now());
                }
                if (received.count == 0 || errno != EAGAIN) break;
            }
            co_return std::nullopt;
        }
    }

    /// Until the socket has bytes to read, or the client has gone. False when none came by `end` or the connection was
    /// asked to go.
    asio::awaitable<bool> AwaitBytes(Clock::time_point end) {
        tcp::socket& socket = Tcp().socket();
        const auto late = std::make_shared<asio::cancellation_signal>();
        asio::steady_timer timer(socket.get_executor(), end);
        timer.async_wait([late](boost::system::error_code error) {
            if (!error) late->emit(asio::cancellation_type::terminal);
        });
        const auto [error] =
            co_await socket.async_wait(tcp::socket::wait_read, asio::bind_cancellation_slot(late->slot(), Await));
        // Once it is over, a signal that the timer had already sent on its way reaches nothing.
        late->slot().clear();
        // Like the stream's own time limits, one that ran out closes the connection at once.
        if (error && Clock::now() >= end) Tcp().close();
        co_return !error;
    }

    /// Answers one request, and tells whether the connection goes on.
    asio::awaitable<bool> Exchange(bool isFirst, bool isLast) {
        // Once the server stops, a connection waits for no other request than one that has come. Those that waited
        // already were asked to go.
        if (beast::error_code error; isStopping && buffer.size() == 0 && Tcp().socket().available(error) == 0) {
            co_return false;
        }
        // A connection that waits holds no more than the next read needs.
        if (buffer.size() == 0 && buffer.capacity() > ReadSize) buffer.shrink_to_fit();
        const Clock::time_point waitEnd = Clock::now() + (isFirst ? HeadTime : IdleTime);
        Tcp().expires_at(waitEnd);
        std::optional<Clock::time_point> start;
        if (buffer.size() == 0) {
            waiting.isAskedToGo = false;
            waitingList.push_back(waiting);
            start = co_await ReadFirst(waitEnd);
            if (waiting.hook.is_linked()) waiting.hook.unlink();
            // Nothing is left unread that closing at once could lose, and the room is needed now.
            if (!start && waiting.isAskedToGo) Tcp().close();
            if (!start) co_return false;
        } else {
            start = Clock::now();  // for a request whose bytes came with the last one's, as it has no stamp of its own
        }
        if (!isFirst) Tcp().expires_at(*start + HeadTime);

        // A client that is slow to send its head only holds its own connection, and not for long.
        size_t headSize = 0;
        for (size_t searched = 0; headSize == 0;) {
            const size_t end = Unread().find("\r\n\r\n", searched);
            const std::string_view head = Unread().substr(0, end == std::string_view::npos ? end : end + 4);
            if (const std::optional<Refusal> fault = SizeFault(head)) {
                co_return co_await Refuse(fault->status, fault->what());
            } else if (end != std::string_view::npos) {
                headSize = head.size();
            } else {
                searched = std::max<size_t>(buffer.size(), 3) - 3;
                if (!co_await ReadSome()) co_return false;
            }
        }
        const std::string_view head = Unread().substr(0, headSize);
        if (const char* fault = FramingFault(head)) co_return co_await Refuse(Refusal::BadRequest, fault);
        http::request_parser<http::string_body> parser;
        parser.header_limit(LargestHead);
        parser.body_limit(LargestBody);
        parser.eager(true);
        beast::error_code error;
        parser.put(asio::buffer(head), error);
        buffer.consume(headSize);
        if (error == http::error::body_limit) co_return co_await Refuse(Refusal::TooLarge, "the body is too large");
        if (error || !parser.is_header_done()) co_return co_await Refuse(Refusal::BadRequest, "the head is broken");
        Tcp().expires_at(*start + RequestTime);

        Reply reply;
        int refused = 0;
        try {
            Request request = Translate(parser.get());
            if (!parser.is_done()) co_await ReadBody(parser, headSize);
            if (!isOpen) co_return false;
            request.body = std::move(parser.get().body());
            reply = co_await AnswerBy(request, *start + AnswerTime - SendingTime);
        } catch (const Refusal& refusal) {
            reply = {fmt::format("{}\n", refusal.what()), "text/plain"};
            refused = refusal.status;
        } catch (const std::exception& failure) {
            fmt::print(stderr, "A request failed: {}\n", OneLine(failure.what()));
            reply = {"the server failed\n", "text/plain"};
            refused = Refusal::Unavailable;
        }
        const bool goesOn = refused == 0 && !isLast && !isStopping && parser.get().keep_alive();
        co_return co_await Send(refused == 0 ? 200 : refused, reply, goesOn) && goesOn;
    }

    /// The answer, which is cancelled when it isn't there by the deadline: what it awaits then ends at once, and it
    /// throws.
    asio::awaitable<Reply> AnswerBy(const Request& request, Clock::time_point deadline) {
        const asio::any_io_executor loop = co_await asio::this_coro::executor;
        const auto late = std::make_shared<asio::cancellation_signal>();
        asio::steady_timer timer(loop, deadline);
        timer.async_wait([late](boost::system::error_code error) {
            if (!error) late->emit(asio::cancellation_type::terminal);
        });
        // Once it is over, a signal that the timer had already sent on its way reaches nothing.
        try {
            Reply reply = co_await asio::co_spawn(loop, answer(request),
                                                  asio::bind_cancellation_slot(late->slot(), asio::use_awaitable));
            late->slot().clear();
            co_return reply;
        } catch (...) {
            late->slot().clear();
            throw;
        }
    }

    /// Throws a `Refusal` when the body is too large or broken. When the client goes, the connection is no longer
    /// open and nothing is answered.
    asio::awaitable<void> ReadBody(http::request_parser<http::string_body>& parser, size_t used) {
        if (IsEqual(View(parser.get()[http::field::expect]), "100-continue") && buffer.size() == 0) {
            constexpr std::string_view Continue = "HTTP/1.1 100 Continue\r\n\r\n";
            const auto [error, count] = co_await asio::async_write(stream, asio::buffer(Continue), Await);
            isOpen = !error;
        }
        while (isOpen && !parser.is_done()) {
            beast::error_code error;
            const size_t count = buffer.size() == 0 ? 0 : parser.put(buffer.data(), error);
            buffer.consume(count);
            used += count;
            Require(error != http::error::body_limit && used + buffer.size() <= LargestRequest &&
                        buffer.size() <= LargestHead,
                    Refusal::TooLarge, "the body is too large");
            Require(!error || error == http::error::need_more, Refusal::BadRequest, "the body is broken");
            if (!parser.is_done() && (count == 0 || buffer.size() == 0)) isOpen = co_await ReadSome();
        }
    }

    asio::awaitable<bool> Refuse(Refusal::Status status, std::string_view reason) {
        co_await Send(status, {fmt::format("{}\n", reason), "text/plain"}, false);
        co_return false;
    }

    asio::awaitable<bool> Send(int status, const Reply& reply, bool goesOn) {
        const std::string head = fmt::format(
            "HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}\r\n", status,
            View(http::obsolete_reason(http::int_to_status(unsigned(status)))), reply.contentType, reply.body.size(),
            goesOn ? fmt::format("Keep-Alive: timeout={}\r\n", IdleTime.count()) : "Connection: close\r\n");
        const std::array parts{asio::buffer(head), asio::buffer(reply.body)};
        const auto [error, count] = co_await asio::async_write(stream, parts, Await);
        co_return !error;
    }

    /// Closing with bytes unread would reset the connection, and the client might never see its answer.
    asio::awaitable<void> Close() {
        Tcp().expires_after(LingerTime);
        if constexpr (IsTls) co_await stream.async_shutdown(Await);
        beast::error_code ignored;
        Tcp().socket().shutdown(tcp::socket::shutdown_send, ignored);
        for (std::array<char, ReadSize> scrap{};;) {
            const auto [error, count] = co_await Tcp().async_read_some(asio::buffer(scrap), Await);
            if (error) break;
        }
    }

    Stream stream;
    const Listener::Answer& answer;
    WaitingList& waitingList;
    const std::atomic<bool>& isStopping;
    Waiting waiting;
    beast::flat_buffer buffer{LargestHead + ReadSize};
    bool isOpen = true;
};

asio::awaitable<void> Converse(tcp::socket socket, asio::ssl::context* tls, const Listener::Answer& answer,
                               WaitingList& waiting, const std::atomic<bool>& isStopping) {
    if (tls) {
        co_await Conversation<beast::ssl_stream<beast::tcp_stream>>({std::move(socket), *tls}, answer, waiting,
                                                                    isStopping)
            .Hold();
    } else {
        co_await Conversation<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), answer, waiting, isStopping)
            .Hold();
    }
}

/// Slow clients take files rather than threads, so the server may open as many as it is allowed to.
void AllowAllFiles() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace

struct Listener::Threads {
    Answer answer;
    std::optional<asio::ssl::context> tls;
    std::deque<WaitingList> waiting;  // for each of the contexts
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::optional<tcp::acceptor> acceptor;
    std::optional<asio::steady_timer> room;      // waited on by the acceptor while the connections are at their most
    std::optional<asio::steady_timer> lastCall;  // for the requests in flight once the server stops
    std::optional<asio::steady_timer> givingUp;  // on what they wait for
    std::function<void()> giveUp;
    std::atomic<bool> isStopping = false;
    std::atomic<size_t> open = 0;
    size_t mostOpen = 0;  // since the last look for memory to give back
    std::atomic<size_t> next = 0;

    asio::awaitable<void> Accept() {
        while (!isStopping) {
            if (open >= MostConnections) {
                // Once another connection waits to be let in, idle ones make room, if there are any.
                const auto [error] = co_await acceptor->async_wait(tcp::acceptor::wait_read, Await);
                if (error == asio::error::operation_aborted) co_return;
                if (open < MostConnections) continue;
                const size_t each = std::max<size_t>(1, MostClosedForRoom / contexts.size());
                for (size_t i = 0; i < contexts.size(); ++i) {
                    asio::post(*contexts[i], [this, i, each] { AskLongestWaitingToGo(waiting[i], each); });
                }
                room->expires_at(asio::steady_timer::time_point::max());
                co_await room->async_wait(Await);
                continue;
            }
            const size_t loop = next++ % contexts.size();
            asio::io_context& context = *contexts[loop];
            auto [error, socket] = co_await acceptor->async_accept(context, Await);
            if (error == asio::error::operation_aborted || isStopping) co_return;
            if (error) {
                asio::steady_timer pause(acceptor->get_executor(), AcceptPause);
                co_await pause.async_wait(Await);
                continue;
            }
            socket.set_option(tcp::no_delay(true), error);
            mostOpen = std::max(mostOpen, ++open);
            asio::co_spawn(context,
                           Converse(std::move(socket), tls ? &*tls : nullptr, answer, waiting[loop], isStopping),
                           [this](const std::exception_ptr&) {
                               const size_t left = --open;
                               if (left + 1 == MostConnections) asio::post(*contexts[0], [this] { room->cancel(); });
                               if (left == 0 && isStopping) Halt();
                           });
        }
    }

    /// Takes no more connections, asks those that wait for a request to go, and lets the others finish the request
    /// that they have begun, for as long as a request may take. Runs on the first loop.
    void StopAccepting() {
        beast::error_code ignored;
        acceptor->close(ignored);
        room->cancel();
        for (size_t i = 0; i < contexts.size(); ++i) {
            asio::post(*contexts[i], [this, i] { AskLongestWaitingToGo(waiting[i], SIZE_MAX); });
        }
        lastCall->expires_after(StopTime);
        lastCall->async_wait([this](boost::system::error_code error) {
            if (!error) Halt();
        });
        givingUp->expires_after(GiveUpTime);
        givingUp->async_wait([this](boost::system::error_code error) {
            if (!error && giveUp) giveUp();
        });
        // Whichever conversation ends last stops the loops, unless none was left by now.
        if (open == 0) Halt();
    }

    /// What is still waiting on the loops, such as a connection to the database being made again, is dropped.
    void Halt() {
        for (const auto& context : contexts) context->stop();
    }

    /// The allocator keeps what a burst of connections freed, so that is given back once many of them have gone.
    asio::awaitable<void> GiveBackMemory() {
        for (asio::steady_timer pause(*contexts[0]);;) {
            pause.expires_after(TrimPause);
            if (const auto [error] = co_await pause.async_wait(Await); error) co_return;
            if (mostOpen >= open + TrimAfter) malloc_trim(0);
            mostOpen = open;
        }
    }
};

Listener::Listener(const Config& config, Answer answer) : threads(std::make_unique<Threads>()) {
    threads->answer = std::move(answer);
    for (size_t i = ThreadCount(); i > 0; --i) {
        threads->contexts.push_back(std::make_unique<asio::io_context>(1));
        threads->waiting.emplace_back();
        threads->work.push_back(asio::make_work_guard(*threads->contexts.back()));
    }
    threads->acceptor.emplace(*threads->contexts[0]);
    threads->room.emplace(*threads->contexts[0]);
    threads->lastCall.emplace(*threads->contexts[0]);
    threads->givingUp.emplace(*threads->contexts[0]);
    AllowAllFiles();
    if (config.certificate.empty()) return;
    try {
        threads->tls.emplace(asio::ssl::context::tls_server);
        threads->tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                                  asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                                  asio::ssl::context::no_tlsv1_1);
        threads->tls->use_certificate_chain_file(config.certificate);
        threads->tls->use_private_key_file(config.privateKey, asio::ssl::context::pem);
    } catch (const boost::system::system_error&) {
        throw std::runtime_error("The certificate or its private key can't be used.");
    }
}

Listener::~Listener() = default;

int Listener::Bind(const std::string& host, int port) {
    tcp::acceptor& acceptor = *threads->acceptor;
    try {
        const tcp::endpoint endpoint = tcp::resolver(*threads->contexts[0])
                                           .resolve(host, std::to_string(port), tcp::resolver::passive)
                                           ->endpoint();
        acceptor.open(endpoint.protocol());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(endpoint);
        // The connections that it takes stamp what they receive with the time of its arrival, from their first byte.
        // Without the stamps, as on a kernel that has none, requests are timed from when they are read.
        constexpr int On = 1;
        setsockopt(acceptor.native_handle(), SOL_SOCKET, SO_TIMESTAMPNS, &On, sizeof On);
        acceptor.listen(SOMAXCONN);
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(fmt::format("Can't listen on {}:{}: {}.", host, port, error.code().message()));
    }
    asio::co_spawn(*threads->contexts[0], threads->Accept(), asio::detached);
    asio::co_spawn(*threads->contexts[0], threads->GiveBackMemory(), asio::detached);
    return acceptor.local_endpoint().port();
}

void Listener::Serve() {
    std::vector<std::jthread> others;
    for (size_t i = 1; i < threads->contexts.size(); ++i) {
        others.emplace_back([context = threads->contexts[i].get()] { context->run(); });
    }
    threads->contexts[0]->run();
}

void Listener::Stop(std::function<void()> giveUp) {
    if (threads->isStopping.exchange(true)) return;
    asio::post(*threads->contexts[0], [this, giveUp = std::move(giveUp)]() mutable {
        threads->giveUp = std::move(giveUp);
        threads->StopAccepting();
    });
}

}  // namespace Brennik::Server
