#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/hit_area.h"
#include "common/sponkler.h"
#include "common/weapon_name.h"
#include "engine/core/event.h"

namespace Brennik::Tolvik {

/// The texts of one information box.
struct InfoLocalization {
    std::string header, body;
};

/// The texts of the prompt to rate the game.
struct RateLocalization {
    std::string title, message, rate, postpone, reject;
};

/// Supplies the values that a text names in braces, such as `{RANK}`.
class ITextParameterSource {
public:
    virtual ~ITextParameterSource() = default;
    /// Empty for a name that it doesn't know.
    virtual std::string GetParameterValue(std::string_view name) const = 0;
};

/// Every text that the player reads, by its term, in the current language.
namespace GameLocalization {

/// The pictures that a text can hold, by their index in the sheet.
ENUMERATION(SpriteSymbols, SponklerHat, Trophy, Gun, Crown, Star, SponklerCoinSmall, SponklerCoinBig, Profile, Bullet)

namespace Parameters {
inline constexpr std::string_view Rank = "RANK", Level = "LEVEL", Name = "NAME";
}

struct Language {
    std::string name;  // in its own words
    std::string code;
};

/// After every `SetLanguage`.
inline Event<> OnLanguageChanged;

/// Falls back to English. A term that English lacks too is reported as missing and gives an empty text.
std::string GetTranslation(std::string_view term);
/// The same for a term that need not exist.
std::string GetOptionalTranslation(std::string_view term);
/// The translation with `{0}`, `{1}`... replaced.
std::string GetTranslation(std::string_view term, const std::vector<std::string>& arguments);

/// Fills in the names in braces, from `local` first and then from the sources. No lookup here does so by itself.
std::string ApplyParameters(std::string_view text, const ITextParameterSource* local = nullptr);
/// It counts until it dies or is removed.
void AddParameterSource(Ref<const ITextParameterSource> source);
void RemoveParameterSource(Ref<const ITextParameterSource> source);

std::string GetRank(int rank);
std::string GetSponklerName(Sponkler sponkler);
std::string GetWeaponName(WeaponName weapon);
std::string GetWeaponSkinByIndex(int index);
std::string GetDamageChartField(HitArea area);
std::string GetDamageChartDeadMeat(Sponkler sponkler);
std::string GetURL(std::string_view id);
std::string GetLevelTitle(int identifier);
std::string GetIdleStreakText(int characters, int streak);
InfoLocalization GetTournamentInfo();
RateLocalization GetRateText();
/// The rich-text tag that shows it.
std::string GetSpriteSymbol(SpriteSymbols symbol, int tint = 1);

/// All of the practice opponents' names, which are at least `count`.
std::vector<std::string> GetHardcodedBots(int count);
/// `count` names in a random order; they repeat when they run out.
std::vector<std::string> GetAgainstSelfBots(int count);
std::vector<std::string> BotFallback(int count, std::string_view name);

/// The language that the player chose; until they do, the system's where the game offers it, else English.
const std::string& GetSelectedLanguageCode();
/// The code that an earlier run saved, which may be one that the game has no texts for; else the current one.
std::string GetRememberedLanguageCode();
/// Whether the content has texts in that language.
bool HasTexts(std::string_view code);
bool IsLanguageAvailable(std::string_view code);
/// Those on offer, English first. A development build also lists those that are switched off.
std::vector<Language> GetLanguages();
/// -1 when the current one isn't on offer.
int GetSelectedLanguageIndex();
/// Remembered for later runs. An unknown code leaves the language as it is.
void SetLanguage(std::string_view code);

}  // namespace GameLocalization

}  // namespace Brennik::Tolvik
