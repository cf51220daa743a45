#pragma once

#include "engine/core/enumeration.h"

namespace Brennik::Tolvik {

// clang-format off
/// What a menu's button asks for. The numbers come in tens, by screen.
ENUMERATION(MenuSectionActions,
    None = 0, Play = 1, Claim = 2, Bell = 3, Info = 4,
    PurchaseGunSkin = 10, PreviousGunSkin = 11, NextGunSkin = 12,
    ConfirmName = 20, ChangeFlag = 21, ChangeName = 22,
    PurchaseRandomSponkler = 30, InstagramLink = 31, PreviousSponkler = 32, NextSponkler = 33,
    SelectSponklerSkinDefault = 34, SelectSponklerSkinGradient = 35,
    ToggleAudio = 50, Contact = 51, Privacy = 53, Rate = 54, Credits = 55, Games = 56,
    CollectDataOn = 60, CollectDataOff = 61, ReadMore = 62,
    Back = 100)

/// What a button asks for during a game or on its result screen.
ENUMERATION(GameplayActions,
    None = 0, Quit = 1, Retry = 2, Pause = 3, PurchaseMedkit = 4, IgnoreMedkit = 5, Info = 6, Starbar = 7,
    InGameSettings = 11, ResumeGame = 12)
// clang-format on

}  // namespace Brennik::Tolvik
