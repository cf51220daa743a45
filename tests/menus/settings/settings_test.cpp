/*
 * Plays scripts of taps, typing and expectations through the settings menus and then reads what
 * was saved. The helpers return pieces of script that the tests join with + and hand to Play. The
 * last test instead runs the name dialog alone in a test world, where it can set the text field
 * directly and watch it frame by frame.
 */
#include "engine/canvas/text_field.h"
#include "engine/core/probe.h"
#include "engine/device/input.h"
#include "menus/menu_playtest.h"
#include "menus/settings/name_dialog.h"

namespace Brennik {
namespace {

class SettingsMenus : public MenuPlaytest {
protected:
    // Pieces are joined without a separator, so each has to end its own last line, as the final \n
    // does here.
    static std::string Type(std::string_view text) { return fmt::format("type \"{}\"\nwait 0.1\n", text); }

    const std::string back = "key Escape\nwait 0.5\n";
};

TEST_F(SettingsMenus, QualitySoundPrivacyAndLanguageAreKept) {
    // The buttons carry the present state: tapping "Sound on" turns it off. After the switch to
    // Deutsch the quality page must already use the new language.
    Play(Taps({"Settings", "SettingsQuality", "Medium", "SettingsMisc", "Sound on", "Privacy", "Refuse"}) + back +
         Expect("Sound off") + Taps({"SettingsLanguage", "Deutsch", "SettingsQuality"}) + Expect("Niedrig"));
    EXPECT_EQ(Saved("settings", "quality"), "1");
    EXPECT_EQ(Saved("settings", "audioMode"), "0");
    EXPECT_EQ(Saved("settings", "adsConsent"), "false");
    EXPECT_EQ(Preference("Language"), R"("de")");

    // The second run starts from what the first one saved: German labels and no sound. The chosen
    // quality, Mittel, is no longer a button, while Hoch still can be picked.
    Play(Taps({"Settings", "SettingsQuality"}) + "expect button \"Hoch\"\nexpect not button \"Mittel\"\n" +
         Taps({"SettingsMisc"}) + Expect("Ton aus") + "expect not button \"WinStars\"\n");
}

TEST_F(SettingsMenus, OnlyPagesThatAreThereAreOffered) {
    const std::string toPrivacy = Taps({"Settings", "SettingsMisc", "Privacy"});
    // Without a server the privacy page has nothing to opt out of, and without a store address the
    // rating dialog can only say so.
    Play(Taps({"Sponkler", "SponklerCharacters"}) + "expect not text \"Follow us\"\n" + toPrivacy +
         Expect("Nothing is sent") + "expect not button \"ReadMore\"\nexpect not button \"OptOut\"\n" + back +
         Taps({"Rate us"}) + Expect("no store page") + back + "expect not button \"Postpone\"\n");

    // The same pages with both addresses given: the privacy text changes and OptOut appears, and
    // rating logs the address it opens.
    Play(toPrivacy + Expect("server keeps") + "expect not text \"Nothing is sent\"\nexpect button \"OptOut\"\n" + back +
             Taps({"Rate us", "Rate it"}) + "expect log \"Opening https://example.com/rate\"\n",
         {"--server", "http://127.0.0.1:1", "--set", "RateGameSettings.storeUrl=https://example.com/rate"});
}

TEST_F(SettingsMenus, TheNameDialogTakesAValidNameAndAFlag) {
    // A lone B is below the minimum of 2, so Confirm brings up the hint and the dialog stays. The
    // next typing adds to it: "B" and "illy <Kid>" become "Billy Kid" without the brackets. The
    // menu shows it in capitals, but it is saved as typed.
    Play(Taps({"Settings", "ChangeName"}) + Type("B") + Taps({"Confirm"}) + Expect("2 to 24") + Taps({"Name"}) +
         Type("illy <Kid>") + Taps({"Flag", "AR"}) + Taps({"Confirm"}) + "expect not button \"Confirm\"\n" +
         Expect("BILLY KID"));
    EXPECT_EQ(Saved("profile", "name"), R"("Billy Kid")");
    EXPECT_EQ(Saved("profile", "country"), R"("AR")");
    EXPECT_EQ(Saved("profile", "hasUpdatedName"), "true");
    EXPECT_EQ(Saved("profile", "hasUpdatedFlag"), "true");
}

TEST_F(SettingsMenus, ALetterThatNoNameMayHoldIsDroppedWithAHint) {
    // The five letters that are left would be long enough, so it is the dropped character that
    // brings up the hint.
    Play(Taps({"Settings", "ChangeName"}) + Type("Billy<") + "wait 1\nexpect not text \"<\"\n" + Expect("2 to 24"));
}

TEST_F(SettingsMenus, AFilteredNameIsRefusedAndGoingBackDiscardsAll) {
    // Confirm refuses the name and leaves the dialog open. The flags are then opened again, so the
    // first back closes just them and the second the dialog. The flag picked before is discarded
    // with the name, and the profile keeps its defaults.
    Play(Taps({"Settings", "ChangeName"}) + Type("www.spam.com") + Taps({"Flag", "AR", "Confirm", "Flag"}) + back +
         "expect button \"Confirm\"\n" + back + "expect button \"ChangeName\"\nexpect not text \"Pick your flag\"\n");
    EXPECT_EQ(Saved("profile", "name"), R"("YOU")");
    EXPECT_EQ(Saved("profile", "country"), R"("00")");
    EXPECT_EQ(Saved("profile", "hasUpdatedFlag"), "false");
}

TEST_F(SettingsMenus, TheSettingsWorkWhileADuelIsPaused) {
    // Starts with a name already chosen, so the test also shows that typing replaces it: Calamity
    // is saved, not KidCalamity. The first visit to the dialog is left with back, to prove that it
    // can be opened again.
    StartWith(R"("profile": {"name": "Kid", "hasUpdatedName": true})");
    Play("play Tournament\nautoplay novice\nuntil state DuelPreDuellingState\nautoplay off\n" +
         Taps({"Pause", "Settings", "SettingsProfile", "ChangeName"}) + back + Taps({"ChangeName"}) + Type("Calamity") +
         Taps({"Confirm", "SettingsMisc", "Sound on", "Close", "Resume"}));
    EXPECT_EQ(Saved("profile", "name"), R"("Calamity")");
    EXPECT_EQ(Saved("settings", "audioMode"), "0");
}

using NameDialog = WorldTest;

// The flags cover the name's field, so what it gets meanwhile isn't checked; once they are down again, it is.
TEST_F(NameDialog, TheNameIsCheckedWhileTheFlagsAreDownAlone) {
    using namespace Tolvik;
    Spawn("extends: ui/settings/name_dialog");
    UpdatePlayerNamePresenter dialog("Kid", "SE");
    const RoutineHandle prompt = Start(dialog.PromptSequence());
    const Ref<UpdatePlayerNamePresenterView> view = Scenes::Find<UpdatePlayerNamePresenterView>();
    const Ref<TextField> field = view->Owner()->GetInChildren<TextField>();
    const auto tap = [](std::string_view name) {
        // Takes a fresh probe on each call, because buttons come and go as the flags open and
        // close.
        const auto find = [&] {
            const std::vector<Probe::Button> buttons = Probe::Take().buttons;
            const auto button = std::ranges::find_if(
                buttons, [&](const Probe::Button& button) { return button.name == name || button.text == name; });
            return button == buttons.end() ? std::optional<Vec2>() : button->position;
        };
        // A failed assertion leaves only this lambda, not the test, so the button's name goes into
        // the message.
        ASSERT_TRUE(RunUntil([&] { return find().has_value(); }, 5)) << name;
        Input::Feed::Press(0, *find());
        RunFrames(2);
        Input::Feed::Lift(0);
        RunSeconds(0.5f);
    };

    tap("Flag");
    ASSERT_TRUE(RunUntil([&] { return view->IsChoosingFlag(); }));
    field->SetText("Billy<");
    RunFrames(2);
    EXPECT_EQ(field->Text(), "Billy<");

    tap("AT");
    ASSERT_TRUE(RunUntil([&] { return !view->IsChoosingFlag(); }));
    field->SetText("Calamity<");
    RunFrames(2);
    EXPECT_EQ(field->Text(), "Calamity");
    EXPECT_TRUE(prompt.IsRunning()) << "a pick leaves the dialog open";
}

}  // namespace
}  // namespace Brennik
