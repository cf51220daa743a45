/*
 * Keeps authUser in step with whoever is signed in and tells listeners of changes. The cloud
 * service copies the id from the backend's change event, while the stub sets it and raises the
 * event itself.
 */
#include "online/backend/auth_service.h"

#include "engine/net/backend.h"

namespace Brennik::Tolvik {

CloudAuthService::CloudAuthService() {
    // Subscribed before the restore, so that the change it brings is heard.
    Backend::UserChanged().Add(this, &CloudAuthService::OnUserChanged);
    Backend::RestoreUser();
}

void CloudAuthService::SignInAsync(OnUserAuth onUserAuth) {
    Backend::SignIn([self = Ref(this), onUserAuth](const Backend::Answer& userId) {
        if (self && userId) self->authUser.userId = userId->AsText();
        // Still calls back when the service has died, with an empty user.
        if (onUserAuth) onUserAuth(self ? self->authUser : AuthUser());
    });
}

void CloudAuthService::SignOut() { Backend::SignOut(); }

void CloudAuthService::Cleanup() {
    Backend::UserChanged().Remove(this, &CloudAuthService::OnUserChanged);
    IAuthService::Cleanup();
}

void CloudAuthService::OnUserChanged() {
    authUser.userId = Backend::UserId();
    OnAuthStateChanged(authUser);
}

void AuthServiceStub::SignInAsync(OnUserAuth onUserAuth) {
    authUser.userId = "00000001";
    if (onUserAuth) onUserAuth(authUser);
    OnAuthStateChanged(authUser);
}

void AuthServiceStub::SignOut() {
    authUser = {};
    OnAuthStateChanged(authUser);
}

}  // namespace Brennik::Tolvik
