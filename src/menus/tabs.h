#pragma once

#include "menus/navigation/menu_section.h"
#include "platform/quality/quality_settings.h"

namespace Brennik::Tolvik {

class Armory;
class IPlayerProgress;
class Unlockables;

/// A tab whose screens show the saved progress.
class AbstractMenuSectionProgress : public AbstractMenuSection {
public:
    AbstractMenuSectionProgress(Section identifier, Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables)
        : AbstractMenuSection(identifier), progress(progress), unlockables(unlockables) {}

protected:
    Ref<IPlayerProgress> progress;
    Ref<Unlockables> unlockables;
};

/// A tab that stays locked until the player has earned the first stars.
class EarnedMenuSection : public AbstractMenuSectionProgress {
public:
    using AbstractMenuSectionProgress::AbstractMenuSectionProgress;

private:
    bool ValidateLocked() const override;
};

/// The tab of the player's character, the roster and the idle bonus.
class MenuSectionSponkler final : public EarnedMenuSection {
public:
    MenuSectionSponkler(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables)
        : EarnedMenuSection(Section::Sponkler, progress, unlockables) {}

    void Build() override;
};

/// The tab of the guns.
class MenuSectionArmory final : public EarnedMenuSection {
public:
    MenuSectionArmory(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables, Ref<Armory> armory)
        : EarnedMenuSection(Section::Armory, progress, unlockables), armory(armory) {}

    void Build() override;

private:
    Ref<Armory> armory;
};

/// The tab of trophies, crowns and rank.
class MenuSectionAchievements final : public EarnedMenuSection {
public:
    MenuSectionAchievements(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables)
        : EarnedMenuSection(Section::Achievements, progress, unlockables) {}

    void Build() override;
};

/// The tab that opens the shop, and goes back to where the player was when that closes.
class MenuSectionShop final : public EarnedMenuSection {
public:
    MenuSectionShop(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables)
        : EarnedMenuSection(Section::Shop, progress, unlockables) {}

    void Refresh() override;
    void Visibility(bool value) override;
};

/// The tab of the settings.
class MenuSectionSettings final : public EarnedMenuSection {
public:
    MenuSectionSettings(Ref<IPlayerProgress> progress, Ref<Unlockables> unlockables,
                        Ref<Quality::ExtraQualitySettings> quality)
        : EarnedMenuSection(Section::Settings, progress, unlockables), quality(quality) {}

    void Build() override;

private:
    Ref<Quality::ExtraQualitySettings> quality;
};

}  // namespace Brennik::Tolvik
