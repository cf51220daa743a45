#pragma once

#include <functional>
#include <optional>

#include "engine/core/node.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

/// Where fresh tuning values come from.
class IRemoteConfig {
public:
    /// Takes a map of keys to values, or none when no fresh set could be had.
    using Completion = std::function<void(const std::optional<Node>& values)>;

    virtual ~IRemoteConfig() = default;
    /// Calls back once, on the main thread.
    virtual void Fetch(Completion onCompleted) = 0;
};

class RemoteConfigStub final : public IRemoteConfig {
public:
    void Fetch(Completion onCompleted) override { onCompleted(std::nullopt); }
};

using RemoteConfigLocator = Locator<IRemoteConfig, RemoteConfigStub>;

}  // namespace Brennik::Tolvik
