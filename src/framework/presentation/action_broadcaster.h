#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace Brennik::Tolvik {

/// A component that raises its key when its button is pressed.
template <class TKey>
class IButtonAction {
public:
    virtual ~IButtonAction() = default;

    Event<TKey> OnInteract;
};

/// Takes the keys of buttons and passes them on to its own subscribers.
template <class TKey>
class IBroadcastReciever {
public:
    virtual ~IBroadcastReciever() = default;
    virtual void Recieve(TKey key) { OnBroadcast(key); }

    Event<TKey> OnBroadcast;
};

/// Connects all buttons of one key type under an object, inactive ones too, to a receiver.
template <class TKey>
class ActionBroadcaster {
public:
    using Reciever = IBroadcastReciever<TKey>;

    explicit ActionBroadcaster(Ref<Object> context = {}) : context(context) {}

    bool HasItems() const { return !items.empty(); }

    /// Looks for the buttons anew. Listening twice delivers each key twice.
    void Listen(Reciever* reciever) {
        items.clear();
        if (context) items = context->GetAllInChildren<IButtonAction<TKey>>(Include::Inactive);
        for (const auto& item : items) item->OnInteract.Add(reciever, &Reciever::Recieve);
    }
    void Mute(Reciever* reciever) {
        for (const auto& item : items) {
            if (item) item->OnInteract.Remove(reciever, &Reciever::Recieve);
        }
    }
    void Listen(Reciever* reciever, bool state) { state ? Listen(reciever) : Mute(reciever); }

private:
    Ref<Object> context;
    std::vector<Ref<IButtonAction<TKey>>> items;
};

}  // namespace Brennik::Tolvik
