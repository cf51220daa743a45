#pragma once

#include <vector>

#include "common/rank.h"
#include "engine/canvas/label.h"
#include "menus/items/item_widget.h"
#include "menus/navigation/section_presenter.h"
#include "ui/style/sprite_library.h"
#include "ui/views/presenter_view.h"

namespace Brennik::Tolvik {

class IPlayerProgress;

/// A rank, and the share of all players that reach it.
struct RankBracketData {
    int bracketIndex = 0;
    int percentage = 0;
};

/// One step of the ladder of ranks.
class RankBracketWidget final : public MenuItemWidget {
public:
    void SetBracketInfo(const RankBracketData& data);
    void SetState(bool currentlyOccupiedBracket);

private:
    Ref<Image> highlightImage;
    Ref<Object> playerMark;
    Ref<Label> bracketTitleField, bracketIndexField, percentageField;
    Color highlightColor;
    Color inactiveColor;

    REFLECT(RankBracketWidget, MenuItemWidget, highlightImage, playerMark, bracketTitleField, bracketIndexField,
            percentageField, highlightColor, inactiveColor)
};

/// A rank's badge and name.
class RankWidget final : public MenuItemWidget {
public:
    void SetState(Rank rank);

private:
    Ref<Label> rankText;
    Ref<SpriteResourceLibraryAsset> badgeLibrary;

    REFLECT(RankWidget, MenuItemWidget, rankText, badgeLibrary)
};

/// The player's rank beside the ladder of all ten.
class MenuSectionAchievementRankPresenterView final : public AbstractPresenterView {
public:
    void Refresh(Rank seenRank, const std::vector<RankBracketData>& brackets);

private:
    Ref<Label> headerRankText;
    Ref<RankWidget> rankWidget;
    std::vector<Ref<RankBracketWidget>> bracketWidgets;

    REFLECT(MenuSectionAchievementRankPresenterView, AbstractPresenterView, headerRankText, rankWidget, bracketWidgets)
};

/// Shows the rank that the player was last told of.
class MenuSectionAchievementRankPresenter final : public MenuSectionPresenter<MenuSectionAchievementRankPresenterView> {
public:
    explicit MenuSectionAchievementRankPresenter(Ref<IPlayerProgress> progress);

    void Refresh() override;

private:
    Ref<IPlayerProgress> progress;
    std::vector<RankBracketData> brackets;
};

}  // namespace Brennik::Tolvik
