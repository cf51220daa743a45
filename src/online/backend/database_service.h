#pragma once

#include <optional>

#include "engine/core/routine.h"
#include "framework/values/ranges.h"
#include "online/backend/auth_service.h"
#include "online/backend/records.h"

namespace Brennik::Tolvik {

/// The database that players share. Every call answers once: after a failure with false, none or nothing, and
/// `OnServiceError` tells why. Any callback may be empty.
class IDatabaseService : public Tracked {
public:
    using OnComplete = std::function<void(bool success)>;
    using OnText = std::function<void(const std::string&)>;
    using OnUser = std::function<void(const std::optional<User>&)>;
    using OnPlayer = std::function<void(const std::optional<Player>&)>;
    using OnPlayers = std::function<void(const Players&)>;

    virtual float TimeoutSeconds() const = 0;
    void SetAuthService(Ref<IAuthService> service);

    /// A null value deletes.
    virtual void SetAsync(const std::string& path, const Node& data, OnComplete onComplete) = 0;
    void SetAsyncJson(const std::string& path, std::string_view jsonData, OnComplete onComplete);
    virtual void GetEnvironmentAsync(OnText onEnvironmentData) = 0;

    /// The signed-in user's own records.
    virtual void GetUserDataAsync(OnUser onUserData) = 0;
    virtual void GetPlayerDataAsync(OnPlayer onPlayerData) = 0;
    virtual void SetUserDataAsync(const User& userData, OnComplete onComplete) = 0;
    virtual void SetPlayerDataAsync(const Player& playerData, OnComplete onComplete) = 0;

    /// The other players with the highest ratings in the range: `limit` of them, or one more.
    virtual void GetPlayerDataAsync(IntRangeValue ratingRange, int limit, OnPlayers onPlayerData) = 0;
    /// The same, giving up after `TimeoutSeconds`.
    virtual Routine GetPlayerDataAsyncWithTimeout(IntRangeValue ratingRange, int limit, OnPlayers onPlayerData) = 0;

    virtual void Connect() = 0;
    virtual void Disconnect() = 0;

    Event<const std::string&> OnServiceError;

protected:
    virtual void OnAuthStateChanged(const AuthUser&) {}

    Ref<IAuthService> authService;
};

/// A database in memory, with no other players in it.
class DatabaseServiceStub : public IDatabaseService {
public:
    float TimeoutSeconds() const override { return 10; }
    void SetAsync(const std::string& path, const Node& data, OnComplete onComplete) override;
    void GetEnvironmentAsync(OnText onEnvironmentData) override;
    void GetUserDataAsync(OnUser onUserData) override;
    void GetPlayerDataAsync(OnPlayer onPlayerData) override;
    void SetUserDataAsync(const User& user, OnComplete onComplete) override;
    void SetPlayerDataAsync(const Player& player, OnComplete onComplete) override;
    void GetPlayerDataAsync(IntRangeValue ratingRange, int limit, OnPlayers onPlayerData) override;
    Routine GetPlayerDataAsyncWithTimeout(IntRangeValue ratingRange, int limit, OnPlayers onPlayerData) override;
    void Connect() override;
    void Disconnect() override;

private:
    std::optional<User> userData;
    Player playerData = Player::Default();
};

}  // namespace Brennik::Tolvik
