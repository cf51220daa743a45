#pragma once

#include <string>

#include "common/game_mode.h"
#include "engine/core/node.h"
#include "framework/services/locator.h"

namespace Brennik::Tolvik {

ENUMERATION(GdprAction, ChangeSettings, Play)

/// The events that the game reports. An implementation only decides where they go.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    void TriggerAppStartEvent();
    void TriggerDeviceInfoEvent();
    void TriggerGdprActionEvent(GdprAction action);
    void TriggerTutorialStarted();
    void TriggerTutorialCompleted();
    void TriggerGameModeStarted(const std::string& levelName, GameMode mode, int level, const std::string& character,
                                const std::string& weapon);
    void TriggerGameModeEnded(const std::string& levelName, GameMode mode, bool completed, int level,
                              const std::string& character, const std::string& weapon, int stars, int rank);
    void TriggerPlayerProgress(int playerLevel, int stars, int sponklers, int weaponSkins, int crowns, int trophies,
                               int rank, int coins);
    void TriggerPlayerRank(int rank, int score, int duels);

protected:
    struct Report {
        std::string name;
        std::string logTitle;
        Node parameters = Node::Map();
        /// Goes before the parameters when sent; the log has it in its title.
        Node subject = Node::Map();
    };

    virtual void Deliver(const Report& report) = 0;
};

/// Sends nothing, and writes each event to the log instead.
class NullAnalyticsService final : public IAnalyticsService {
    void Deliver(const Report& report) override;
};

using AnalyticsLocator = Locator<IAnalyticsService, NullAnalyticsService>;

}  // namespace Brennik::Tolvik
