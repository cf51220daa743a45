#pragma once

#include <fmt/format.h>

#include "engine/core/node.h"
#include "support/world_test.h"

namespace Brennik {

/// Plays the real game from its main menu, as a returning player with all tabs open, and reads what it saved.
class MenuPlaytest : public testing::Test {
protected:
    MenuPlaytest() { StartWith(R"("consumables": {"coins": 0})"); }

    /// Replaces the save by one with these records.
    void StartWith(std::string_view records) {
        constexpr std::string_view Progress = R"(
            "onboarding": {"state": 2, "isFirstBotTournamentCompleted": true}, "sessions": 2,
            "levels": [{"level": 1, "starsSeen": 2,
                        "gameModes": {"modes": [{"identifier": "tournament", "starsCollected": 2, "starsTotal": 12}]}}])";
        Files::Write(SaveFile(), fmt::format("{{{}, {}}}", Progress, records));
    }

    /// Runs the script and closes the game.
    void Play(const std::string& script, std::vector<std::string> options = {}) {
        options.insert(options.end(), {"--data-dir", folder.GetPath(), "--clock", "2026-01-15T10:00:00"});
        const ProgramRun run = RunPlaytest(options, "until button \"Armory\"\n" + script);
        EXPECT_EQ(run.exitCode, 0) << run.err;
    }

    /// Script lines that press each button once it is there.
    static std::string Taps(std::initializer_list<std::string_view> buttons) {
        std::string lines;
        for (const auto button : buttons)
            lines += fmt::format("until button \"{0}\" within 5\ntap \"{0}\"\nwait 0.5\n", button);
        return lines;
    }
    static std::string Expect(std::string_view text) { return fmt::format("expect text \"{}\"\n", text); }
    static inline const std::string DismissReward = "until text \"to continue\" within 8\ntap 0.01 0.01\nwait 1.5\n";

    /// One field of the saved file, as JSON.
    std::string Saved(const std::string& record, const std::string& field) const {
        std::string text = ToJsonText(ParseYaml(*Files::Read(SaveFile()), "save")[record][field]);
        std::erase(text, '\n');
        return text;
    }
    /// One of the preferences kept beside the save, such as the language, as JSON.
    std::string Preference(const std::string& key) const {
        return ToJsonText(ParseYaml(*Files::Read(folder.GetPath() / "preferences.json"), "preferences")[key]);
    }

private:
    static constexpr std::string_view DeviceIdentifier = "00000000000000000000000000000000";  // that of all playtests

    Path SaveFile() const { return folder.GetPath() / fmt::format("PlayerProgressStorage-{}.json", DeviceIdentifier); }

    TemporaryFolder folder;
};

}  // namespace Brennik
