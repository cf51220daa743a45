#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/namespace.h"

namespace Brennik::Engine {

/// The identity of something that can die. It can be copied freely and asked long after the death. Main thread only.
class Life {
public:
    constexpr Life() = default;

    static Life Begin();
    /// The life of something whose end nobody tracks, such as a static stub.
    static constexpr Life Endless() { return {1, 1}; }
    void End() const;

    bool IsAlive() const { return generations[slot] == generation; }
    uint32_t Slot() const { return slot; }
    uint64_t Id() const { return uint64_t{generation} << 32 | slot; }
    bool operator==(const Life&) const = default;

private:
    constexpr Life(uint32_t slot, uint32_t generation) : slot(slot), generation(generation) {}

    static uint32_t* generations;  // for each slot; slot 0 is never alive and slot 1 always
    uint32_t slot = 0;
    uint32_t generation = 1;
};

/// The base of whatever a `Ref` points at, an `Event` calls or a `Routine` runs on: all three notice its death.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { life.End(); }

    Life GetLife() const { return life; }

private:
    Life life = Life::Begin();
};

/// The life of the whole object behind a pointer, which may point at one of its interfaces.
template <class T>
Life LifeOf(T* target) {
    if (!target) return {};
    if constexpr (std::is_convertible_v<T*, const Tracked*>) {
        return static_cast<const Tracked*>(target)->GetLife();
    } else {
        static_assert(std::is_polymorphic_v<T>, "derive it from Tracked");
        const auto* tracked = dynamic_cast<const Tracked*>(target);
        return tracked ? tracked->GetLife() : Life::Endless();
    }
}

/// A type's name with its namespaces, as in "Brennik::Tolvik::Character".
std::string FullTypeName(const std::type_info& type);
/// A type's name without namespaces or template arguments.
std::string TypeName(const std::type_info& type);

[[noreturn]] void ThrowDeadRef(const std::type_info& pointerType, bool wasSet);

/// A checked handle: it tests false once its target is destroyed, and using it then throws. It doesn't own.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(U* target) : target(target), life(LifeOf(target)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target(other.Get()), life(other.GetLife()) {}
    Ref(T* target, Life life) : target(target), life(life) {}

    /// The target, or null when there is none (any more).
    T* Get() const { return life.IsAlive() ? target : nullptr; }
    T* operator->() const {
        if (!life.IsAlive()) ThrowDeadRef(typeid(T*), life != Life{});
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return life.IsAlive(); }

    /// The same target as a derived type or another interface; none when it is no such thing.
    template <class U>
    Ref<U> As() const {
        U* cast = dynamic_cast<U*>(Get());
        return cast ? Ref<U>(cast, life) : Ref<U>();
    }

    Life GetLife() const { return life; }

    /// A handle to something destroyed equals none.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        if (!*this || !other) return !*this && !other;
        return life == other.GetLife() && (life != Life::Endless() || static_cast<const void*>(target) == other.Get());
    }
    template <class U>
    bool operator==(U* other) const {
        return *this == Ref<U>(other);
    }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    T* target = nullptr;
    Life life;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Brennik::Engine

template <class T>
struct std::hash<Brennik::Engine::Ref<T>> {
    size_t operator()(const Brennik::Engine::Ref<T>& ref) const { return ref.GetLife().Id(); }
};
