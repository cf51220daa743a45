#pragma once

#include "ui/buttons/button_action.h"
#include "ui/views/widget.h"

namespace Brennik::Tolvik {

/// Hands the keys of the buttons that are active below it, when it is enabled, to the receiver beside it.
template <class T>
class AbstractButtonActionBroadcaster : public Component {
public:
    void OnEnable() override {
        buttons = GetAllInChildren<IButtonAction<T>>();
        for (const auto& button : buttons) button->OnInteract.Add(this, &AbstractButtonActionBroadcaster::OnInteract);
    }

    void OnDisable() override {
        for (const auto& button : buttons) {
            if (button) button->OnInteract.RemoveAll(this);
        }
    }

    void OnInteract(T key) {
        if (const auto reciever = GetComponent<IBroadcastReciever<T>>()) reciever->Recieve(key);
    }

private:
    std::vector<Ref<IButtonAction<T>>> buttons;
};

/// A widget that passes the keys that it gets on to its subscribers.
template <class T>
class UIBroadcastWidget : public AbstractUIWidget, public IBroadcastReciever<T> {};

}  // namespace Brennik::Tolvik
