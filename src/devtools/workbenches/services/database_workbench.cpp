/*
 * Offers buttons that send single requests to the authentication and database services, with the
 * captured log beside them. Setup creates and links the services, and the GUI then draws one of
 * two pages: ordinary calls, or writes that probe the server's rules. Both pages share one flag
 * that allows a single request at a time, raised by Request and lowered by the answer. The
 * environment has to be fetched before the buttons that need it become usable.
 */
#include <numeric>

#include "common/sponkler.h"
#include "devtools/workbenches/rigs/log_capture.h"
#include "devtools/workbenches/workbench.h"
#include "engine/device/window.h"
#include "engine/gui/gui.h"
#include "online/backend/cloud_database_service.h"
#include "online/matchmaking/matchmaking_preset.h"

namespace Brennik::Tolvik {
namespace {

// Makes up a player with random values on top of the default one, so repeated writes differ and
// can be told apart in the database.
Player GeneratePlayer() {
    Player player = Player::Default();
    player.name += fmt::format("#{}", Random::Range(0, 100));
    player.rank = Random::Range(0, 7);
    player.sponkler = Random::Range(-1, int(Sponklers::Random()));
    player.matchesRecorded = Random::Range(1, std::numeric_limits<int>::max());
    std::vector<float>& shares = player.stats.hitDistribution;
    // Overwrites the entries that the default player already has, so the number of shares stays
    // the same.
    std::ranges::generate(shares, Random::Value);
    const float sum = std::reduce(shares.begin(), shares.end());
    // Scales the shares to add up to 1: 0.9, 0.6 and 0.5 have a sum of 2 and become 0.45, 0.3 and
    // 0.25.
    for (float& share : shares) share /= sum;
    return player;
}

/// Drives the real backend services by hand, and tries the writes that the server must refuse. Its data buttons work
/// only against a server whose environment is "editor".
class DatabaseWorkbench : public AbstractWorkbench {
public:
    void OnEnable() override { log.emplace(); }
    void OnDisable() override { log.reset(); }

    std::vector<WorkbenchAction> Actions() override { return {}; }

    Routine Setup() override {
        authService = std::make_unique<CloudAuthService>();
        databaseService = std::make_unique<CloudDatabaseService>(Backend::LogLevel::Verbose);
        // Passes a plain pointer, so the database service doesn't own the authentication service,
        // which must outlive it.
        databaseService->SetAuthService(authService.get());
        // Errors go to the log, and through the capture they appear in the panel beside the
        // buttons.
        databaseService->OnServiceError.Add(
            this, [](const std::string& message) { Log::Error("Database error: {}", message); });
        co_await NextFrame();
    }

private:
    void OnGUIWorkbench() override {
        const Vec2 screen = Screen::Size();
        const auto area = Gui::Area({Vec2(8), screen - 8.0f});
        const auto row = Gui::Row({.grow = 1});
        {
            const auto column = Gui::Column({.width = 0.3f * screen.x});
            // The toolbar returns the chosen page, which is kept in a field because the GUI is
            // rebuilt from scratch on each draw.
            toolbarIndex =
                Gui::Toolbar(toolbarIndex, {"Standard API", "Rules Validation"}, {.height = 0.06f * screen.y});
            const auto buttons = Gui::ScrollView();
            toolbarIndex == 0 ? DrawStandardApi() : DrawRulesValidation();
        }
        const auto lines = Gui::ScrollView();
        // Reads the capture without a check, so it relies on OnEnable having created it.
        Gui::Panel(log->Text(), {.grow = 1, .align = Gui::Align::Left});
    }

    static bool Button(const char* text, bool enabled = true) {
        const float height = Screen::Size().y;
        return Gui::Button(text,
                           {.height = 0.06f * height, .fontSize = std::floor(0.04f * height), .enabled = enabled});
    }

    /// A button that starts a request, whose answer must go to `Finish`.
    bool Request(const char* text, bool needsEditor = true) {
        // Disabled while another request is under way, and, unless needsEditor is false, until the
        // environment is known to be the right one.
        const bool pressed = Button(text, !hasOngoingRequest && (isCorrectEnvironment || !needsEditor));
        // Takes effect at once, so buttons drawn later in the same pass are already disabled. The
        // flag is only added to here; lowering it is left to the answer.
        hasOngoingRequest |= pressed;
        return pressed;
    }

    // Makes a callback that frees the buttons again. It takes an argument of whatever type the
    // request answers with and ignores it, and it checks its reference first, since the answer may
    // come after the workbench is gone.
    auto Finish() {
        return [self = Ref(this)](const auto&) {
            if (self) self->hasOngoingRequest = false;
        };
    }

    void DrawStandardApi() {
        constexpr IntRangeValue Ratings{0, 1000};
        // One more than the preset's limit: a preset of 10 asks for 11.
        const int limit = matchmakingPreset->opponentFetchLimit + 1;
        // This and the next request pass false, because they have to work before the environment
        // is known.
        if (Request("Authenticate", false)) authService->SignInAsync(Finish());
        if (Request("Get environment", false)) {
            // Has its own callback instead of Finish, because the answer itself is needed. It must
            // therefore lower the request flag too, or the request buttons would stay disabled.
            databaseService->GetEnvironmentAsync([this](const std::string& environment) {
                isCorrectEnvironment = environment == "editor";
                hasOngoingRequest = false;
            });
        }
        if (Request("Get user data")) databaseService->GetUserDataAsync(Finish());
        if (Request("Get player data")) databaseService->GetPlayerDataAsync(Finish());
        if (Request("Query players")) databaseService->GetPlayerDataAsync(Ratings, limit, Finish());
        if (Request("Query players with timeout"))
            Start(databaseService->GetPlayerDataAsyncWithTimeout(Ratings, limit, Finish()));
        if (Request("Update user")) databaseService->SetUserDataAsync(User::Now(), Finish());
        if (Request("Update player")) databaseService->SetPlayerDataAsync(GeneratePlayer(), Finish());
        // These three use Button rather than Request: they wait for no answer, so they neither
        // raise the flag nor are held back by it.
        if (Button("Sign Out")) authService->SignOut();
        if (Button("Connect DB")) databaseService->Connect();
        if (Button("Disconnect DB")) databaseService->Disconnect();
    }

    void DrawRulesValidation() {
        const std::string stranger = "hi_i_am_not_valid";
        // Without a signed-in user there is no own id, and the tests on the own entry then address
        // the stranger's path instead.
        const std::string own = authService->IsUserValid() ? authService->GetAuthUser().userId : stranger;
        // Sends each test through one path, so an answer frees the buttons. Capturing by reference
        // is fine because the lambda is used only within this call.
        const auto set = [&](const std::string& path, const Node& value) {
            databaseService->SetAsync(path, value, Finish());
        };
        // This write passes a default Node and the next an empty map, so the two try different
        // values at the same path.
        if (Request("Try delete root")) set("/", {});
        if (Request("Try empty root")) set("/", Node::Map());
        if (Request("Try adding root entry")) set("/key", true);
        if (Request("Try change environment")) set("/environment", "changed");
        // Sends a complete generated player, so that the foreign path is what the test is about,
        // not a missing field.
        if (Request("Try set other player")) set("/players/" + stranger, ToJson(GeneratePlayer()));
        if (Request("Try delete own player")) set("/players/" + own, {});
        if (Request("Try remove player name")) set("/players/" + own + "/name", {});
        // Adds one unknown field below the player's own entry and leaves the other fields out of
        // the write.
        if (Request("Try adding extra player data")) set("/players/" + own + "/hi_i_should_not_be_here", true);
        if (Request("Try set other user")) set("/users/" + stranger, ToJson(User::Now()));
        if (Request("Try delete own user")) set("/users/" + own, {});
        if (Request("Try remove user timestamp")) set("/users/" + own + "/timestamp", {});
        if (Request("Try adding extra user data")) set("/users/" + own + "/hi_i_should_not_be_here", true);
    }

    Ref<MatchmakingPreset> matchmakingPreset;
    // Declared before the database service, so it is destroyed after it; the pointer handed over
    // in Setup stays valid for that long.
    std::unique_ptr<IAuthService> authService;
    std::unique_ptr<IDatabaseService> databaseService;
    bool hasOngoingRequest = false;
    // Starts false, so the buttons that need the right environment are disabled until "Get
    // environment" has answered with "editor".
    bool isCorrectEnvironment = false;
    std::optional<LogCapture> log;
    int toolbarIndex = 0;

    REFLECT(DatabaseWorkbench, AbstractWorkbench, matchmakingPreset)
};

}  // namespace

REGISTER(DatabaseWorkbench)

}  // namespace Brennik::Tolvik
