#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/namespace.h"

namespace Brennik::Debugging {

/// An entry of the debug menu: a button, unless it is one of the kinds below.
class ICommand {
public:
    virtual ~ICommand() = default;

    virtual void Execute() = 0;
    /// What the menu calls it: the name of its class, unless it says otherwise.
    virtual std::string ToString() const;
};

/// A choice of "off" and "on". `Execute` flips it.
class IToggleCommand : public ICommand {
public:
    virtual bool Toggled() const = 0;
};

/// A slider. `Execute` follows each change.
template <class T>
class IRangeCommand : public ICommand {
public:
    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
    virtual T MinValue() const = 0;
    virtual T MaxValue() const = 0;
};
using ISliderCommand = IRangeCommand<float>;
using IIntSliderCommand = IRangeCommand<int>;

using Commands = std::vector<std::shared_ptr<ICommand>>;

/// Commands of which one is chosen.
class CommandSubGroup : public ICommand {
public:
    explicit CommandSubGroup(std::string name) : name(std::move(name)) {}

    CommandSubGroup& WithCommands(const Commands& added);
    /// Runs that command if it isn't the chosen one yet.
    CommandSubGroup& WithSelectedIndex(int index);
    /// Runs the chosen command, or the nearest that exists.
    void Execute() override;

    const std::string& Name() const { return name; }
    int SelectedIndex() const { return selectedIndex; }
    const std::vector<std::string>& Names() const { return names; }

private:
    Commands commands;
    std::string name;
    int selectedIndex = -1;
    std::vector<std::string> names;
};

/// One tab of the debug menu.
struct CommandGroup {
    std::string Name;
    Commands commands;
};

}  // namespace Brennik::Debugging
