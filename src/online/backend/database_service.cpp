#include "online/backend/database_service.h"

#include "engine/core/log.h"

namespace Brennik::Tolvik {

void IDatabaseService::SetAuthService(Ref<IAuthService> service) {
    if (service == authService) return;
    // The old service must let go of this listener before the reference is replaced. Passing null
    // only detaches.
    if (authService) authService->OnAuthStateChanged.Remove(this, &IDatabaseService::OnAuthStateChanged);
    authService = service;
    if (authService) authService->OnAuthStateChanged.Add(this, &IDatabaseService::OnAuthStateChanged);
}

void IDatabaseService::SetAsyncJson(const std::string& path, std::string_view jsonData, OnComplete onComplete) {
    // The callback is moved only on this path, so it is still whole for the failure below.
    if (const std::optional<Node> data = ParseJson(jsonData)) return SetAsync(path, *data, std::move(onComplete));
    OnServiceError(fmt::format("SetAsyncJson: {} is not JSON", path));
    if (onComplete) onComplete(false);
}

void DatabaseServiceStub::SetAsync(const std::string&, const Node&, OnComplete onComplete) {
    if (onComplete) onComplete(true);
}

void DatabaseServiceStub::GetEnvironmentAsync(OnText onEnvironmentData) {
    if (onEnvironmentData) onEnvironmentData("release");
}

void DatabaseServiceStub::GetUserDataAsync(OnUser onUserData) {
    // Made on the first read and then kept, so later reads give the same timestamp until a new
    // user is set.
    if (!userData) userData = User::Now();
    if (onUserData) onUserData(userData);
}

void DatabaseServiceStub::GetPlayerDataAsync(OnPlayer onPlayerData) {
    if (onPlayerData) onPlayerData(playerData);
}

void DatabaseServiceStub::SetUserDataAsync(const User& user, OnComplete onComplete) {
    userData = user;
    if (onComplete) onComplete(true);
}

void DatabaseServiceStub::SetPlayerDataAsync(const Player& player, OnComplete onComplete) {
    playerData = player;
    if (onComplete) onComplete(true);
}

void DatabaseServiceStub::GetPlayerDataAsync(IntRangeValue, int, OnPlayers onPlayerData) {
    if (onPlayerData) onPlayerData({});
}

Routine DatabaseServiceStub::GetPlayerDataAsyncWithTimeout(IntRangeValue ratingRange, int limit,
                                                           OnPlayers onPlayerData) {
    // Answers a frame later, with the same empty result as the plain call.
    co_await NextFrame();
    GetPlayerDataAsync(ratingRange, limit, onPlayerData);
}

void DatabaseServiceStub::Connect() { Log::Info("Database connected"); }

void DatabaseServiceStub::Disconnect() { Log::Info("Database disconnected"); }

}  // namespace Brennik::Tolvik
