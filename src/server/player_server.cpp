#include "server/player_server.h"

#include "engine/core/strings.h"
#include "server/data_routes.h"
#include "server/listener.h"
#include "server/telemetry_routes.h"

namespace Brennik::Server {
namespace {

constexpr size_t LargestBody = 16 << 10;
constexpr size_t LongestPath = 256;
constexpr size_t ThreadCount = 64;  // an open connection holds one
constexpr int Unavailable = 503;

using Handled = httplib::Server::HandlerResponse;

void Refuse(httplib::Response& response, int status, std::string_view reason) {
    response.status = status;
    response.set_header("Connection", "close");  // the rest of its body may be unread
    response.set_content(fmt::format("{}\n", reason), "text/plain");
}

bool HasBody(const httplib::Request& request) {
    const std::string length = request.get_header_value("Content-Length");
    return request.has_header("Transfer-Encoding") || !(length.empty() || length == "0");
}

/// Turns down what the library would otherwise read without a limit, or match by recursion.
Handled Screen(const httplib::Request& request, httplib::Response& response) {
    if (request.method != "GET" && request.method != "PUT" && request.method != "POST") {
        Refuse(response, 405, "only GET, PUT and POST are served");
    } else if (request.path.size() > LongestPath) {
        Refuse(response, 414, "the path is too long");
    } else if (request.is_multipart_form_data() || request.has_header("Content-Encoding")) {
        Refuse(response, 415, "send the body as it is");
    } else if (request.method == "GET" && HasBody(request)) {
        Refuse(response, Refusal::BadRequest, "a GET has no body");
    } else if (std::ranges::any_of(request.path, [](char letter) { return letter <= ' ' || letter > '~'; })) {
        Refuse(response, Refusal::BadRequest, "the path is not plain text");
    } else {
        return Handled::Unhandled;
    }
    return Handled::Handled;
}

/// The library's own limit doesn't hold for a body sent in chunks.
std::string ReadBody(const httplib::Request& request, const httplib::ContentReader& reader) {
    std::string body;
    if (!HasBody(request)) return body;
    const bool whole =
        reader([&](const char* bytes, size_t count) { return body.append(bytes, count).size() <= LargestBody; });
    Require(body.size() <= LargestBody, Refusal::TooLarge, "the body is too large");
    Require(whole, Refusal::BadRequest, "the body is broken");
    return body;
}

Request Translate(const httplib::Request& request, const httplib::ContentReader* reader) {
    constexpr std::string_view Scheme = "Bearer ";
    Request translated{request.method, Split(request.path, '/'), {request.params.begin(), request.params.end()}};
    std::erase(translated.path, "");
    const std::string authorization = request.get_header_value("Authorization");
    if (authorization.starts_with(Scheme)) translated.token = authorization.substr(Scheme.size());
    if (reader) translated.body = ReadBody(request, *reader);
    return translated;
}

/// What the library turns down by itself gets a reason too.
Handled Explain(const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return Handled::Unhandled;
    Refuse(response, response.status, "the request is broken or too large");
    return Handled::Handled;
}

}  // namespace

PlayerServer::PlayerServer(Store& store, Config config)
    : store(store), config(std::move(config)), http(std::make_unique<Listener>(this->config)) {
    const auto answer = [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader* reader) {
        try {
            const Reply reply = Route(Translate(request, reader));
            response.set_content(reply.body, reply.contentType);
        } catch (const Refusal& refusal) {
            Refuse(response, refusal.status, refusal.what());
        } catch (const std::exception& error) {
            fmt::print(stderr, "A request failed: {}\n", error.what());
            Refuse(response, Unavailable, "the database is not available");
        }
    };
    const httplib::Server::HandlerWithContentReader withBody = [answer](auto& request, auto& response, auto& reader) {
        answer(request, response, &reader);
    };
    http->Get(".*", [answer](auto& request, auto& response) { answer(request, response, nullptr); });
    http->Put(".*", withBody).Post(".*", withBody);
    http->set_pre_routing_handler(Screen).set_error_handler(httplib::Server::HandlerWithResponse(Explain));
    http->set_tcp_nodelay(true);
    http->new_task_queue = [] { return new httplib::ThreadPool(ThreadCount); };
    // The library's default lets a second server share the port.
    http->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
}

PlayerServer::~PlayerServer() = default;

std::string PlayerServer::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? http->bind_to_any_port(host) : http->bind_to_port(host, port) ? port : -1;
    if (bound < 0) throw std::runtime_error(fmt::format("Can't listen on {}:{}.", host, port));
    http->WidenQueue();
    return fmt::format("{}://{}:{}", config.certificate.empty() ? "http" : "https", host, bound);
}

void PlayerServer::Serve() { http->listen_after_bind(); }

void PlayerServer::Stop() { http->stop(); }

Reply PlayerServer::Route(const Request& request) {
    const std::vector<std::string>& steps = request.path;
    const std::string route = request.method + " /" + Join(steps, "/");
    if (route == "POST /v1/sign-in") return SignIn(store);
    if (route == "POST /v1/tuning") return GetTuning(request, store, config);
    if (route == "POST /v1/events") return RecordEvent(request, store);
    if (route == "POST /v1/privacy") return FindPrivacyPage(request);
    if (route == "GET /policy") return PolicyPage();
    if (route == "GET /rate") return RatePage();
    if (route.starts_with("POST /v1/forms/") && steps.size() == 3) return RecordForm(request, store);
    if (steps.size() == 2 && steps[0] == "privacy" && request.method != "PUT") return PrivacyPage(request, store);
    const bool isData = steps.size() >= 2 && steps[0] == "v1" && steps[1] == "data" && request.method != "POST";
    Require(isData, Refusal::NotFound, "no such route");
    return AccessData(request, store, config);
}

}  // namespace Brennik::Server
