#pragma once

#include "engine/net/backend.h"
#include "online/backend/database_service.h"

namespace Brennik::Tolvik {

/// The player server's database. An answer that comes after the service has died is dropped.
class CloudDatabaseService final : public IDatabaseService {
public:
    explicit CloudDatabaseService(Backend::LogLevel logLevel) { Backend::SetLogLevel(logLevel); }

    float TimeoutSeconds() const override;
    void SetAsync(const std::string& path, const Node& data, OnComplete onComplete) override;
    void GetEnvironmentAsync(OnText onEnvironmentData) override;
    void GetUserDataAsync(OnUser onUserData) override;
    void GetPlayerDataAsync(OnPlayer onPlayerData) override;
    void SetUserDataAsync(const User& userData, OnComplete onComplete) override;
    void SetPlayerDataAsync(const Player& playerData, OnComplete onComplete) override;
    void GetPlayerDataAsync(IntRangeValue ratingRange, int limit, OnPlayers onPlayerData) override;
    Routine GetPlayerDataAsyncWithTimeout(IntRangeValue ratingRange, int limit, OnPlayers onPlayerData) override;
    void Connect() override { SetOnline(true); }
    void Disconnect() override { SetOnline(false); }

    /// Each writes a fresh record and delivers it.
    void CreateUserDataAsync(OnUser onUserData);
    void CreatePlayerDataAsync(OnPlayer onPlayerData);

private:
    struct RecordKind {
        const char* collection;
        const char* noun;
        const char* getter;
        const char* setter;
    };
    static constexpr RecordKind UserKind{"/users/", "user", "GetUserDataAsync", "SetUserDataAsync"};
    static constexpr RecordKind PlayerKind{"/players/", "player", "GetPlayerDataAsync", "SetPlayerDataAsync"};

    void OnAuthStateChanged(const AuthUser& user) override;
    /// Raises the operation's error when nobody is signed in.
    bool RequireUser(std::string_view operation);
    /// Raises the error of a failed request, and then goes on.
    Backend::OnAnswer Checked(Backend::OnAnswer next);
    template <class T>
    void GetOwn(RecordKind kind, std::optional<T>& cache, std::function<void(const std::optional<T>&)> deliver);
    void SetOwn(RecordKind kind, const Node& record, OnComplete onComplete);
    void SetOnline(bool online);

    std::string cachedUserId;
    std::optional<User> userCache;
    std::optional<Player> playerCache;
    bool databaseOnline = true;
};

}  // namespace Brennik::Tolvik
