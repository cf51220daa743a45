#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace Brennik::Engine {

/// The part of an event that doesn't depend on its arguments.
class EventBase {
public:
    /// Ends every subscription of this receiver.
    template <class Receiver>
    void RemoveAll(const Receiver* receiver) {
        EraseAll(LifeOf(receiver), AddressOf(receiver));
    }
    void Clear() { subscriptions.reset(); }
    /// The number of subscriptions whose receiver lives.
    int Count() const;

protected:
    using MethodKey = std::array<std::byte, 2 * sizeof(void*)>;

    struct Subscription {
        Life life;
        const void* receiver = nullptr;
        MethodKey method{};
        std::shared_ptr<const void> handler;

        bool IsFor(Life otherLife, const void* other) const {
            return life == otherLife && (life != Life::Endless() || receiver == other);
        }
    };

    template <class Receiver>
    static const void* AddressOf(const Receiver* receiver) {
        return dynamic_cast<const void*>(receiver);
    }
    template <class Method>
    static MethodKey KeyOf(Method method) {
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }

    void Append(Subscription subscription);
    void EraseLast(Life life, const void* receiver, const MethodKey& method);
    void EraseAll(Life life, const void* receiver);

    // Never changed, only replaced, so that a dispatch keeps its snapshot for the price of a reference count.
    std::shared_ptr<const std::vector<Subscription>> subscriptions;
};

/// An ordered list of handlers. A subscription ends when its receiver, a `Tracked`, dies. Raising calls the handlers
/// that were subscribed at that moment, so a handler may subscribe, unsubscribe, die or destroy the event.
template <class... Args>
class Event : public EventBase {
public:
    /// `handler` is a method of the receiver, or any callable. Adding it twice calls it twice.
    template <class Receiver, class Handler>
    void Add(Receiver* receiver, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            Subscribe(LifeOf(receiver), AddressOf(receiver), KeyOf(handler),
                      [receiver, handler](Args... args) { (receiver->*handler)(args...); });
        } else {
            Subscribe(LifeOf(receiver), AddressOf(receiver), {}, std::move(handler));
        }
    }

    /// Ends the last subscription of this method, if there is one.
    template <class Receiver, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(const Receiver* receiver, Method method) {
        EraseLast(LifeOf(receiver), AddressOf(receiver), KeyOf(method));
    }

    void operator()(Args... args) const {
        const auto snapshot = subscriptions;
        if (!snapshot) return;
        for (const Subscription& subscription : *snapshot) {
            if (subscription.life.IsAlive()) (*static_cast<const Function*>(subscription.handler.get()))(args...);
        }
    }

private:
    using Function = std::function<void(Args...)>;

    void Subscribe(Life life, const void* receiver, const MethodKey& method, Function handler) {
        Append({life, receiver, method, std::make_shared<const Function>(std::move(handler))});
    }
};

}  // namespace Brennik::Engine
