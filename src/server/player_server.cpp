/*
 * Answers each HTTP request by choosing a route from its method and path and awaiting the function
 * that serves it. The listener calls the lambda made in the constructor, which hands the request
 * to Route and turns unexpected exceptions into refusals. Bind comes before Serve, which blocks
 * until the listener ends and then closes the store.
 */
#include "server/player_server.h"

#include "engine/core/strings.h"
#include "server/data_routes.h"
#include "server/failure.h"
#include "server/listener.h"
#include "server/telemetry_routes.h"

namespace Brennik::Server {

// The listener is given this->config, the member, since the parameter of the same name has been
// moved from by then.
PlayerServer::PlayerServer(Store& store, Config config)
    : store(store),
      config(std::move(config)),
      http(std::make_unique<Listener>(this->config, [this](const Request& request) -> boost::asio::awaitable<Reply> {
          try {
              co_return co_await Route(request);
          } catch (const Refusal&) {
              // Already an answer for the client, so it goes on unchanged and isn't logged here.
              throw;
          } catch (const std::exception&) {
              // In the same words in the log as in the answer, which leaves out what the database said.
              const Failure failure = Failure::Of(std::current_exception());
              failures.Report(failure.Logged());
              throw Refusal(Refusal::Unavailable, failure.reason);
          }
      })) {}

PlayerServer::~PlayerServer() = default;

std::string PlayerServer::Bind(const std::string& host, int port) {
    const int bound = http->Bind(host, port);
    return fmt::format("{}://{}:{}", config.certificate.empty() ? "http" : "https", host, bound);
}

void PlayerServer::Serve() {
    http->Serve();
    store.Close();
}

void PlayerServer::Stop() {
    http->Stop([this] { store.Stop(); });
}

boost::asio::awaitable<Reply> PlayerServer::Route(const Request& request) {
    const std::vector<std::string>& steps = request.path;
    // Steps v1 and sign-in with POST make "POST /v1/sign-in", so the routes compared with == match
    // the whole path.
    const std::string route = request.method + " /" + Join(steps, "/");
    if (route == "POST /v1/sign-in") co_return co_await SignIn(store);
    if (route == "POST /v1/tuning") co_return co_await GetTuning(request, store, config);
    if (route == "POST /v1/events") co_return co_await RecordEvent(request, store);
    if (route == "POST /v1/privacy") co_return FindPrivacyPage(request);
    if (route == "GET /policy") co_return PolicyPage();
    if (route == "GET /rate") co_return RatePage();
    if (route.starts_with("POST /v1/forms/") && steps.size() == 3) co_return co_await RecordForm(request, store);
    if (steps.size() == 2 && steps[0] == "privacy" && request.method != "PUT") {
        co_return co_await PrivacyPage(request, store);
    }
    // Two steps or more will do, so GET on v1, data, players passes, while a POST there ends as
    // not found.
    const bool isData = steps.size() >= 2 && steps[0] == "v1" && steps[1] == "data" && request.method != "POST";
    Require(isData, Refusal::NotFound, "no such route");
    co_return co_await AccessData(request, store, config);
}

}  // namespace Brennik::Server
