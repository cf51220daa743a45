#pragma once

#include <memory>
#include <vector>

#include "engine/core/enumeration.h"
#include "engine/core/routine.h"

namespace Brennik::Tolvik {

// clang-format off
/// A place in the menu. The names are also the keys of icons, terms and templates.
ENUMERATION(Section,
    None, Level, Starbar, Tournament, Skillshot, SuperSkillshot, FunSkillshot,
    Sponkler, SponklerProfile, SponklerCharacters, SponklerIdleBonus,
    Armory, Guns,
    Achievements, AchievementsTrophies, AchievementsCrowns, AchievementsRank, AchievementsMedals,
    Shop,
    Settings = 23, SettingsProfile, SettingsQuality, SettingsLanguage, SettingsMisc, SettingsPrivacy,
    LevelUp, TimerCountdown)
// clang-format on

class IMenuSection;
using MenuSections = std::vector<std::shared_ptr<IMenuSection>>;

/// A node of the menu's tree: a tab, or one of its screens.
class IMenuSection {
public:
    virtual ~IMenuSection() = default;

    virtual Section Identifier() const = 0;
    /// A tab's screens. Hidden ones come last, because a button's index is its screen's.
    virtual MenuSections Sections() const { return {}; }
    /// Its button can't be pressed.
    virtual bool IsLocked() const { return false; }
    /// It has no button, and only navigation reaches it.
    virtual bool IsHidden() const { return false; }
    /// It gets a close button while the tab bar is away.
    virtual bool IsCloseEnabled() const { return true; }

    /// Once, a tab before its screens.
    virtual void Build() {}
    /// Whenever the menu is rebuilt; for a screen, only if its tab is open.
    virtual void ValidateState() {}
    /// Before it becomes the current one, also when it already is.
    virtual void Refresh() {}
    virtual void Visibility(bool /*value*/) {}
    /// Once it shows. The interface takes no input until this ends.
    virtual Routine OpenSequence() { return {}; }
};

/// A section without a screen of its own.
class AbstractMenuSection : public Tracked, public IMenuSection {
public:
    explicit AbstractMenuSection(Section identifier) : identifier(identifier) {}

    Section Identifier() const final { return identifier; }
    MenuSections Sections() const final { return sections; }
    bool IsLocked() const final { return isLocked; }
    void ValidateState() override { isLocked = ValidateLocked(); }

protected:
    virtual bool ValidateLocked() const { return false; }

    MenuSections sections;

private:
    Section identifier;
    bool isLocked = false;
};

/// Stands in for a tab or a screen where a tree is wanted without screens.
class MenuSectionStub final : public AbstractMenuSection {
public:
    explicit MenuSectionStub(Section identifier, bool locked = false)
        : AbstractMenuSection(identifier), locked(locked) {}

private:
    bool ValidateLocked() const override { return locked; }

    bool locked;
};

}  // namespace Brennik::Tolvik
