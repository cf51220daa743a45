#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

#define BRENNIK_JOIN_(a, b) a##b
#define BRENNIK_JOIN(a, b) BRENNIK_JOIN_(a, b)

/// In the `.cpp` of a component or an asset: lets content name it.
#define REGISTER(Type)                                                         \
    [[maybe_unused]] static const bool BRENNIK_JOIN(registered, __COUNTER__) = \
        ::Brennik::Engine::Types::Register(::Brennik::Engine::TypeOf<Type>());

/// In the same place: lets content (a button, a clip's event) call a public method by its name. The method takes no
/// argument, or one that content writes beside the name, read as the parameter's type.
#define REGISTER_COMMAND(Type, Method)                                                             \
    [[maybe_unused]] static const bool BRENNIK_JOIN(registered, __COUNTER__) =                     \
        ::Brennik::Engine::Types::RegisterCommand(                                                 \
            #Method,                                                                               \
            [](::Brennik::Engine::Tracked& target, const ::Brennik::Engine::Node& argument) {      \
                auto* typed = dynamic_cast<Type*>(&target);                                        \
                if (typed) ::Brennik::Engine::Types::CallCommand(*typed, &Type::Method, argument); \
                return typed != nullptr;                                                           \
            },                                                                                     \
            [](const ::Brennik::Engine::Node& argument) {                                          \
                return ::Brennik::Engine::Types::FitsCommand(&Type::Method, argument);             \
            });

namespace Brennik::Engine {

class Component;

/// The hooks that the frame loop calls again and again. It keeps a list for each, of those who override it.
enum FrameHook { FixedUpdateHook, UpdateHook, LateUpdateHook, GuiHook, FrameHookCount };

/// A type of component or asset, with the type erased.
struct TypeInfo {
    const std::type_info* id;
    Tracked* (*create)();
    void (*listFields)(Tracked& instance, FieldList& list);
    bool isComponent;
    std::array<bool, FrameHookCount> overrides;

    std::string Name() const { return TypeName(*id); }
    FieldList FieldsOf(const Tracked& instance) const {
        FieldList list;
        listFields(const_cast<Tracked&>(instance), list);
        return list;
    }
};

template <class T>
const TypeInfo& TypeOf() {
    using Inherited = void (Component::*)();
    static constexpr TypeInfo type{
        &typeid(T), []() -> Tracked* { return new T(); },
        [](Tracked& instance, FieldList& list) { static_cast<T&>(instance).ListFields(list); },
        std::is_base_of_v<Component, T>, {!requires {requires std::same_as<decltype(&T::OnFixedUpdate), Inherited>;
}
, !requires { requires std::same_as<decltype(&T::OnUpdate), Inherited>; }, !requires {
    requires std::same_as<decltype(&T::OnLateUpdate), Inherited>;
}, !requires { requires std::same_as<decltype(&T::OnGui), Inherited>; },
}  // namespace Brennik::Engine
,
}
;
return type;
}

/// The types and commands that content can name.
namespace Types {
bool Register(const TypeInfo& type);
/// Null for an unknown name.
const TypeInfo* Find(std::string_view name);
std::vector<std::string> Names();

bool RegisterCommand(std::string_view name, bool (*run)(Tracked& target, const Node& argument),
                     bool (*fits)(const Node& argument));
bool IsCommand(std::string_view name);
/// Whether a command of that name takes the argument, which is null for none.
bool TakesArgument(std::string_view name, const Node& argument);
/// False when the target has no such command.
bool RunCommand(Tracked& target, std::string_view name, const Node& argument = {});

template <class T, class Owner, class Result>
void CallCommand(T& target, Result (Owner::*method)(), const Node&) {
    (target.*method)();
}
template <class T, class Owner, class Result, class Argument>
void CallCommand(T& target, Result (Owner::*method)(Argument), const Node& argument) {
    (target.*method)(FromNode<std::remove_cvref_t<Argument>>(argument));
}

template <class Owner, class Result>
bool FitsCommand(Result (Owner::*)(), const Node& argument) {
    return argument.IsNull();
}
template <class Owner, class Result, class Argument>
bool FitsCommand(Result (Owner::*)(Argument), const Node& argument) {
    try {
        FromNode<std::remove_cvref_t<Argument>>(argument);
        return !argument.IsNull();
    } catch (const ContentError&) {
        return false;
    }
}
}  // namespace Types

}  // namespace Brennik::Engine
