/*
 * Settles which weapon the coming game uses, stores it on the blackboard and presents it before
 * the host state takes over. The presentation uncovers the screen and covers it again, so the host
 * can load its scenes unseen.
 */
#include "app/states/pre_game.h"

#include "app/states/game_hosts.h"
#include "app/states/main_menu.h"
#include "hud/weapon_presentation.h"
#include "menus/navigation/ui_facade.h"

namespace Brennik::Tolvik {

Routine PreGameState::PresentWeaponSequence(Ref<WeaponCase> weaponCase) {
    LoadingPresenter& loading = *Blackboard().loadingPresenter;
    const Ref<WeaponItem> weapon = weaponCase->GetWeaponBySkin(Blackboard().SelectedWeaponSkin());
    GameplayWeaponPresenter weaponPresenter;
    // A case without the selected skin shows its default weapon instead.
    weaponPresenter.SetWeapon(weapon ? weapon : weaponCase->Default());

    // The weapon is shown behind the cover and hidden behind it again, so the player sees neither
    // step.
    co_await weaponPresenter.ShowSequence();
    co_await loading.SetModeSequence(LoadingMode::Background);
    UIFacade::SetMode(UIMode::Background);
    co_await weaponPresenter.PresentWeaponSequence();
    co_await loading.SetModeSequence(LoadingMode::Overlay);
    co_await weaponPresenter.HideSequence();
}

Routine ApplicationPreTournamentState::Enumerator() {
    Blackboard().SelectedWeaponCase = Blackboard().unlockables->GetRandomWeapon();
    co_await PresentWeaponSequence(Blackboard().SelectedWeaponCase);
    ChangeState<ApplicationTournamentState>();
}

Routine ApplicationPreSkillshotState::Enumerator() {
    const Ref<SponklerMissionAsset> mission = Blackboard().SelectedGameMode().As<SponklerMissionAsset>();
    if (!mission) {
        Log::Warning("The chosen card holds no mission");
        // Without a mission there is no weapon or game to prepare, so the player returns to the
        // menu.
        ChangeState<ApplicationMainMenuState>();
        co_return;
    }
    const Ref<WeaponCase> weaponCase = mission->GetWeaponCase();
    Blackboard().SelectedWeaponCase = weaponCase;
    // The exchange records the case whether or not it is presented. Two missions in a row with the
    // same case present it once.
    if (std::exchange(previousWeaponCase, weaponCase) != weaponCase) co_await PresentWeaponSequence(weaponCase);
    // Needed when the presentation was skipped, as nothing has covered the menu yet.
    co_await Blackboard().loadingPresenter->SetModeSequence(LoadingMode::Overlay);
    ChangeState<ApplicationSkillshotState>();
}

}  // namespace Brennik::Tolvik
