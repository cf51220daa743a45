/*
 * Reads and writes records at the backend on behalf of the signed-in user. Calls for the user's
 * own records go through GetOwn and SetOwn, which first require a valid user and then build the
 * path from the collection and the user id. Checked wraps most replies, to raise the error of a
 * failed request and to drop a reply once the service has died. The user and player caches belong
 * to cachedUserId and are emptied when another id arrives through OnAuthStateChanged.
 */
#include "online/backend/cloud_database_service.h"

#include "common/dynamic_content.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Brennik::Tolvik {
namespace {

// Calling an empty std::function throws, so callbacks go through this guard.
template <class Callback, class Value>
void Deliver(const Callback& callback, const Value& value) {
    if (callback) callback(value);
}

}  // namespace

float CloudDatabaseService::TimeoutSeconds() const { return DynamicContent::DatabaseMaxTimeoutSeconds(); }

void CloudDatabaseService::OnAuthStateChanged(const AuthUser& user) {
    // The exchange stores the new id and compares the old one with it. Signing out counts as a
    // change too, since the id becomes empty, so one user's records aren't served to the next.
    if (std::exchange(cachedUserId, user.userId) != user.userId) {
        userCache.reset();
        playerCache.reset();
    }
    // Stamps the sign-in time at each event with a valid user, even when the id is the same as
    // before.
    if (user.IsValid()) SetUserDataAsync(User::Now(), {});
}

bool CloudDatabaseService::RequireUser(std::string_view operation) {
    // A service that was not set counts as nobody signed in, so code after a successful check may
    // use authService freely.
    const bool valid = authService && authService->IsUserValid();
    if (!valid) OnServiceError(fmt::format("{}: invalid user", operation));
    return valid;
}

Backend::OnAnswer CloudDatabaseService::Checked(Backend::OnAnswer next) {
    return [self = Ref(this), next](const Backend::Answer& answer) {
        if (self && !answer) self->OnServiceError(answer.FailureReason());
        // The second test of self matters, because a listener of the error may have destroyed the
        // service. It also lets the wrapped callbacks use the service's members.
        if (self) next(answer);
    };
}

template <class T>
void CloudDatabaseService::GetOwn(RecordKind kind, std::optional<T>& cache,
                                  std::function<void(const std::optional<T>&)> deliver) {
    if (!RequireUser(kind.getter)) return Deliver(deliver, std::nullopt);
    if (cache) return Deliver(deliver, cache);
    // Copied now, because another user may be signed in by the time the answer comes.
    const std::string userId = authService->GetAuthUser().userId;
    Backend::Read(kind.collection + userId, Checked([=, this, &cache](const Backend::Answer& answer) {
                      std::optional<T> record;
                      // Only an answer that arrived but can't be read is reported here. Checked
                      // has already raised the error of a failed request, so neither case is
                      // reported twice.
                      if (answer && !ReadLeniently(record, *answer)) {
                          record.reset();
                          OnServiceError(fmt::format("{}: {} not found", kind.getter, kind.noun));
                      }
                      // If "a" asks and "b" signs in before the answer, the record of "a" is still
                      // delivered but not cached. A failed read leaves the cache empty, so the
                      // next call asks the server again.
                      if (userId == cachedUserId) cache = record;
                      Deliver(deliver, record);
                  }));
}

void CloudDatabaseService::SetOwn(RecordKind kind, const Node& record, OnComplete onComplete) {
    if (!RequireUser(kind.setter)) return Deliver(onComplete, false);
    Backend::Set(kind.collection + authService->GetAuthUser().userId, record,
                 [self = Ref(this), onComplete](const Backend::Answer& answer) {
                     if (self) Deliver(onComplete, answer.has_value());
                     // Tests self again, because the completion callback may have destroyed the
                     // service. Here the caller hears of the failure before the error is raised,
                     // the reverse of Checked.
                     if (self && !answer) self->OnServiceError(answer.FailureReason());
                 });
}

void CloudDatabaseService::SetAsync(const std::string& path, const Node& data, OnComplete onComplete) {
    Backend::Set(path, data,
                 Checked([onComplete](const Backend::Answer& answer) { Deliver(onComplete, answer.has_value()); }));
}

void CloudDatabaseService::GetEnvironmentAsync(OnText onEnvironmentData) {
    Backend::Read("/environment", Checked([this, onEnvironmentData](const Backend::Answer& answer) {
                      if (answer && !answer->IsText()) OnServiceError("GetEnvironmentAsync: not found");
                      Deliver(onEnvironmentData, answer && answer->IsText() ? answer->AsText() : "");
                  }));
}

void CloudDatabaseService::GetUserDataAsync(OnUser onUserData) { GetOwn(UserKind, userCache, onUserData); }

void CloudDatabaseService::GetPlayerDataAsync(OnPlayer onPlayerData) { GetOwn(PlayerKind, playerCache, onPlayerData); }

void CloudDatabaseService::SetUserDataAsync(const User& userData, OnComplete onComplete) {
    SetOwn(UserKind, ToNode(userData), onComplete);
}

void CloudDatabaseService::SetPlayerDataAsync(const Player& playerData, OnComplete onComplete) {
    SetOwn(PlayerKind, ToNode(playerData), onComplete);
}

void CloudDatabaseService::CreateUserDataAsync(OnUser onUserData) {
    const User user = User::Now();
    // Delivers the very record that was written, without reading it back. With nobody signed in,
    // the write reports false and the caller gets none.
    SetUserDataAsync(user, [=](bool success) { Deliver(onUserData, success ? std::optional(user) : std::nullopt); });
}

void CloudDatabaseService::CreatePlayerDataAsync(OnPlayer onPlayerData) {
    const Player player = Player::Default();
    SetPlayerDataAsync(player,
                       [=](bool success) { Deliver(onPlayerData, success ? std::optional(player) : std::nullopt); });
}

void CloudDatabaseService::GetPlayerDataAsync(IntRangeValue ratingRange, int limit, OnPlayers onPlayerData) {
    if (!RequireUser("GetPlayerDataAsync(query)")) return Deliver(onPlayerData, Players());
    // One more, because the player's own record may be among them.
    Backend::Query("/players", ratingRange.min, ratingRange.max, limit + 1,
                   Checked([ownId = authService->GetAuthUser().userId, onPlayerData](const Backend::Answer& answer) {
                       Players players;
                       if (answer) ReadLeniently(players, *answer);
                       players.erase(ownId);
                       Deliver(onPlayerData, players);
                   }));
}

Routine CloudDatabaseService::GetPlayerDataAsyncWithTimeout(IntRangeValue ratingRange, int limit,
                                                            OnPlayers onPlayerData) {
    const double deadline = Time::PreciseRealNow() + TimeoutSeconds();
    // Shared with the callback, because a reply may come after the timeout, when this routine is
    // gone. No value means no reply yet, while an empty map is a reply: a failed request or a
    // missing user ends the wait without a timeout error.
    const auto answer = std::make_shared<std::optional<Players>>();
    GetPlayerDataAsync(ratingRange, limit, [answer](const Players& players) { *answer = players; });
    co_await Until([&] { return answer->has_value() || Time::PreciseRealNow() >= deadline; });
    if (!answer->has_value()) OnServiceError("GetPlayerDataAsyncWithTimeout: timeout reached");
    Deliver(onPlayerData, answer->value_or(Players()));
}

void CloudDatabaseService::SetOnline(bool online) {
    const char* word = online ? "online" : "offline";
    // Starts out as online, so a first Connect only logs. After a Disconnect, the next Connect
    // does reach the backend.
    if (std::exchange(databaseOnline, online) == online) return Log::Info("Database already {}", word);
    Backend::SetOnline(online);
    Log::Info("Database {}", word);
}

}  // namespace Brennik::Tolvik
