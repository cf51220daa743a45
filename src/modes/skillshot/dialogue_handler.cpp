/*
 * Has the player's character speak mission objectives and remarks, in the character's own colour.
 * `item` is the handle of the latest bubble, used to stop it or to find out whether it is still
 * up.
 */
#include "modes/skillshot/dialogue_handler.h"

#include "characters/character.h"
#include "characters/look/character_visuals.h"
#include "modes/skillshot/missions/mission_info.h"
#include "platform/localization/game_localization.h"
#include "ui/dialogue/dialogue_service.h"

namespace Brennik::Tolvik {

void SkeetDialogueHandler::TeachMissionObjectives(Ref<Character> player, const MissionInfo& mission) {
    // `Say` overwrites `item`, so the old bubble has to be stopped while its handle is still here.
    Hide();
    Say(player, mission, true);
}

void SkeetDialogueHandler::RepeatMissionObjectives(Ref<Character> player, const MissionInfo& mission) {
    if (!item.IsRunning()) Say(player, mission, false);
}

std::string SkeetDialogueHandler::GetMissionTerm(const MissionInfo& mission) {
    const std::string words = GameLocalization::GetOptionalTranslation(mission.Term());
    // An empty translation counts as a missing one.
    return words.empty() ? mission.Title() : words;
}

void SkeetDialogueHandler::Remark(Ref<Character> player, const std::string& words) {
    Hide();
    item = DialogueLocator::Service()->Insult(player, words, player->Visuals()->GetColor(), false);
}

void SkeetDialogueHandler::Say(Ref<Character> player, const MissionInfo& mission, bool stay) {
    item = DialogueLocator::Service()->Insult(player, GetMissionTerm(mission), player->Visuals()->GetColor(), stay);
}

}  // namespace Brennik::Tolvik
