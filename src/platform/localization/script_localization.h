/*
 * Gives each fixed term a C++ name, so that a mistyped name fails to compile instead of giving an
 * empty text at run time. Every group is a struct of constexpr Term objects, and calling one
 * passes its key to GameLocalization::GetTranslation. Underscores inside a struct's name stand for
 * the slashes of the path, and the member is the path's last part. Only the key takes part in the
 * lookup, so renaming a struct or a member changes no text, while changing a key does.
 */
#pragma once

#include "platform/localization/game_localization.h"

/// The fixed terms, grouped by their paths: `ScriptLocalization::Hint::Continue()` is the text of "Hint/Continue".

namespace Brennik::Tolvik::ScriptLocalization {

// Holds just a view of its key, so the characters must outlive it. The string literals below last
// as long as the program.
struct Term {
    std::string_view key;

    // Translates on each call, so a caller that stores the string keeps the old language after a
    // change. Names in braces are still in the result, which has to go through
    // GameLocalization::ApplyParameters to fill them in.
    std::string operator()() const { return GameLocalization::GetTranslation(key); }
};

struct Gameplay_Hint {
    static constexpr Term Draw{"Gameplay/Hint/Draw"};
};

struct Gameplay_Tournament_First {
    static constexpr Term Title{"Gameplay/Tournament/First/Title"};
    static constexpr Term Description{"Gameplay/Tournament/First/Description"};
};

// There is no Title here, so code that treats First, Between and Last alike can't ask for one.
struct Gameplay_Tournament_Between {
    static constexpr Term Description{"Gameplay/Tournament/Between/Description"};
};

struct Gameplay_Tournament_Last {
    static constexpr Term Title{"Gameplay/Tournament/Last/Title"};
    static constexpr Term Description{"Gameplay/Tournament/Last/Description"};
};

struct Hint {
    static constexpr Term Continue{"Hint/Continue"};
};

struct Hint_Character {
    static constexpr Term Locked{"Hint/Character/Locked"};
    static constexpr Term Selected{"Hint/Character/Selected"};
    static constexpr Term Unlocked{"Hint/Character/Unlocked"};
};

// Locked is a group here, with two texts under it, whereas Hint_Character::Locked is itself a
// text.
struct Hint_Guns_Locked {
    static constexpr Term Text{"Hint/Guns/Locked/Text"};
    static constexpr Term Title{"Hint/Guns/Locked/Title"};
};

struct Hint_Result {
    static constexpr Term Retry{"Hint/Result/Retry"};
    static constexpr Term Reward{"Hint/Result/Reward"};
};

struct Hint_Starbar {
    static constexpr Term NextReward{"Hint/Starbar/NextReward"};
};

struct Hint_Starbar_Hourglass {
    static constexpr Term Locked{"Hint/Starbar/Hourglass/Locked"};
    static constexpr Term Unlocked{"Hint/Starbar/Hourglass/Unlocked"};
};

struct Hint_Starbar_NextLevel {
    static constexpr Term Locked{"Hint/Starbar/NextLevel/Locked"};
    static constexpr Term Unlocked{"Hint/Starbar/NextLevel/Unlocked"};
};

struct Hint_UpdateName {
    static constexpr Term ChooseFlag{"Hint/UpdateName/ChooseFlag"};
    static constexpr Term InvalidName{"Hint/UpdateName/InvalidName"};
};

struct Menu_Matchmaking {
    static constexpr Term Connecting{"Menu/Matchmaking/Connecting"};
    static constexpr Term Offline{"Menu/Matchmaking/Offline"};
};

struct Menu_Tournament {
    static constexpr Term Title{"Menu/Tournament/Title"};
    static constexpr Term Description{"Menu/Tournament/Description"};
    static constexpr Term Rank{"Menu/Tournament/Rank"};
};

struct Menu_UpdateName {
    static constexpr Term ConfirmName{"Menu/UpdateName/ConfirmName"};
    static constexpr Term InputNamePlaceholder{"Menu/UpdateName/InputNamePlaceholder"};
};

// A C++ name can't begin with a digit, hence the underscores. The keys end in a plain 0 and 1.
struct Onboarding_Fling_Hint {
    static constexpr Term _0{"Onboarding/Fling/Hint/0"};
    static constexpr Term _1{"Onboarding/Fling/Hint/1"};
};

struct Onboarding_Medkit {
    static constexpr Term Refill{"Onboarding/Medkit/Refill"};
};

struct Onboarding_Starbar {
    static constexpr Term GetMoreStars{"Onboarding/Starbar/GetMoreStars"};
};

struct Onboarding_Tournament {
    static constexpr Term Play{"Onboarding/Tournament/Play"};
};

struct Onboarding_Tutorial {
    static constexpr Term Handheld{"Onboarding/Tutorial/Handheld"};
    static constexpr Term Welcome{"Onboarding/Tutorial/Welcome"};
};

struct Onboarding_Tutorial_Aim {
    static constexpr Term Start{"Onboarding/Tutorial/Aim/Start"};
    static constexpr Term Hint{"Onboarding/Tutorial/Aim/Hint"};
    static constexpr Term Complete{"Onboarding/Tutorial/Aim/Complete"};
};

struct Onboarding_Tutorial_Shoot {
    static constexpr Term Start{"Onboarding/Tutorial/Shoot/Start"};
    static constexpr Term Hint{"Onboarding/Tutorial/Shoot/Hint"};
    static constexpr Term Complete{"Onboarding/Tutorial/Shoot/Complete"};
};

// This group and Onboarding_Tutorial_End have no Hint, unlike those for Aim and Shoot.
struct Onboarding_Tutorial_Can {
    static constexpr Term Start{"Onboarding/Tutorial/Can/Start"};
    static constexpr Term Complete{"Onboarding/Tutorial/Can/Complete"};
};

struct Onboarding_Tutorial_End {
    static constexpr Term Start{"Onboarding/Tutorial/End/Start"};
    static constexpr Term Complete{"Onboarding/Tutorial/End/Complete"};
};

// The number is part of each member's name, so a rank known only at run time can't select one
// here. GameLocalization::GetRank takes it as an argument.
struct Progress_Rank {
    static constexpr Term Rank0{"Progress/Rank/Rank0"};
    static constexpr Term Rank1{"Progress/Rank/Rank1"};
    static constexpr Term Rank2{"Progress/Rank/Rank2"};
    static constexpr Term Rank3{"Progress/Rank/Rank3"};
    static constexpr Term Rank4{"Progress/Rank/Rank4"};
    static constexpr Term Rank5{"Progress/Rank/Rank5"};
    static constexpr Term Rank6{"Progress/Rank/Rank6"};
};

}  // namespace Brennik::Tolvik::ScriptLocalization
