/*
 * Implements the choice among commands, whose index starts at -1, so that even the first selection
 * of 0 counts as a change and runs.
 */
#include "devtools/menu/commands.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Brennik::Debugging {

std::string ICommand::ToString() const { return TypeName(typeid(*this)); }

CommandSubGroup& CommandSubGroup::WithCommands(const Commands& added) {
    commands.insert(commands.end(), added.begin(), added.end());
    // Rebuilt in full, so that each name has the same index as its command.
    names.clear();
    for (const auto& command : commands) names.push_back(command->ToString());
    return *this;
}

CommandSubGroup& CommandSubGroup::WithSelectedIndex(int index) {
    if (index != selectedIndex) {
        selectedIndex = index;
        Execute();
    }
    return *this;
}

void CommandSubGroup::Execute() {
    if (commands.empty()) return;
    const int last = int(commands.size()) - 1;
    const int index = std::clamp(selectedIndex, 0, last);
    // Only the index used is clamped, not the stored one: of three commands, 5 runs the last and
    // -1 the first.
    if (index != selectedIndex) {
        Log::Warning("SelectedIndex {} is not within valid range of [0, {}]. {} will be used instead.", selectedIndex,
                     last, index);
    }
    commands[index]->Execute();
}

}  // namespace Brennik::Debugging
