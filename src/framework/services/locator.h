#pragma once

#include <memory>

#include "engine/core/ref.h"

namespace Brennik::Tolvik {

/// Has a locator emptied when the world ends.
void ClearWithWorld(void (*clear)());

/// Where a service is found: `using ShopLocator = Locator<IShopService, ShopServiceStub>`. Until one is installed,
/// and after it has died, the stub answers; a locator without a stub then gives none.
template <class Interface, class Stub = void>
class Locator {
public:
    static Ref<Interface> Service() {
        if constexpr (!std::is_void_v<Stub>) {
            if (!service) SetService(std::make_shared<Stub>());
        }
        return service;
    }

    /// Installs a service that the locator keeps alive.
    static void SetService(std::shared_ptr<Interface> value) {
        service = value.get();
        owned = std::move(value);
        ClearWithWorld(&Clear);
    }
    /// Installs a service that lives elsewhere, such as a component.
    static void SetService(Ref<Interface> value) {
        service = value;
        owned.reset();
        ClearWithWorld(&Clear);
    }

    static void Clear() {
        service = nullptr;
        owned.reset();
    }

private:
    static inline Ref<Interface> service;
    static inline std::shared_ptr<Interface> owned;
};

}  // namespace Brennik::Tolvik
