#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"

namespace Brennik::Tolvik {

struct AuthUser {
    bool IsValid() const { return !userId.empty(); }
    /// Says whether somebody is signed in, never who.
    std::string ToString() const { return IsValid() ? R"({"valid":True})" : R"({"valid":False})"; }

    std::string userId;
};

/// Anonymous sign-in, which gives the player an id to keep records under.
class IAuthService : public Tracked {
public:
    using OnUserAuth = std::function<void(const AuthUser&)>;

    bool IsUserValid() const { return authUser.IsValid(); }
    const AuthUser& GetAuthUser() const { return authUser; }
    /// Always calls back. After a failure the user is as it was.
    virtual void SignInAsync(OnUserAuth onUserAuth = {}) = 0;
    virtual void SignOut() = 0;
    virtual void Cleanup() { authUser = {}; }

    Event<const AuthUser&> OnAuthStateChanged;

protected:
    AuthUser authUser;
};

/// Signs in at the player server, and takes up the sign-in of an earlier run a frame after it is made.
class CloudAuthService final : public IAuthService {
public:
    CloudAuthService();

    void SignInAsync(OnUserAuth onUserAuth = {}) override;
    void SignOut() override;
    void Cleanup() override;

private:
    void OnUserChanged();
};

/// Signs in at once, with no network.
class AuthServiceStub final : public IAuthService {
public:
    void SignInAsync(OnUserAuth onUserAuth = {}) override;
    void SignOut() override;
};

}  // namespace Brennik::Tolvik
