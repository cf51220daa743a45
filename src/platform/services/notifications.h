#pragma once

#include <functional>

#include "engine/core/enumeration.h"
#include "engine/core/routine.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

ENUMERATION(NotificationPermission, Unknown, Denied, Granted)

/// Answers whether the player allows notifications. The game never sends one.
class INotificationService : public Tracked {
public:
    virtual bool MayAskForPermission() const = 0;
    virtual bool IsGrantedPermission() const = 0;
    virtual Routine RequestPermission(std::function<void(NotificationPermission)> onCompleted) = 0;
};

/// On a desktop there is nobody to ask, so the permission is granted from the start.
class NotificationService final : public INotificationService {
public:
    bool MayAskForPermission() const override { return false; }
    bool IsGrantedPermission() const override { return true; }
    Routine RequestPermission(std::function<void(NotificationPermission)> onCompleted) override {
        co_await NextFrame();
        if (onCompleted) onCompleted(NotificationPermission::Granted);
    }
};

/// The service of the whole run: it remembers the answer of this session, which is a grant from the start.
class NotificationServiceStub final : public INotificationService {
public:
    bool MayAskForPermission() const override { return sessionPermission == NotificationPermission::Unknown; }
    bool IsGrantedPermission() const override { return sessionPermission == NotificationPermission::Granted; }
    Routine RequestPermission(std::function<void(NotificationPermission)> onCompleted) override {
        co_await NextFrame();
        sessionPermission = NotificationPermission::Granted;
        if (onCompleted) onCompleted(sessionPermission);
    }

private:
    NotificationPermission sessionPermission = NotificationPermission::Granted;
};

using NotificationLocator = Locator<INotificationService, NotificationServiceStub>;

}  // namespace Brennik::Tolvik
