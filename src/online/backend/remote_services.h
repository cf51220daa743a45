#pragma once

#include <memory>

#include "common/remote_config.h"
#include "engine/net/backend.h"
#include "online/backend/database_service.h"

namespace Brennik::Tolvik {

ENUMERATION(CoreState, Unknown = -1, NotInitialized, Initialized)

/// Finds out whether there is a backend to use.
class ICoreService : public Tracked {
public:
    virtual CoreState GetCoreState() const = 0;
    virtual void InitializeAsync(std::function<void(CoreState)> onCompleted) = 0;
};

/// There is one when a server is configured, whether or not it answers.
class CloudCoreService final : public ICoreService {
public:
    explicit CloudCoreService(Backend::LogLevel logLevel) { Backend::SetLogLevel(logLevel); }

    CoreState GetCoreState() const override { return coreState; }
    void InitializeAsync(std::function<void(CoreState)> onCompleted) override;

private:
    CoreState coreState = CoreState::Unknown;
};

class CoreServiceStub final : public ICoreService {
public:
    CoreState GetCoreState() const override { return CoreState::Initialized; }
    void InitializeAsync(std::function<void(CoreState)> onCompleted) override;
};

struct RemoteServicesGroup {
    std::shared_ptr<ICoreService> CoreService;
    std::shared_ptr<IAuthService> AuthService;
    std::shared_ptr<IDatabaseService> DatabaseService;
};

/// Decides which services a run uses.
class IRemoteServicesResolver {
public:
    virtual ~IRemoteServicesResolver() = default;
    virtual void ResolveAsync(std::function<void(RemoteServicesGroup)> result) const = 0;
};

/// The player server's services when there is a server, and else their substitutes.
class CloudRemoteServicesResolver final : public IRemoteServicesResolver {
public:
    void ResolveAsync(std::function<void(RemoteServicesGroup)> result) const override;
};

class RemoteServicesResolverStub final : public IRemoteServicesResolver {
public:
    void ResolveAsync(std::function<void(RemoteServicesGroup)> result) const override;
};

/// Holds the services of this run: none until they are resolved.
namespace RemoteServicesLocator {
const std::optional<RemoteServicesGroup>& Services();
Ref<ICoreService> CoreService();
Ref<IAuthService> AuthService();
Ref<IDatabaseService> DatabaseService();

void SetFromResolverAsync(const IRemoteServicesResolver& resolver);
/// Cleans up the group that it replaces.
void SetFromServiceGroup(std::optional<RemoteServicesGroup> group);
}  // namespace RemoteServicesLocator

/// The player server's tuning values. Install it in `RemoteConfigLocator` before fetching them.
class CloudRemoteConfig final : public IRemoteConfig {
public:
    void Fetch(Completion onCompleted) override { Backend::FetchTuning(std::move(onCompleted)); }
};

}  // namespace Brennik::Tolvik
