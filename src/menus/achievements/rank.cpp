/*
 * Sets the player's rank against a ladder of brackets. The presenter builds the brackets once, in
 * its constructor, and each refresh hands them to the view together with the rank that the profile
 * holds as seen. The view pairs widgets and brackets by position and lights the one whose index
 * equals that rank.
 */
#include "menus/achievements/rank.h"

#include "platform/localization/formatting_utils.h"
#include "progression/player_progress.h"

namespace Brennik::Tolvik {

using namespace GameLocalization;

void RankBracketWidget::SetBracketInfo(const RankBracketData& data) {
    bracketIndexField->SetText(FormattingUtils::Digits(data.bracketIndex, 2));
    percentageField->SetText(fmt::format("{}%", data.percentage));
}

void RankBracketWidget::SetState(bool currentlyOccupiedBracket) {
    highlightImage->SetColor(currentlyOccupiedBracket ? highlightColor : inactiveColor);
    playerMark->SetActive(currentlyOccupiedBracket);
    bracketTitleField->SetText(GetTranslation("Menu/Achievements/Rank/Title"));
}

void RankWidget::SetState(Rank rank) {
    rankText->SetText(GetRank(int(rank)));
    SetSprite(badgeLibrary->Get(std::string(NameOf(rank))));
}

void MenuSectionAchievementRankPresenterView::Refresh(Rank seenRank, const std::vector<RankBracketData>& brackets) {
    // This header stays if no bracket matches the rank.
    std::string header = GetTranslation("Menu/Achievements/Rank/NotRanked");
    for (size_t i = 0; i < bracketWidgets.size(); ++i) {
        // A view with more widgets than brackets makes `at` throw; with fewer widgets, the last
        // brackets go unshown.
        const RankBracketData& bracket = brackets.at(i);
        const bool isOccupied = bracket.bracketIndex == int(seenRank);
        bracketWidgets[i]->SetBracketInfo(bracket);
        bracketWidgets[i]->SetState(isOccupied);
        if (isOccupied)
            header = fmt::format("{} {}%", GetTranslation("Menu/Achievements/Rank/Top"), bracket.percentage);
    }
    headerRankText->SetText(header);
    rankWidget->SetState(seenRank);
}

MenuSectionAchievementRankPresenter::MenuSectionAchievementRankPresenter(Ref<IPlayerProgress> progress)
    : MenuSectionPresenter(Section::AchievementsRank, typeid(MenuSectionAchievementRankPresenter)), progress(progress) {
    // Each bracket keeps its rank's enum value, which is what the view compares with
    // `int(seenRank)`.
    for (int rank = int(Rank::Rank1); rank <= int(Rank::Rank10); ++rank) {
        brackets.push_back({rank, DynamicContent::GetTotalPercentageForRank(rank)});
    }
}

void MenuSectionAchievementRankPresenter::Refresh() {
    if (view) view->Refresh(progress->Profile()->SeenRank(), brackets);
}

REGISTER(RankBracketWidget)
REGISTER(RankWidget)
REGISTER(MenuSectionAchievementRankPresenterView)

}  // namespace Brennik::Tolvik
