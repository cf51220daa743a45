#include "engine/net/backend.h"

#include <deque>
#include <random>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/node_map.h"
#include "engine/core/reflection.h"
#include "engine/core/strings.h"
#include "engine/core/time.h"
#include "engine/device/host.h"
#include "engine/net/http.h"
#include "engine/scene/world.h"

namespace Brennik::Engine::Backend {
namespace {

constexpr int Unauthorized = 401;
constexpr int RequestTimeout = 408;
constexpr int TooManyRequests = 429;
constexpr size_t MostQueuedWrites = 64;
// Queued writes that are sent again at once. Each batch costs one write of the account file when it has been answered.
constexpr size_t WritesPerBatch = 32;
constexpr size_t MostWaitingEvents = 256;
constexpr double SecondsBetweenProbes = 30;

/// What is kept between runs, for each server, in a file that only the user can read.
struct Account {
    std::string userId;
    std::string token;
    std::string eventKey;  // names the player in events, and has nothing to do with the two above
    bool optedOut = false;
    std::map<std::string, Node> queuedWrites;  // by path

    REFLECT_RECORD(userId, token, eventKey, optedOut, queuedWrites)
};

struct State {
    std::string server;
    bool offline = false;
    bool online = true;
    LogLevel logLevel = LogLevel::Info;
    std::optional<Account> account;
    std::string userId;
    std::optional<double> nextProbe;  // real time; only while the server doesn't answer
    bool isAccountDirty = false;      // settled writes are still in the file
    // A round of sending the queued writes again, a batch at a time, in the order of their paths.
    bool isResending = false;
    std::optional<std::string> resentUpTo;
    int batchUnderWay = 0;
    bool isBatchAnswered = false;
    std::deque<Node> events;  // the first is under way
} state;

int configuration = 0;  // so that an answer from an earlier configuration is dropped

const PhaseHook reset{Phase::Reset, [] { Configure({}); }};

/// While the account is loaded, it goes whole into a data folder made again.
std::optional<Files::RecordKeeper> accountKeeper;

Path AccountPath() { return Files::DataFolder() / fmt::format("account-{:016x}.json", Hash(state.server)); }

bool IsPlainWord(std::string_view text) {
    return !text.empty() && text.size() <= 128 && std::ranges::all_of(text, [](unsigned char letter) {
        return std::isalnum(letter) || letter == '-' || letter == '_';
    });
}

void SaveAccount();

/// The account file's, or a new one. A damaged file is kept aside, for it may be the only record of who the player
/// is on the server.
Account& GetAccount() {
    if (state.account) return *state.account;
    const Path path = AccountPath();
    const std::optional<Node> stored = ParseJson(Files::ReadRecord(path).value_or(""));
    if (stored && stored->IsMap() && ReadsWhole<Account>(*stored)) {
        ReadLeniently(state.account.emplace(), *stored);
    } else {
        state.account.emplace();
        if (Files::IsPresent(path)) {
            try {
                Log::Warning("The account file {} is damaged: kept it as {}, and signing in anew",
                             path.filename().string(), Files::SetAside(path).filename().string());
            } catch (const std::system_error& error) {
                Log::Error("Could not keep the damaged account file {}: {}", path.filename().string(),
                           error.code().message());
            }
        }
    }
    accountKeeper.emplace(path, SaveAccount);
    return *state.account;
}

void SaveAccount() {
    state.isAccountDirty = false;
    try {
        Files::WriteRecord(AccountPath(), ToJson(GetAccount()));
    } catch (const std::system_error& error) {
        Log::Error("Could not save the account: {}", error.what());
    }
}

const std::string& EventKey() {
    Account& account = GetAccount();
    if (account.eventKey.empty() && !state.server.empty()) {
        std::random_device random;
        account.eventKey = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
        SaveAccount();
    }
    return account.eventKey;
}

void ChangeUser(std::string userId, std::string token) {
    Account& account = GetAccount();
    if (account.userId != userId) account.queuedWrites.clear();
    state.userId = account.userId = std::move(userId);
    account.token = std::move(token);
    SaveAccount();
    UserChanged()();
}

/// `request.url` is a path on the server.
void SendToServer(Http::Request request, Http::Completion completion) {
    if (state.server.empty()) return Http::Refuse("no server is configured", std::move(completion));
    if (state.offline) return Http::Refuse("there is no network", std::move(completion));
    const std::string summary = request.method + " " + request.url;
    request.url = state.server + request.url;
    Http::Send(request, [summary, token = request.bearerToken, completion](const Http::Response& response) {
        Device::SetReachable(response.status != 0);
        state.nextProbe.reset();
        if (response.status == 0) state.nextProbe = Time::PreciseRealNow() + SecondsBetweenProbes;
        if (state.logLevel == LogLevel::Verbose) Log::Info("{}: {}", summary, response.status);
        // The server has forgotten this user, so the next online game signs in anew.
        if (response.status == Unauthorized && !token.empty() && token == GetAccount().token) ChangeUser({}, {});
        completion(response);
    });
}

std::string Reason(const Http::Response& response) {
    const std::string_view text = Trim(std::string_view(response.body).substr(0, 200));
    if (response.status == 0) return std::string(text.empty() ? "no answer" : text);
    return text.empty() ? std::to_string(response.status) : fmt::format("{} {}", response.status, text);
}

Answer AnswerOf(const Http::Response& response, std::string_view request) {
    if (!response.IsSuccess()) return Answer::Failure(fmt::format("{} failed: {}", request, Reason(response)));
    Answer answer = ParseJson(response.body);
    if (!answer) return Answer::Failure(fmt::format("{} failed: the answer is not JSON", request));
    return answer;
}

/// Whether the server has taken a write or refused it for good, so that sending it again would change nothing.
bool IsSettled(const Http::Response& response) {
    const bool isRefused =
        response.status / 100 == 4 && response.status != RequestTimeout && response.status != TooManyRequests;
    return response.IsSuccess() || isRefused;
}

void Post(const std::string& path, const Node& body, OnAnswer onAnswer) {
    SendToServer({"POST", path, "application/json", ToJsonText(body)},
                 [onAnswer, path](const Http::Response& response) { onAnswer(AnswerOf(response, "POST " + path)); });
}

void SendToDatabase(Http::Request request, const std::string& path, Http::Completion completion) {
    if (!state.online) return Http::Refuse("the database is offline", std::move(completion));
    request.url = "/v1/data" + std::string(path.starts_with('/') ? "" : "/") +
                  ReplaceAll(Http::Escape(path), "%2F", "/") + request.url;
    if (!state.userId.empty()) request.bearerToken = GetAccount().token;
    SendToServer(request, [method = request.method, path, completion](const Http::Response& response) {
        if (!response.IsSuccess()) Log::Warning("{} {} failed: {}", method, path, Trim(response.body.substr(0, 200)));
        completion(response);
    });
}

/// Sends one write; the queue forgets it once the server has settled it, and the file follows later.
void Put(const std::string& path, const Node& value, Http::Completion completion) {
    SendToDatabase(
        {"PUT", "", "application/json", ToJsonText(value)}, path,
        [path, value, completion, run = configuration](const Http::Response& response) {
            auto& queued = GetAccount().queuedWrites;
            const auto entry = queued.find(path);
            if (run == configuration && IsSettled(response) && entry != queued.end() && entry->second == value) {
                queued.erase(entry);
                state.isAccountDirty = true;
            }
            completion(response);
        });
}

void SendNextBatch() {
    const auto& queued = GetAccount().queuedWrites;
    auto next = state.resentUpTo ? queued.upper_bound(*state.resentUpTo) : queued.begin();
    if (next == queued.end() || state.userId.empty()) {
        state.isResending = false;
        return;
    }
    state.isBatchAnswered = false;
    for (size_t count = 0; count < WritesPerBatch && next != queued.end(); ++count, ++next) {
        state.resentUpTo = next->first;
        ++state.batchUnderWay;
        Put(next->first, next->second, [run = configuration](const Http::Response& response) {
            if (run != configuration) return;
            state.isBatchAnswered |= response.status != 0;
            if (--state.batchUnderWay > 0) return;
            if (state.isAccountDirty) SaveAccount();
            // Gone again: the probe will find it when it is back. Otherwise the next batch goes out in the next frame.
            if (!state.isBatchAnswered) state.isResending = false;
            if (state.isResending) SendNextBatch();
        });
    }
}

/// Starts a round over every queued write, unless one is under way.
void SendQueuedWrites() {
    if (state.userId.empty() || state.isResending || GetAccount().queuedWrites.empty()) return;
    state.isResending = true;
    state.resentUpTo.reset();
    SendNextBatch();
}

/// What a write of the game itself has settled reaches the file at the end of its frame, or with the batch under way.
void SaveSettledWrites() {
    if (state.isAccountDirty && state.batchUnderWay == 0) SaveAccount();
}

const PhaseHook saveSettledWrites{Phase::Layout, SaveSettledWrites};

void Get(const std::string& path, const std::string& query, OnAnswer onAnswer) {
    SendToDatabase({.url = query}, path, [onAnswer, path](const Http::Response& response) {
        if (response.status != 0) SendQueuedWrites();
        onAnswer(AnswerOf(response, "GET " + path));
    });
}

void SendFirstEvent() {
    if (state.events.empty()) return;
    SendToServer({"POST", "/v1/events", "application/json", ToJsonText(state.events.front())},
                 [run = configuration](const Http::Response& response) {
                     if (run != configuration) return;
                     // With nobody to take them, the others would only wait for their own time-outs.
                     if (response.status == 0) state.events.clear();
                     if (!state.events.empty()) state.events.pop_front();
                     SendFirstEvent();
                 });
}

/// The game asks nothing of a server that it takes to be gone, so it would never learn of its return.
void Probe() {
    if (!state.nextProbe || Time::PreciseRealNow() < *state.nextProbe) return;
    state.nextProbe.reset();
    SendToServer({.url = "/v1/data/environment"}, [](const Http::Response& response) {
        if (response.status != 0) SendQueuedWrites();
    });
}

const PhaseHook probe{Phase::Input, Probe};

}  // namespace

void Configure(std::string serverUrl, bool offline) {
    ++configuration;
    while (serverUrl.ends_with('/')) serverUrl.pop_back();
    state = {.server = std::move(serverUrl), .offline = offline};
    accountKeeper.reset();
    Device::SetReachable(!offline);
}

Availability CheckAvailability() {
    return state.server.empty() ? Availability::NotConfigured : Availability::Available;
}

void SetLogLevel(LogLevel level) { state.logLevel = level; }

const std::string& UserId() { return state.userId; }

Event<>& UserChanged() {
    static Event<> event;
    return event;
}

void RestoreUser() {
    Http::Refuse({}, [](const Http::Response&) {
        if (!IsPlainWord(GetAccount().userId) || !IsPlainWord(GetAccount().token)) return;
        state.userId = GetAccount().userId;
        SendQueuedWrites();
        UserChanged()();
    });
}

void SignIn(OnAnswer onAnswer) {
    if (!state.userId.empty() || !Http::IsPrivate(state.server)) {
        if (state.userId.empty() && !state.server.empty()) Log::Warning("Signing in needs an https server");
        return Http::Refuse(
            {}, [onAnswer](const Http::Response&) { onAnswer(state.userId.empty() ? Answer() : Node(state.userId)); });
    }
    Post("/v1/sign-in", Node::Map(), [onAnswer](const Answer& answer) {
        // The id becomes a step of a path and the token a header, so neither may hold anything clever.
        const auto isWord = [&](const char* key) {
            return (*answer)[key].IsText() && IsPlainWord((*answer)[key].AsText());
        };
        if (!answer || !isWord("id") || !isWord("token")) return onAnswer(std::nullopt);
        ChangeUser((*answer)["id"].AsText(), (*answer)["token"].AsText());
        onAnswer(Node(state.userId));
    });
}

void SignOut() {
    if (!state.server.empty()) ChangeUser({}, {});
}

void Read(const std::string& path, OnAnswer onAnswer) { Get(path, {}, std::move(onAnswer)); }

void Query(const std::string& path, int min, int max, int last, OnAnswer onAnswer) {
    Get(path, fmt::format("?min={}&max={}&last={}", min, max, last), std::move(onAnswer));
}

void Set(const std::string& path, const Node& value, OnAnswer onAnswer) {
    // Queued before it is sent, so that closing the game while it is under way loses nothing.
    auto& queued = GetAccount().queuedWrites;
    if (!state.userId.empty() && (queued.size() < MostQueuedWrites || queued.contains(path))) {
        queued[path] = value;
        SaveAccount();
    }
    Put(path, value, [onAnswer, path](const Http::Response& response) { onAnswer(AnswerOf(response, "PUT " + path)); });
}

void SetOnline(bool online) {
    state.online = online;
    if (online) SendQueuedWrites();
}

void FetchTuning(OnAnswer onAnswer) {
    Post("/v1/tuning", MapOf({{"player", EventKey()}}), [onAnswer](const Answer& answer) {
        if (!answer || !(*answer)["values"].IsMap()) return onAnswer(std::nullopt);
        const bool optedOut = (*answer)["optedOut"] == Node(true);
        if (std::exchange(GetAccount().optedOut, optedOut) != optedOut) SaveAccount();
        onAnswer((*answer)["values"]);
    });
}

void SendEvent(const std::string& name, const Node& parameters) {
    if (state.server.empty() || GetAccount().optedOut) return;
    if (state.events.size() == MostWaitingEvents) return Log::Warning("The event {} is dropped: too many wait", name);
    state.events.push_back(MapOf({{"player", EventKey()}, {"name", name}, {"parameters", parameters}}));
    if (state.events.size() == 1) SendFirstEvent();
}

void FetchPrivacyPage(OnAnswer onAnswer) {
    Post("/v1/privacy", MapOf({{"player", EventKey()}}), [onAnswer](const Answer& answer) {
        const bool isPath = answer && (*answer)["page"].IsText() && (*answer)["page"].AsText().starts_with('/');
        onAnswer(isPath ? Node(state.server + (*answer)["page"].AsText()) : Answer());
    });
}

void PostForm(const std::string& path, const Form& form, std::function<void(std::optional<std::string>)> onDone) {
    std::vector<std::string> fields;
    for (const auto& [name, value] : form) fields.push_back(Http::Escape(name) + "=" + Http::Escape(value));
    SendToServer({"POST", path, "application/x-www-form-urlencoded", Join(fields, "&")},
                 [onDone](const Http::Response& response) {
                     onDone(response.IsSuccess() ? std::nullopt
                                                 : std::optional(std::string(Trim(response.body.substr(0, 200)))));
                 });
}

}  // namespace Brennik::Engine::Backend
