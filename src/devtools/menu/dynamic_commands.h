/*
 * Lets menu entries be made from a label and a callback, without a class for each. The interface
 * that a command derives from decides how the menu draws it, and executing it passes its current
 * state to the callback. That state lives in the command, so a change made elsewhere to the thing
 * it controls doesn't show here.
 */
#pragma once

#include <functional>

#include "devtools/menu/commands.h"

namespace Brennik::Tolvik {

/// A command that the menu calls by a given text.
template <class Interface>
class LabelledCommand : public Interface {
public:
    explicit LabelledCommand(std::string label) : label(std::move(label)) {}

    // Replaces the default, which is the class name and would be the same for every dynamic
    // button.
    std::string ToString() const override { return label; }

private:
    std::string label;
};

/// A button.
class DynamicCommand final : public LabelledCommand<Debugging::ICommand> {
public:
    DynamicCommand(std::string label, std::function<void()> callback)
        : LabelledCommand(std::move(label)), callback(std::move(callback)) {}

    void Execute() override {
        // An empty function would throw when called, so a command without a callback does nothing.
        if (callback) callback();
    }

private:
    std::function<void()> callback;
};

/// A switch, which tells its callback the new state.
class DynamicToggleCommand final : public LabelledCommand<Debugging::IToggleCommand> {
public:
    DynamicToggleCommand(std::string label, bool toggled, std::function<void(bool)> callback)
        : LabelledCommand(std::move(label)), toggled(toggled), callback(std::move(callback)) {}

    bool Toggled() const override { return toggled; }
    void Execute() override {
        // Flipped before the call, so the callback gets the state to apply: from off, it receives
        // true.
        toggled = !toggled;
        if (callback) callback(toggled);
    }

private:
    bool toggled;
    std::function<void(bool)> callback;
};

/// A slider, which tells its callback each new value.
template <class T>
class DynamicRangeCommand final : public LabelledCommand<Debugging::IRangeCommand<T>> {
public:
    // The base is written with its arguments because it depends on T, and its short name isn't
    // found there.
    DynamicRangeCommand(std::string label, T min, T max, T value, std::function<void(T)> callback)
        : LabelledCommand<Debugging::IRangeCommand<T>>(std::move(label)),
          min(min),
          max(max),
          value(value),
          callback(std::move(callback)) {}

    T MinValue() const override { return min; }
    T MaxValue() const override { return max; }
    T Value() const override { return value; }
    // Only stores the value, without a check of the range. The callback hears of it when the
    // command is executed next.
    void SetValue(T changed) override { value = changed; }
    void Execute() override {
        if (callback) callback(value);
    }

private:
    T min;
    T max;
    T value;
    std::function<void(T)> callback;
};
using DynamicSliderCommand = DynamicRangeCommand<float>;
using DynamicIntSliderCommand = DynamicRangeCommand<int>;

}  // namespace Brennik::Tolvik
