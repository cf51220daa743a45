#pragma once

#include "ui/dialogue/speech/dialogue_item.h"

namespace Brennik::Tolvik {

class Character;
class MissionInfo;

/// Has the player's character say what a mission asks for.
class SkeetDialogueHandler {
public:
    /// The bubble stays until `Hide`.
    void TeachMissionObjectives(Ref<Character> player, const MissionInfo& mission);
    /// Says it once more, unless a bubble is still up.
    void RepeatMissionObjectives(Ref<Character> player, const MissionInfo& mission);
    void Hide() const { item.ForceStop(); }
    /// Says the words once, in place of whatever was being said.
    void Remark(Ref<Character> player, const std::string& words);

    /// The objective in the player's language, or else the mission's title.
    static std::string GetMissionTerm(const MissionInfo& mission);

private:
    void Say(Ref<Character> player, const MissionInfo& mission, bool stay);

    DialogueHandle item;
};

}  // namespace Brennik::Tolvik
