/*
 * Most of these tests start a server process, speak raw HTTP to it over plain sockets, and judge
 * it by the status it answers, by when it hangs up, or by the memory it holds. They send heads and
 * bodies whole, in pieces or left unfinished, as the moment at which the server stops waiting is
 * often what is tested. The small helpers look at a socket without consuming from it, so one
 * connection can be checked many times and still be read afterwards. One test needs no server
 * process: it builds a list of waiting connections on loopback sockets and calls the choice of
 * which to drop directly.
 */
#include <arpa/inet.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <ranges>
#include <thread>

#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include "engine/core/strings.h"
#include "server/waiting_list.h"
#include "support/postgres_process.h"
#include "support/programs.h"
#include "support/server_process.h"

namespace Brennik {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Whether the server has hung up, without waiting.
bool IsClosed(int client) {
    // A readable socket whose peek gives 0 has reached its end, and one that gives -1 has failed,
    // as after a reset. Bytes still unread make the peek positive, so a connection with an answer
    // left in it counts as open. The peek leaves those bytes for a later read.
    pollfd watched{client, POLLIN, 0};
    char letter = 0;
    return poll(&watched, 1, 0) > 0 && recv(client, &letter, 1, MSG_DONTWAIT | MSG_PEEK) <= 0;
}

/// The status of an answer, or 0 for none.
int StatusOf(std::string_view answer) {
    // Stays 0 when the prefix is missing or no digits follow it. The 9 skips "HTTP/1.1 ", and the
    // parse stops at the first character that is no digit, so "HTTP/1.1 431 ..." gives 431.
    int status = 0;
    if (answer.starts_with("HTTP/1.1 ")) std::from_chars(answer.data() + 9, answer.data() + answer.size(), status);
    return status;
}

/// What comes until the end of a page that the server sends, on a connection that it keeps.
std::string ReadPage(int client) {
    std::string answer;
    std::array<char, 4096> part{};
    // The whole answer is searched after each read, as the closing tag may be split between two of
    // them. If the connection ends first, what came so far is returned, so callers check for the
    // tag themselves.
    while (answer.find("</html>") == std::string::npos) {
        const ssize_t count = recv(client, part.data(), part.size(), 0);
        if (count <= 0) break;
        answer.append(part.data(), count);
    }
    return answer;
}

/// Lets this process open that many more files, or tells that it may not.
bool AllowFiles(rlim_t count) {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // The soft limit is only ever raised, and no further than the hard one. The 100 on top leaves
    // room for files other than the connections. Child processes inherit the limit, so tests call
    // this before they start the server.
    files.rlim_cur = std::max(files.rlim_cur, std::min(files.rlim_max, count + 100));
    return setrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur >= count + 100;
}

TEST(ServerListener, AHeadIsRefusedOnceItOrALineOfItIsLargerThanProxiesPassOn) {
    const ServerProcess server;
    // Each line is exactly `size` bytes: 8 for "X-0000: ", size - 10 for the value and 2 for the
    // line's end. So headers(31, 1000) adds 31,000 bytes to the head.
    const auto headers = [](int count, int size) {
        std::string lines;
        for (int i = 0; i < count; ++i) lines += fmt::format("X-{:04}: {}\r\n", i, std::string(size - 10, 'a'));
        return lines;
    };
    // The cases close in on two separate limits: a whole head passes with 31,000 bytes of these
    // lines and fails with 33,000, and a single line passes at 8,000 and fails at 9,000, though
    // that head is far below the limit for the whole.
    const struct {
        std::string headers;
        int status;
    } cases[] = {
        {headers(31, 1000), 200},
        {headers(1, 8000), 200},
        {headers(33, 1000), 431},
        {headers(1, 9000), 431},
        {"Cookie: " + std::string(9000, 'a'), 431},  // left unfinished, refused without waiting for the rest
    };
    for (const auto& [lines, status] : cases) {
        const bool isFinished = lines.ends_with("\r\n");
        const Clock::time_point start = Clock::now();
        const std::string answer = Exchange(server.Url(), "GET /policy HTTP/1.1\r\nHost: a\r\n" + lines +
                                                              (isFinished ? "Connection: close\r\n\r\n" : ""));
        EXPECT_EQ(StatusOf(answer), status) << lines.size() << answer.substr(0, 100);
        EXPECT_LT(Clock::now() - start, 2s) << lines.size();
    }
    // A request line that is too long has a status of its own, 414 and not 431. This head lacks
    // its blank line too, so the answer can't depend on the head's end.
    EXPECT_EQ(StatusOf(Exchange(server.Url(), "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: a\r\n")), 414);
}

TEST(ServerListener, ConnectionsBeyondTheMostWaitUntilOthersGo) {
    constexpr int Most = 4096;
    if (!AllowFiles(Most + 100)) GTEST_SKIP() << "this process may not open " << Most << " connections";
    const ServerProcess server;
    std::vector<int> held;
    // Each has begun a request and not finished it, so none is merely waiting for one. That keeps
    // them from being dropped to make room, unlike the silent connections of the next test.
    for (int i = 0; i < Most; ++i) {
        held.push_back(Connect(server.Url()));
        Send(held.back(), "GET /policy HTTP/1.1\r\nHost: a\r\n");
    }
    const int waiting = Connect(server.Url());
    Send(waiting, "GET /policy HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    pollfd answer{waiting, POLLIN, 0};
    // The system can complete a connection before the server accepts it, so connecting and sending
    // succeed here. Only the lack of an answer, or of a hang-up, within a second shows that it
    // waits.
    EXPECT_EQ(poll(&answer, 1, 1000), 0) << "answered beyond the most connections";

    for (int i = 0; i < 8; ++i) close(held[i]);
    // The poll also returns 1 if the server hangs up, so the status is what proves that the
    // request was served.
    EXPECT_EQ(poll(&answer, 1, 3000), 1);
    EXPECT_EQ(StatusOf(ReadToEnd(waiting)), 200);
    // The first eight are left out, as their descriptors are closed and the numbers may already
    // belong to something else.
    EXPECT_EQ(std::ranges::count_if(held | std::views::drop(8), IsClosed), 0) << "the first are held for their time";
    close(waiting);
    std::ranges::for_each(held | std::views::drop(8), close);
}

TEST(ServerListener, ANewConnectionTakesThePlaceOfOneOfTheLongestWaitingForARequest) {
    constexpr int Most = 4096;
    if (!AllowFiles(Most + 100)) GTEST_SKIP() << "this process may not open " << Most << " connections";
    const ServerProcess server;
    std::vector<int> silent;
    for (int i = 0; i < Most; ++i) silent.push_back(Connect(server.Url()));
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(StatusOf(Exchange(server.Url(), "GET /policy HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n")), 200);
    EXPECT_LT(Clock::now() - start, 2s) << "it waited for the silent ones to run out of time";
    const auto closed = std::ranges::count_if(silent, IsClosed);
    EXPECT_GE(closed, 1);
    EXPECT_LE(closed, 64) << "more were closed than made room";
    // The sockets are in the order in which they connected, so the later 2,048 are those that have
    // waited the least, and none of them may be gone.
    EXPECT_EQ(std::ranges::count_if(silent | std::views::drop(Most / 2), IsClosed), 0) << "not the longest waiting";
    std::ranges::for_each(silent, close);
}

TEST(ServerListener, AConnectionWhoseRequestHasComeIsNotAskedToGoForRoom) {
    namespace asio = boost::asio;
    // The loop is never run: connecting, accepting and writing all block here, so each step is
    // done before the next begins.
    asio::io_context loop;
    asio::ip::tcp::acceptor acceptor(loop, {asio::ip::address_v4::loopback(), 0});
    constexpr size_t Count = 5;
    std::vector<asio::ip::tcp::socket> clients;
    // A deque, as each entry of `waiting` keeps a pointer to its stream, and adding at the end of
    // a deque doesn't move the streams before it.
    std::deque<boost::beast::tcp_stream> served;
    std::array<Server::Waiting, Count> waiting;
    Server::WaitingList list;
    // Each client is accepted before the next connects, so clients[i] and served[i] are the two
    // ends of one connection, and the list runs from the longest waiting to the newest.
    for (size_t i = 0; i < Count; ++i) {
        clients.emplace_back(loop).connect(acceptor.local_endpoint());
        waiting[i].tcp = &served.emplace_back(acceptor.accept());
        list.push_back(waiting[i]);
    }
    // The two that have waited longest have sent their requests, which are yet to be read.
    for (const size_t sent : {0, 1}) asio::write(clients[sent], asio::buffer(std::string_view("GET / HTTP/1.1\r\n")));
    // Even on loopback, bytes may arrive a moment after the write returns. Until they can be read,
    // these two would look as silent as the others.
    for (const size_t sent : {0, 1}) {
        while (served[sent].socket().available() == 0) std::this_thread::sleep_for(1ms);
    }
    // Two are to go: 0 and 1 are passed over for their unread bytes, 2 and 3 are asked in their
    // place, and 4 is not reached.
    Server::AskLongestWaitingToGo(list, 2);
    const std::array<bool, Count> asked = {waiting[0].isAskedToGo, waiting[1].isAskedToGo, waiting[2].isAskedToGo,
                                           waiting[3].isAskedToGo, waiting[4].isAskedToGo};
    EXPECT_EQ(asked, (std::array{false, false, true, true, false}));
    // Comparing addresses works as the list links the entries themselves and holds no copies.
    // Those passed over and those asked are no longer ahead of 4.
    EXPECT_EQ(&list.front(), &waiting[4]);
}

/// The server's resident memory.
long MegabytesOf(pid_t process) {
    // The kernel gives the figure in kB after the 6 characters of "VmRSS:", so 51200 kB becomes
    // 50. The result is -1 if the file can't be read or has no such line.
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6)) / 1024;
    }
    return -1;
}

TEST(ServerListener, MemoryThatABurstOfConnectionsTookIsGivenBackWhenTheyGo) {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator keeps what is freed";
#endif
    constexpr int Count = 2000;
    if (!AllowFiles(Count)) GTEST_SKIP() << "this process may not open " << Count << " connections";
    const ServerProcess server;
    // One request is served before the measurement, so that what the server sets up for its first
    // answer counts as idle memory and not as the burst's.
    EXPECT_EQ(StatusOf(Exchange(server.Url(), "GET /policy HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n")), 200);
    const long idle = MegabytesOf(server.Process());

    // Each holds a head just under the largest that the server takes.
    std::string head = "GET /policy HTTP/1.1\r\nHost: a\r\n";
    while (head.size() < 31'000) head += fmt::format("X-{:04}: {}\r\n", head.size(), std::string(990, 'a'));
    // The head has 31 filler lines and 31,052 bytes in all, and no blank line at its end, so the
    // server has to keep what it has read while it waits for the rest.
    std::vector<int> held;
    for (int i = 0; i < Count; ++i) {
        held.push_back(Connect(server.Url()));
        Send(held.back(), head);
    }
    // Before the first of them runs out of time for its head.
    const long least = idle + Count * 30 / 1024 / 2;
    // At 30 KB a head, 2,000 heads come to 58 MB, and half of that, 29 MB above idle, is taken as
    // proof that the server has read them.
    long peak = 0;
    for (int i = 0; i < 30 && peak < least; ++i) {
        std::this_thread::sleep_for(100ms);
        peak = MegabytesOf(server.Process());
    }
    EXPECT_GE(peak, least) << "the heads were not read";
    std::ranges::for_each(held, close);

    long after = peak;
    // Memory may be returned some time after the connections close, so it is given up to 5 s. The
    // 16 MB allowed above idle is less than the 29 MB that the burst must have added, so a server
    // that kept it all would fail.
    for (int i = 0; i < 50 && after > idle + 16; ++i) {
        std::this_thread::sleep_for(100ms);
        after = MegabytesOf(server.Process());
    }
    EXPECT_LE(after, idle + 16) << "idle " << idle << " MB, at the peak " << peak << " MB";
}

/// Each case is sent with `Connection: close`.
TEST(ServerListener, ARequestNamesItsHostOnceAndItsPathIsDecodedStepByStep) {
    const ServerProcess server;
    const struct {
        std::string request;
        int status;
    } cases[] = {
        {"GET /v1/data/environment HTTP/1.1\r\nHost: a\r\n", 200},
        {"GET /v1/data/environment HTTP/1.1\r\n", 400},
        {"GET /v1/data/environment HTTP/1.1\r\nHost: a\r\nHost: a\r\n", 400},
        {"GET /v1/data/environment HTTP/1.1\r\nHost: a/b\r\n", 400},
        {"GET /v1/data/environment HTTP/1.0\r\n", 200},
        {"GET /v1/data/environment HTTP/1.0\r\nHost: a\r\nHost: b\r\n", 400},
        // The target may be a whole address, and the host of its own is not checked against the header's.
        {"GET http://a/v1/data/environment HTTP/1.1\r\nHost: a\r\n", 200},
        {"GET HTTPS://[::1]:8650/v1/data/environment?a=b HTTP/1.1\r\nHost: b\r\n", 200},
        {"GET http://a HTTP/1.1\r\nHost: a\r\n", 404},
        {"GET http:///v1/data/environment HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET http://a@b/v1/data/environment HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET ftp://a/v1/data/environment HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET v1/data/environment HTTP/1.1\r\nHost: a\r\n", 400},
        // Each step is decoded after the path is split, and none may hold a slash or stand for a folder.
        {"GET /v1/%64ata/environment HTTP/1.1\r\nHost: a\r\n", 200},
        {"GET /v1%2Fdata%2Fenvironment HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data%2fenvironment HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data/players/../environment HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data/%2E/environment HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data/environment% HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data/environment%4 HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data/environment%zz HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data/players?min=%4 HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data/environment#a HTTP/1.1\r\nHost: a\r\n", 400},
        {"GET /v1/data/players?min={1} HTTP/1.1\r\nHost: a\r\n", 400},
    };
    for (const auto& [request, status] : cases) {
        const std::string answer = Exchange(server.Url(), request + "Connection: close\r\n\r\n");
        EXPECT_EQ(StatusOf(answer), status) << request << answer;
        // The body is compared as well, to show that a whole address or an escaped step such as
        // "%64ata" leads to the same value as the plain path.
        if (status == 200) EXPECT_TRUE(answer.ends_with("\r\n\r\n\"release\"")) << request << answer;
    }
}

// Each client sends its head over 4 s and then a byte of its body every quarter of a second. The clock runs from the
// first byte, and starts again neither when the head is whole nor at any read.
TEST(ServerListener, ARequestIsGivenTenSecondsFromItsFirstByteHoweverSlowlyItComes) {
    constexpr size_t HeadSteps = 16;
    // Both the limit of the test and the mark of a client not yet hung up on. A client still open
    // at the end keeps 15 s and so fails the upper bound of 12 s.
    constexpr auto Never = 15s;
    const ServerProcess server;
    const std::string head = "POST /v1/events HTTP/1.1\r\nHost: a\r\n";
    // The body's length is told in both ways that HTTP/1.1 has. At four bytes a second neither
    // body ends within the test: 1,000 bytes would take 250 s, and the last chunk is never sent.
    const struct {
        std::string head, bodyStep;
    } requests[] = {
        {head + "Content-Length: 1000\r\n\r\n", "{"},
        {head + "Transfer-Encoding: chunked\r\n\r\n", "1\r\n{\r\n"},
    };
    std::vector<int> clients;
    for (size_t i = 0; i < std::size(requests); ++i) clients.push_back(Connect(server.Url()));
    std::vector<Clock::duration> held(clients.size(), Never);
    const Clock::time_point start = Clock::now();
    for (size_t step = 0; Clock::now() - start < Never; ++step) {
        for (size_t i = 0; i < clients.size(); ++i) {
            if (held[i] < Never) continue;
            // Checked before sending, so that nothing more is written to a connection already seen
            // to be closed.
            if (IsClosed(clients[i])) {
                held[i] = Clock::now() - start;
                continue;
            }
            const std::string_view whole = requests[i].head;
            // Each piece is cut at a multiple counted from the start, so rounding loses nothing: a
            // head of 59 bytes is cut at 3, 7, 11 and so on, and the 16th cut falls at 59.
            const auto part = [&](size_t end) { return end * whole.size() / HeadSteps; };
            Send(clients[i], step < HeadSteps ? whole.substr(part(step), part(step + 1) - part(step))
                                              : std::string_view(requests[i].bodyStep));
        }
        if (std::ranges::none_of(held, [&](auto time) { return time == Never; })) break;
        std::this_thread::sleep_for(250ms);
    }
    for (size_t i = 0; i < clients.size(); ++i) {
        // The bounds tell the clocks apart: one that started again when the head was whole, at
        // about 4 s, would end at about 14 s, and one that started again at each read would not
        // end at all.
        EXPECT_GT(held[i], 8s) << i;
        EXPECT_LT(held[i], 12s) << i;
        EXPECT_EQ(ReadToEnd(clients[i]), "") << "a request cut short is not answered";
        close(clients[i]);
    }
}

// While the server is stopped, as a loop that is busy elsewhere would leave them, two requests come whose heads are
// whole and whose bodies never are: one on a connection that it has yet to take, and one on a connection that waits
// for its next request. Each is still given its ten seconds from the moment that its first byte reached the machine,
// not from the moment that the server read it.
TEST(ServerListener, ARequestsTimeRunsFromItsArrivalHoweverLateItIsRead) {
    constexpr auto Held = 1500ms;  // less than a kept connection waits for its next request
    const ServerProcess server;
    // A first request is answered in full without `Connection: close`, which leaves this
    // connection waiting for its next one.
    const int kept = Connect(server.Url());
    Send(kept, "GET /policy HTTP/1.1\r\nHost: a\r\n\r\n");
    ASSERT_NE(ReadPage(kept).find("</html>"), std::string::npos);
    std::array<int, 2> clients{};
    Clock::time_point sent;
    {
        const Stopped stopped(server.Process());
        // The system completes the connection although the server is stopped, and keeps the bytes
        // sent on both until the server runs again.
        clients = {Connect(server.Url()), kept};
        sent = Clock::now();
        for (const int client : clients)
            Send(client, "POST /v1/events HTTP/1.1\r\nHost: a\r\nContent-Length: 9\r\n\r\n{");
        std::this_thread::sleep_for(Held);
    }
    // Zero marks a connection that is still open. One that is never closed stays at zero when the
    // 20 s are over, and so fails the lower bound.
    std::array<Clock::duration, 2> held{};
    while (std::ranges::count(held, Clock::duration()) > 0 && Clock::now() - sent < 20s) {
        for (size_t i = 0; i < clients.size(); ++i) {
            if (held[i] == Clock::duration() && IsClosed(clients[i])) held[i] = Clock::now() - sent;
        }
        std::this_thread::sleep_for(10ms);
    }
    for (size_t i = 0; i < clients.size(); ++i) {
        EXPECT_GT(held[i], 9s) << i;
        // The bound is 10.75 s. Time counted from the read would end at about 11.5 s, as the
        // server was stopped for the first 1.5 s.
        EXPECT_LT(held[i], 10s + Held / 2) << i << ": its time ran from when the server read it";
        close(clients[i]);
    }
}

TEST(ServerListener, AnIdleConnectionIsClosedWhenItsKeepAliveSaysSo) {
    const ServerProcess server;
    const int client = Connect(server.Url());
    Send(client, "GET /policy HTTP/1.1\r\nHost: a\r\n\r\n");
    const std::string answer = ReadPage(client);
    ASSERT_NE(answer.find("</html>"), std::string::npos) << answer;
    const Clock::time_point answered = Clock::now();
    const size_t timeout = answer.find("\r\nKeep-Alive: timeout=");
    ASSERT_NE(timeout, std::string::npos) << answer;
    // The 22 skips the line break and "Keep-Alive: timeout=", and the number ends at the first
    // character that is no digit.
    const auto promised = std::chrono::seconds(std::stoi(answer.substr(timeout + 22)));

    while (!IsClosed(client) && Clock::now() - answered < promised + 5s) std::this_thread::sleep_for(50ms);
    // The wait above gives up 5 s after the promised time, so a server that never hangs up fails
    // the upper bound and doesn't hang the test.
    const Clock::duration idle = Clock::now() - answered;
    EXPECT_GT(idle, promised / 2) << "closed long before the time promised";
    EXPECT_LT(idle, promised + 1s) << "held longer than promised";
    close(client);
}

TEST(ServerListener, APortThatIsTakenIsRefusedWithTheReason) {
    const ServerProcess server;
    // What follows the scheme is the address that the running server holds, and the second server
    // is told to listen on the same one.
    const std::string taken = server.Url().substr(server.Url().find("://") + 3);
    const TemporaryFolder folder;
    // The second server gets a database of its own in a temporary folder, so that the address is
    // all that the two contend for.
    const ProgramRun run = RunProgram(
        "sponkler-server", {"--listen", taken, "--database", "sqlite:" + (folder.GetPath() / "refused.db").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, fmt::format("Can't listen on {}: Address already in use.\n", taken));
}

}  // namespace
}  // namespace Brennik
