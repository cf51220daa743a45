#pragma once

#include "engine/core/event.h"

namespace Brennik::Tolvik {

/// A value that tells its subscribers whenever it is set, even to what it was.
template <class T>
class ObservableValue {
public:
    const T& Value() const { return data; }
    void SetValue(T value) {
        data = value;
        onChanged(value);
    }

    /// Calls every subscriber, the new one too, with the current value.
    template <class Receiver, class Handler>
    void Subscribe(Receiver* receiver, Handler handler) {
        onChanged.Add(receiver, std::move(handler));
        onChanged(T(data));
    }
    /// Ends the last subscription of this method.
    template <class Receiver, class Method>
    void Unsubscribe(const Receiver* receiver, Method method) {
        onChanged.Remove(receiver, method);
    }
    template <class Receiver>
    void Unsubscribe(const Receiver* receiver) {
        onChanged.RemoveAll(receiver);
    }

protected:
    T data{};

private:
    Event<const T&> onChanged;
};

/// An observable value that also keeps the one before.
template <class T>
class CachedObservableValue : private ObservableValue<T> {
public:
    using ObservableValue<T>::Value, ObservableValue<T>::Subscribe, ObservableValue<T>::Unsubscribe;

    void SetValue(T value) {
        Cached = Value();
        ObservableValue<T>::SetValue(std::move(value));
    }

    T Cached{};
};

/// A value with at most one observer for each owner.
template <class T>
class LiveData {
public:
    const T& Get() const { return data; }

    /// Replaces the owner's observer, and calls only the new one with the current value.
    void AddObserver(const Tracked* context, std::function<void(const T&)> callback) {
        RemoveObserver(context);
        observers.Add(context, callback);
        callback(data);
    }
    void RemoveObserver(const Tracked* context) { observers.RemoveAll(context); }

protected:
    T data{};
    Event<const T&> observers;
};

/// Live data, as its owner sees it.
template <class T>
class MutableLiveData : public LiveData<T> {
public:
    void Set(T value) {
        this->data = value;
        this->observers(value);
    }
};

}  // namespace Brennik::Tolvik
