/*
 * Chooses the services of a run and holds them for the rest of the game. A resolver builds a group
 * of core, auth and database service, links the last two, and hands it to the locator. The
 * locator's accessors give null until a group is installed, and installing one first takes the
 * previous group apart.
 */
#include "online/backend/remote_services.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "online/backend/cloud_database_service.h"

namespace Brennik::Tolvik {
namespace {

std::optional<RemoteServicesGroup> services;

}  // namespace

void CloudCoreService::InitializeAsync(std::function<void(CoreState)> onCompleted) {
    const Backend::Availability status = Backend::CheckAvailability();
    // Set before the callback runs, so GetCoreState already agrees with the state that is passed
    // on.
    coreState = status == Backend::Availability::Available ? CoreState::Initialized : CoreState::NotInitialized;
    // Without a server the game plays offline, as it is meant to: only a server that can't be used is a fault.
    if (status == Backend::Availability::NotConfigured) {
        Log::Info("Cloud unavailable: status={}", status);
    } else if (coreState != CoreState::Initialized) {
        Log::Error("Cloud unavailable: status={}", status);
    }
    Log::Info("CloudCoreService state: {}", coreState);
    if (onCompleted) onCompleted(coreState);
}

void CoreServiceStub::InitializeAsync(std::function<void(CoreState)> onCompleted) {
    if (onCompleted) onCompleted(CoreState::Initialized);
}

void CloudRemoteServicesResolver::ResolveAsync(std::function<void(RemoteServicesGroup)> result) const {
    const auto core = std::make_shared<CloudCoreService>(Backend::LogLevel::Info);
    // The lambda holds core, which keeps it alive until the group takes it over. InitializeAsync
    // doesn't store the callback, so no cycle arises.
    core->InitializeAsync([core, result](CoreState state) {
        RemoteServicesGroup group{core};
        if (state == CoreState::Initialized) {
            group.AuthService = std::make_shared<CloudAuthService>();
            group.DatabaseService = std::make_shared<CloudDatabaseService>(Backend::LogLevel::Info);
        } else {
            // The cloud core stays in the group beside the substitutes, so its state still tells
            // that there is no backend.
            group.AuthService = std::make_shared<AuthServiceStub>();
            group.DatabaseService = std::make_shared<DatabaseServiceStub>();
        }
        // Linked before the group is handed out. The cloud auth service takes up an earlier
        // sign-in a frame later, so the database hears of it.
        group.DatabaseService->SetAuthService(group.AuthService.get());
        if (result) result(group);
    });
}

void RemoteServicesResolverStub::ResolveAsync(std::function<void(RemoteServicesGroup)> result) const {
    if (!result) return;
    result({std::make_shared<CoreServiceStub>(), std::make_shared<AuthServiceStub>(),
            std::make_shared<DatabaseServiceStub>()});
}

const std::optional<RemoteServicesGroup>& RemoteServicesLocator::Services() { return services; }

Ref<ICoreService> RemoteServicesLocator::CoreService() { return services ? services->CoreService.get() : nullptr; }

Ref<IAuthService> RemoteServicesLocator::AuthService() { return services ? services->AuthService.get() : nullptr; }

Ref<IDatabaseService> RemoteServicesLocator::DatabaseService() {
    return services ? services->DatabaseService.get() : nullptr;
}

void RemoteServicesLocator::SetFromResolverAsync(const IRemoteServicesResolver& resolver) {
    // The start is taken before resolving begins, so the logged time covers both resolving and
    // installing the group.
    resolver.ResolveAsync([start = Time::RealNow()](RemoteServicesGroup group) {
        SetFromServiceGroup(std::move(group));
        Log::Info("Resolved remote services (took {}s)", Time::RealNow() - start);
    });
}

void RemoteServicesLocator::SetFromServiceGroup(std::optional<RemoteServicesGroup> group) {
    // Order matters: the database leaves the auth service while both still exist, then the auth
    // service cleans up, and only then is the old group released. Passing no group leaves the
    // locator empty.
    if (DatabaseService()) DatabaseService()->SetAuthService(nullptr);
    if (AuthService()) AuthService()->Cleanup();
    services = std::move(group);
    ClearWithWorld([] { services.reset(); });
}

}  // namespace Brennik::Tolvik
