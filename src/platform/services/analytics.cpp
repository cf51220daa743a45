/*
 * Turns the game's events into reports and hands them to the virtual `Deliver`, which decides
 * where they go. A report has a name and a log title, and where there is something to tell, a map
 * of parameters or a subject. The helpers at the top gather the data about the run and the device,
 * and the part that the start and the end of a game mode share. The null service at the bottom
 * writes a report to the log as text.
 */
#include "platform/services/analytics.h"

#include "engine/core/log.h"
#include "engine/core/node_map.h"
#include "engine/device/window.h"
#include "platform/quality/quality_chooser.h"
#include "platform/quality/quality_settings.h"
#include "platform/quality/screen_utils.h"

namespace Brennik::Tolvik {
namespace {

Node GetAppStartData() {
    // Until a level has been set, the current one is the highest, so an event sent before that
    // carries the highest level's name.
    const Quality::QualityLevels& levels = Quality::QualityLevels::Get();
    return MapOf({{"quality", levels.All().at(levels.Current()).name}});
}

Node GetDeviceInfoData() {
    const Quality::DeviceConfig device = Quality::DeviceConfig::Measure();
    // The native size keeps the report free of later window changes and of the lowered 3D
    // resolution. A screen of 1080 by 1920 is sent as 1080x1920 with the aspect 9:16.
    const glm::ivec2 size = Quality::ScreenUtils::NativeScreenSize();
    const glm::ivec2 aspect = Quality::ScreenUtils::ComputeExactAspectRatio(size.x, size.y);
    return MapOf({
        {"screen", fmt::format("{}x{}, {}dpi", size.x, size.y, Screen::Dpi())},
        {"aspect_ratio", fmt::format("{}:{}", aspect.x, aspect.y)},
        {"is_tablet", Quality::ScreenUtils::IsTablet()},
        {"cpu_count", device.processorCount},
        {"gfx_shader_level", device.shaderLevel},
        {"gfx_memory_size", device.vram},
        {"gfx_max_texture_size", device.maxTextureSize},
        {"misc", fmt::format("{}MB (RAM), {}MHz (CPU)", device.sram, device.processorFrequency)},
    });
}

// Used for both the start and the end of a game mode, so that the two events carry the same four
// keys and can be matched.
Node GameModeData(GameMode mode, int level, const std::string& character, const std::string& weapon) {
    return MapOf({{"mode", NameOf(mode)}, {"level", level}, {"character", character}, {"weapon", weapon}});
}

}  // namespace

void IAnalyticsService::TriggerAppStartEvent() { Deliver({"app_start", "TriggerAppStartEvent", GetAppStartData()}); }

void IAnalyticsService::TriggerDeviceInfoEvent() {
    Deliver({"device_info", "TriggerDeviceInfoEvent", GetDeviceInfoData()});
}

void IAnalyticsService::TriggerGdprActionEvent(GdprAction action) {
    // The action travels as the subject, which the null service doesn't print, so the title has to
    // repeat it for the log.
    Deliver({.name = "gdpr_user_action",
             .logTitle = "TriggerGdprActionEvent: " + NameOf(action),
             .subject = MapOf({{"action", NameOf(action)}})});
}

void IAnalyticsService::TriggerTutorialStarted() { Deliver({"tutorial_start", "TriggerTutorialStarted"}); }

void IAnalyticsService::TriggerTutorialCompleted() { Deliver({"tutorial_complete", "TriggerTutorialCompleted"}); }

void IAnalyticsService::TriggerGameModeStarted(const std::string& levelName, GameMode mode, int level,
                                               const std::string& character, const std::string& weapon) {
    Deliver({"level_start", "TriggerGameModeStarted: " + levelName, GameModeData(mode, level, character, weapon),
             MapOf({{"level_name", levelName}})});
}

void IAnalyticsService::TriggerGameModeEnded(const std::string& levelName, GameMode mode, bool completed, int level,
                                             const std::string& character, const std::string& weapon, int stars,
                                             int rank) {
    Node parameters = GameModeData(mode, level, character, weapon);
    // Added to the shared four, and sent for a failed level as well as a completed one; the
    // event's name alone tells the two apart.
    parameters.Set("stars", stars);
    parameters.Set("rank", rank);
    Deliver({completed ? "level_complete" : "level_fail", "TriggerGameModeEnded: " + levelName, parameters,
             MapOf({{"level_name", levelName}})});
}

void IAnalyticsService::TriggerPlayerProgress(int playerLevel, int stars, int sponklers, int weaponSkins, int crowns,
                                              int trophies, int rank, int coins) {
    // `level` is the player's own level here, while the game mode events use the same key for the
    // level being played.
    Deliver({"player_progress", "TriggerPlayerProgress",
             MapOf({{"level", playerLevel},
                    {"stars", stars},
                    {"sponklers", sponklers},
                    {"skins", weaponSkins},
                    {"crowns", crowns},
                    {"trophies", trophies},
                    {"rank", rank},
                    {"coins", coins}})});
}

void IAnalyticsService::TriggerPlayerRank(int rank, int score, int duels) {
    Deliver({"player_rank", "TriggerPlayerRank", MapOf({{"rank", rank}, {"score", score}, {"duels", duels}})});
}

void NullAnalyticsService::Deliver(const Report& report) {
    // Without parameters and subject, as for the tutorial events, the title stands alone. A GDPR
    // action has a subject only, so it gets the prefix but no lines below.
    const bool isPlain = report.parameters.Size() == 0 && report.subject.Size() == 0;
    std::string text = (isPlain ? "" : "[AnalyticsHelper] ") + report.logTitle;
    for (int i = 0; i < report.parameters.Size(); ++i) {
        text += fmt::format("\n  {}: {}", report.parameters.Keys()[i], report.parameters.At(i).AsText());
    }
    // The text goes in as an argument, not as the format, so braces in a level's name are printed
    // as they are.
    Log::Info("{}", text);
}

}  // namespace Brennik::Tolvik
