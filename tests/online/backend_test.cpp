/*
 * Tests the game's online side against three kinds of counterpart: the real server in a process of
 * its own, a mock whose answers the tests choose, and no server at all. Launch stands for a start
 * of the game, so calling it twice in one test shows what survives from one run to the next
 * through the files in the data folder. Settle then runs frames until no request is open, after
 * which callbacks and files can be checked. The mock's handlers run on other threads, so what they
 * share with the tests is locked or atomic.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <mutex>
#include <numeric>
#include <ranges>
#include <set>
#include <thread>

#include "common/dynamic_content.h"
#include "engine/core/probe.h"
#include "engine/core/strings.h"
#include "engine/device/host.h"
#include "engine/device/input.h"
#include "engine/device/window.h"
#include "engine/net/http.h"
#include "engine/scene/scene.h"
#include "online/backend/remote_services.h"
#include "online/matchmaking/matchmaking_storage.h"
#include "online/telemetry/engine_analytics_service.h"
#include "online/telemetry/form_records.h"
#include "platform/quality/screen_utils.h"
#include "progression/player_progress_storage.h"
#include "server/store.h"
#include "support/server_process.h"
#include "support/world_test.h"

namespace Brennik::Tolvik {
namespace {

namespace fs = std::filesystem;

// Helpers shared by the tests below. SignIn and Query settle before they return, so a test can
// check their results on the next line.
class BackendTest : public WorldTest {
protected:
    /// What a start of the game does.
    static void Launch(const std::string& server) {
        // The address is set before the services are resolved. An empty one leaves the game with
        // substitutes that need no server.
        Backend::Configure(server);
        RemoteServicesLocator::SetFromResolverAsync(CloudRemoteServicesResolver());
        Settle();
    }

    // Frames alone may pass far faster than an answer travels, so each is followed by a
    // millisecond of real time. There is no limit here: the loop ends when the last request is
    // answered or has failed.
    static void Settle() {
        while (Http::OpenRequestCount() > 0) {
            RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static void SignIn() {
        Auth().SignInAsync();
        Settle();
    }

    static Players Query() {
        std::optional<Players> found;
        Database().GetPlayerDataAsync({0, 1000}, 20, [&](const Players& players) { found = players; });
        Settle();
        // Throws if the callback never came, so a missing answer cannot pass for an empty one.
        return found.value();
    }

    // Looked up anew at each call, so that after a second Launch the tests reach the services then
    // in place.
    static IAuthService& Auth() { return *RemoteServicesLocator::AuthService(); }
    static IDatabaseService& Database() { return *RemoteServicesLocator::DatabaseService(); }
};

/// A server that signs "me" in, answers writes with a status of the test's choice, and notes what reaches it.
class MockServer {
public:
    MockServer() {
        server.Post("/v1/sign-in", [](auto&, httplib::Response& response) {
            response.set_content(R"({"id":"me","token":"t"})", "application/json");
        });
        // Matches every path, so even a write that followed the redirect to /elsewhere would be
        // noted.
        server.Put(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            writes.push_back(request.path);
            response.status = writeStatus;
            response.body = writeStatus == 200 ? "null" : "the database is busy";
            if (writeStatus / 100 == 3) response.set_header("Location", "/elsewhere");
        });
        server.Post("/v1/events", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = ParseJson(request.body).value()["name"].AsText();
            // The first takes longest, so that any other sent alongside it would arrive before it.
            if (name == "0") std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::scoped_lock lock(mutex);
            events.push_back(name);
            response.set_content("{}", "application/json");
        });
        server.set_keep_alive_max_count(1);  // a connection kept open would hold one of its few threads
        // The system picks a free port, so that several servers can run at once.
        port = server.bind_to_any_port("127.0.0.1");
        // Has to come after the bind, which creates the socket searched for, and before the
        // listener starts taking connections.
        LengthenQueueOfConnections(port);
        listener = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ends the listening loop; without this the listener's destructor would wait for its thread
    // forever.
    ~MockServer() { server.stop(); }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}", port); }
    void SetWriteStatus(int status) { writeStatus = status; }
    // Returns a copy made under the lock, as handlers may still be adding to the list.
    std::vector<std::string> Writes() {
        const std::scoped_lock lock(mutex);
        return writes;
    }
    std::vector<std::string> Events() {
        const std::scoped_lock lock(mutex);
        return events;
    }

private:
    /// The library listens with a queue of five. A busy machine is slow to take them, so of 32 connections at once
    /// some are turned away and retried a second later, and some of those run out of time. Listening again on the
    /// same socket lengthens the queue.
    static void LengthenQueueOfConnections(int port) {
        // Each entry in this folder is named after an open descriptor of this process. The search
        // goes by port because the socket is not at hand here.
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            const int descriptor = std::stoi(entry.path().filename().string());
            sockaddr_in address{};
            socklen_t size = sizeof address;
            int listening = 0;
            socklen_t flagSize = sizeof listening;
            // Files and pipes drop out because getsockname fails on them. The last check tells the
            // listening socket from a connected one, which can have the same local port.
            if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
                address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
                getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagSize) == 0 && listening) {
                ASSERT_EQ(listen(descriptor, 128), 0);
                return;
            }
        }
        FAIL() << "no socket listens on port " << port;
    }

    httplib::Server server;
    int port = 0;
    // Atomic because the test changes it while the handlers read it on other threads.
    std::atomic<int> writeStatus = 200;
    std::mutex mutex;
    std::vector<std::string> writes;
    std::vector<std::string> events;
    // Declared last so that it is joined first, while the server, the mutex and the lists that its
    // handlers use still exist.
    std::jthread listener;
};

// Gives an empty path when there is no account file. A damaged copy kept aside also begins with
// "account" and ends in ".json", so a test that makes one takes the path beforehand.
Path AccountFile() {
    for (const auto& file : fs::directory_iterator(Files::DataFolder())) {
        if (file.path().filename().string().starts_with("account") && file.path().extension() == ".json")
            return file.path();
    }
    return {};
}

// Reads the file and not the game's memory, so it shows what the next run would find. A missing or
// unreadable file throws.
Node QueuedWrites() { return ParseJson(Files::Read(AccountFile()).value()).value()["queuedWrites"]; }

// The entries are links to what is open, and is_socket follows them.
int OpenSockets() {
    return int(std::ranges::count_if(fs::directory_iterator("/proc/self/fd"),
                                     [](const auto& entry) { return entry.is_socket(); }));
}

TEST_F(BackendTest, WithoutAServerTheSubstitutesAnswerAndNoSocketOpens) {
    const int sockets = OpenSockets();
    Launch("");
    SignIn();
    EngineAnalyticsService().TriggerAppStartEvent();
    CloudRemoteConfig().Fetch([](const std::optional<Node>& values) { EXPECT_FALSE(values); });
    EXPECT_TRUE(Query().empty());
    EXPECT_EQ(Auth().GetAuthUser().userId, "00000001");
    // The count from before the launch is the measure, as the test process may have sockets of its
    // own.
    EXPECT_EQ(OpenSockets(), sockets);
}

TEST_F(BackendTest, AUserIsKeptAcrossRunsAndAWriteAcrossAnOutage) {
    ServerProcess server;
    Launch(server.Url());
    SignIn();
    const std::string id = Auth().GetAuthUser().userId;
    for (const auto& file : fs::directory_iterator(Files::DataFolder())) {
        if (!file.path().filename().string().starts_with("account")) continue;
        // The file holds the token, so only its owner may read it, and the token must not turn up
        // in the log either.
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_FALSE(HasLogged(ParseJson(*Files::Read(file)).value()["token"].AsText()));
    }

    server.Kill();
    std::optional<bool> written;
    Database().SetPlayerDataAsync(Player::Default(), [&](bool success) { written = success; });
    Settle();
    // The optional tells a reported failure from a callback that never came, which would leave it
    // empty.
    EXPECT_EQ(written, false);
    EXPECT_FALSE(Device::IsReachable());

    server.Start();
    Launch(server.Url());
    EXPECT_EQ(Auth().GetAuthUser().userId, id);
    // The query leaves out the user's own record, so an empty answer does not mean that the write
    // was lost; the next check asks for that record directly.
    EXPECT_TRUE(Query().empty());
    const auto hasOwnRecord = [] {
        bool found = false;
        Database().GetPlayerDataAsync([&](const std::optional<Player>& player) { found = player.has_value(); });
        Settle();
        return found;
    };
    // Nothing has been written again since the outage, so this record can only be the queued
    // write, sent after the second launch.
    EXPECT_TRUE(hasOwnRecord());

    Auth().SignOut();
    SignIn();
    // The new sign-in has to give another user. That one has no record yet, but sees the former
    // user's under the old identifier.
    EXPECT_FALSE(hasOwnRecord());
    EXPECT_EQ(Query().at(id).name, "Happy Hippogriff");
}

TEST_F(BackendTest, ADamagedAccountFileIsKeptAsideAndAStrangerInItsPlaceIsNeverWrittenThrough) {
    MockServer server;
    const TemporaryFolder outside;
    const Path target = outside.GetPath() / "someone else's";
    // An empty file, one cut off in the middle, one without a user, and one whose queue is a list
    // instead of a map.
    const std::vector<std::string> damaged{"", R"({"userId":"me","token":)", R"({"userId":null,"token":"t"})",
                                           R"({"userId":"me","token":"t","queuedWrites":[1]})"};
    // Starts at 100 to stay clear of the indexes of the damaged texts, so the cases are 0 to 3 and
    // then 100 to 102.
    enum Stranger { Link = 100, Pipe, Folder };
    std::vector<int> cases(damaged.size());
    std::iota(cases.begin(), cases.end(), 0);
    cases.insert(cases.end(), {Link, Pipe, Folder});
    for (const int each : cases) {
        SCOPED_TRACE(each);
        // A folder for each case, so that the copy kept aside is the first there and ends in
        // _damaged_1.
        Files::SetDataFolder(outside.GetPath() / fmt::format("data{}", each));
        Launch(server.Url());
        // This first run creates the account file, whose name the test needs in order to put
        // something else in its place.
        SignIn();
        const Path file = AccountFile();
        ASSERT_FALSE(file.empty());
        fs::remove(file);
        // Set anew for each case. The text would show a write that went through the link, and the
        // mode a change of permissions that did.
        Files::Write(target, "not the game's");
        fs::permissions(target, fs::perms(0644));
        int reader = -1;
        if (each == Link) {
            fs::create_symlink(target, file);
        } else if (each == Pipe) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
            reader = open(file.c_str(), O_RDONLY | O_NONBLOCK);  // so that a write that opens it doesn't wait
        } else if (each == Folder) {
            fs::create_directory(file);
        } else {
            Files::Write(file, damaged[each]);
        }

        Launch(server.Url());
        SignIn();
        if (reader >= 0) close(reader);
        EXPECT_EQ(Auth().GetAuthUser().userId, "me");
        EXPECT_EQ(Files::Read(target), "not the game's");
        EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644));
        // Whatever stood in its place, the account file is a plain one again, readable by its
        // owner alone.
        EXPECT_TRUE(Files::IsRegularFile(file));
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        const Path kept = file.parent_path() / (file.stem().string() + "_damaged_1.json");
        EXPECT_TRUE(Files::IsPresent(kept));
        // The link, the pipe and the folder have no text to compare; their numbers lie above the
        // size of the list.
        if (each < int(damaged.size())) EXPECT_EQ(Files::Read(kept), damaged[each]);
    }
    EXPECT_TRUE(HasLogged("is damaged: kept it as account-"));
}

// The smallest record that Storage can keep, written as {"count":4} for a count of 4.
struct Tally {
    int count = 0;

    REFLECT_RECORD(count)
};

/// Every file in `folder` by name, but its lock file.
std::map<std::string, std::string> FilesIn(const Path& folder) {
    // Expects nothing but readable files in the folder, since value() throws for any other entry.
    std::map<std::string, std::string> files;
    for (const auto& file : fs::directory_iterator(folder)) {
        if (file.path().filename() != "sponkler.lock") files[file.path().filename()] = Files::Read(file).value();
    }
    return files;
}

/// The disk, with a note of the names that renames put files in place under, in order.
class PlacingDisk final : public Files::FileLayer {
public:
    // Takes the place of the disk for as long as it lives; the destructor puts the default back.
    PlacingDisk() { Files::SetLayer(this); }
    ~PlacingDisk() override { Files::SetLayer(nullptr); }

    void Write(const Path& file, std::string_view bytes, unsigned mode) override {
        Files::Disk().Write(file, bytes, mode);
    }
    void Flush(const Path& fileOrFolder) override { Files::Disk().Flush(fileOrFolder); }
    void Rename(const Path& from, const Path& to) override {
        Files::Disk().Rename(from, to);
        // Noted after the rename, so one that throws is not listed as placed.
        placed.push_back(to.filename());
    }
    void Remove(const Path& file) noexcept override { Files::Disk().Remove(file); }

    std::vector<std::string> placed;
};

// Whichever write takes a folder made again in the place of the one that the game held, every record that the game
// keeps is in it, with its copies, before that write goes on: nothing is left only in the folder that went.
TEST_F(BackendTest, EveryRecordFollowsTheDataFolderIntoOneMadeAgain) {
    MockServer server;
    const TemporaryFolder outside;
    // The ways in which the game can be the first to write after its folder has gone: a setting, a
    // record it has loaded, and a record new to this run.
    enum class Writer { Preferences, Progress, NewStore };
    for (const Writer writer : {Writer::Preferences, Writer::Progress, Writer::NewStore}) {
        SCOPED_TRACE(int(writer));
        const Path data = outside.GetPath() / fmt::format("data{}", int(writer));
        const Path moved = outside.GetPath() / fmt::format("moved{}", int(writer));
        Files::SetDataFolder(data);
        ASSERT_EQ(Files::ClaimDataFolder(), std::nullopt);
        // As a last run left it; this one opens it and never loads it.
        Files::WriteRecord(data / "tally.json", R"({"count":4})");
        Storage<Tally> unloaded("tally");
        // The storage is a temporary and gone after this line, so its files are on the disk but
        // the game no longer holds the record.
        Storage<Tally>("gone").Save({1});
        Preferences::Set("Language", "de");
        Launch(server.Url());
        SignIn();
        // With 503 the write stays queued, which gives the account file something that must not
        // get lost with the folder.
        server.SetWriteStatus(503);
        Database().SetPlayerDataAsync(Player::Default(), {});
        Settle();
        ASSERT_TRUE(QueuedWrites().Has("/players/me"));
        PlayerProgressStorage progress;
        progress.Validate();
        progress.SelectLevelByIdentifier(8);
        progress.Save();
        MatchmakingStorage ranks;
        ranks.Validate();
        RankProgress rank;
        rank.rank = Rank::Rank5;
        ranks.UpdateRankProgress(rank);
        ranks.ApplyPendingChanges();
        // What the new folder has to hold, taken before the old one moves. The cases below change
        // only what their own write changes.
        std::map<std::string, std::string> kept = FilesIn(data);
        server.SetWriteStatus(200);

        // The folder that the game holds now has another name and nothing is at the old path, so
        // the next write has to make it again.
        fs::rename(data, moved);
        // Installed only now, so that it notes nothing from the preparations. It is built in place
        // because its address is handed to the file layer.
        std::optional<PlacingDisk> disk(std::in_place);
        switch (writer) {
            case Writer::Preferences:
                Preferences::Set("Language", "sv");
                kept["preferences.json"] = ReplaceAll(kept["preferences.json"], R"("de")", R"("sv")");
                break;
            // Nothing in the progress has changed, so the expected bytes stay as they were.
            case Writer::Progress: progress.Save(); break;
            case Writer::NewStore:
                Storage<Tally>("new").Save({2});
                // A first save leaves the record and its saved copy, but no backup yet.
                kept["new.json"] = kept["new_saved.json"] = R"({"count":2})";
                break;
        }
        // The names are taken out before the reset, which destroys the list along with the disk.
        const std::vector<std::string> placed = std::exchange(disk->placed, {});
        disk.reset();
        // What the game no longer holds stays where it went.
        std::erase_if(kept, [](const auto& file) { return file.first.starts_with("gone"); });
        // The preferences come last, so that once what the player sees of them is there, so is every other record.
        const auto preferences = std::ranges::find(placed, "preferences.json");
        ASSERT_NE(preferences, placed.end());
        // Names up to and including the preferences; as a set, a file placed twice counts once.
        // Equal sizes and every kept name present make the two sets the same.
        std::set<std::string> placedFirst(placed.begin(), preferences + 1);
        EXPECT_EQ(placedFirst.size(), kept.size());
        EXPECT_TRUE(std::ranges::all_of(kept, [&](const auto& file) { return placedFirst.contains(file.first); }));
        const std::map<std::string, std::string> there = FilesIn(data);
        const auto names = [](const auto& files) {
            return std::vector<std::string>(std::views::keys(files).begin(), std::views::keys(files).end());
        };
        EXPECT_EQ(names(there), names(kept));
        for (const auto& [name, bytes] : kept) {
            // EXPECT does not stop the test, so a missing name, already reported above, is skipped
            // here to keep at() from throwing.
            if (there.contains(name)) EXPECT_EQ(there.at(name), bytes) << name;
        }
        // The record was written once and never loaded by this run, yet it has to move with all
        // three copies.
        for (const std::string name : {"tally.json", "tally_saved.json", "tally_backup.json"})
            EXPECT_EQ(kept[name], R"({"count":4})") << name;
        EXPECT_THAT(Files::Read(AccountFile()).value_or(""),
                    testing::AllOf(testing::HasSubstr(R"("userId":"me","token":"t")"),
                                   testing::HasSubstr(R"("queuedWrites":{"/players/me")")));
    }
}

TEST_F(BackendTest, AServerThatComesBackIsFoundUnasked) {
    ServerProcess server;
    Launch(server.Url());
    SignIn();
    server.Kill();
    Database().SetPlayerDataAsync(Player::Default(), {});
    Settle();
    EXPECT_FALSE(Device::IsReachable());

    server.Start();
    // The test asks for nothing here, so a request within this time can only be the game's own
    // attempt to reach the server again.
    ASSERT_TRUE(RunUntil([] { return Http::OpenRequestCount() > 0; }, 31));
    Settle();
    EXPECT_TRUE(Device::IsReachable());
    // Looks into the server's database itself: the one row is the write that was queued while the
    // server was down.
    EXPECT_EQ(Server::Store(server.Database()).Execute("SELECT count(*) FROM players"), 1);
}

TEST_F(BackendTest, TuningEventsAndFormsReachTheirEnds) {
    const ServerProcess server("tuning: {medkit_cost: 7}");
    Launch(server.Url());
    RemoteConfigLocator::SetService(std::make_shared<CloudRemoteConfig>());
    DynamicContent::FetchFromRemote();
    EngineAnalyticsService analytics;
    analytics.TriggerDeviceInfoEvent();
    analytics.TriggerGameModeEnded("first", GameMode::SkillShot, false, 1, "Default", "Revolver", 2, 0);
    StatsBroadcasterService forms(Object::Create("Host")->AddComponent<Component>());
    forms.PostRoutine(std::make_shared<DeviceInfoBroadCasterData>());
    // The ampersand and the equals sign separate fields in a form body, and the other text is not
    // ASCII, so both have to be encoded to arrive as one row.
    forms.PostRoutine(FrameTimeMeasurement(1).End("a&b=c", {"Åäö"}));
    forms.PostRoutine(std::make_shared<PlayerRecordingTransferGoogleForm>(PlayerStatsStub(), RankProgress(), "id", ""));
    Settle();

    Server::Store store(server.Database());
    EXPECT_EQ(DynamicContent::MedkitCost(), 7);
    EXPECT_EQ(store.Execute("SELECT count(*) FROM form_rows"), 3);
    // The mode ended without success, hence level_fail. The pattern ends in a wildcard, so it pins
    // down just the first parameters and their order.
    EXPECT_EQ(
        store.Execute(
            R"(SELECT count(*) FROM events WHERE name = 'level_fail' AND parameters LIKE '{"level_name":"first","mode"%')"),
        1);

    Backend::FetchPrivacyPage([&](const Backend::Answer& page) {
        // The answer is an address that begins with the server's own; cutting that off leaves the
        // path to post to.
        httplib::Client(server.Url()).Post(page.value().AsText().substr(server.Url().size()));
    });
    Settle();
    DynamicContent::FetchFromRemote();
    Settle();
    analytics.TriggerAppStartEvent();
    // After the post and a fresh fetch of the settings, raising an event opens no request at all.
    EXPECT_EQ(Http::OpenRequestCount(), 0);
}

TEST_F(BackendTest, AServerThatTalksNonsenseOrNotAtAllCostsAFailureAtMost) {
    httplib::Server liar;
    std::atomic<int> signIns = 0;
    liar.Post("/v1/sign-in", [&](auto&, httplib::Response& response) {
        // No JSON, an identifier that would lead out of its place in a path, and a proper answer,
        // in the order of the three sign-ins below.
        constexpr std::array answers{"<html>", R"({"id":"../environment","token":"t"})", R"({"id":"me","token":"t"})"};
        response.body = answers.at(signIns++);
    });
    std::atomic<bool> silent = false;
    liar.Get(".*", [&](auto&, httplib::Response& response) {
        // Holds the answer back for as long as the flag is true, and returns at once when it is
        // false.
        silent.wait(true);
        response.body = R"({"a":7,"b":{"name":[],"rating":1e99,"stats":"none"}})";
    });
    const int port = liar.bind_to_any_port("127.0.0.1");
    const std::jthread listener([&] { liar.listen_after_bind(); });

    Launch(fmt::format("http://127.0.0.1:{}", port));
    for (const bool valid : {false, false, true}) {
        SignIn();
        EXPECT_EQ(Auth().IsUserValid(), valid);
    }
    // 1e99 does not fit an int and ends at the largest one; the wrong types beside it do not cost
    // the whole record.
    EXPECT_EQ(Query().at("b").rating, INT_MAX);
    silent = true;
    EXPECT_TRUE(Query().empty());
    // The handler still waits on the flag, so it is released before the server stops; otherwise
    // joining the listener at the end would hang.
    silent = false;
    silent.notify_all();
    liar.stop();
}

TEST_F(BackendTest, AQueuedWriteIsForgottenOnlyOnceTheServerHasTakenOrRefusedIt) {
    MockServer server;
    Launch(server.Url());
    SignIn();
    ASSERT_TRUE(Auth().IsUserValid());
    std::vector<std::string> errors;
    Database().OnServiceError.Add(this, [&](const std::string& error) { errors.push_back(error); });
    // Each status with whether it settles the write. Redirects, a busy server and timeouts leave
    // it queued; a refusal such as 403 removes it just as success does.
    for (const auto& [status, isSettled] : std::vector<std::pair<int, bool>>{{302, false},
                                                                             {304, false},
                                                                             {503, false},
                                                                             {429, false},
                                                                             {408, false},
                                                                             {404, true},
                                                                             {403, true},
                                                                             {200, true}}) {
        SCOPED_TRACE(status);
        server.SetWriteStatus(status);
        errors.clear();
        std::optional<bool> written;
        Database().SetPlayerDataAsync(Player::Default(), [&](bool success) { written = success; });
        Settle();
        RunFrames();
        // Settled is not the same as written: 403 and 404 empty the queue, but the caller still
        // hears of a failure.
        EXPECT_EQ(written, status == 200);
        EXPECT_EQ(QueuedWrites().Has("/players/me"), !isSettled);
        if (status == 200) continue;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with(fmt::format("PUT /players/me failed: {}", status))) << errors[0];
    }
    // The handler refers to the local list of errors, so it has to go before the list does.
    Database().OnServiceError.RemoveAll(this);
}

TEST_F(BackendTest, ThousandsOfQueuedWritesAreSentABatchAFrameAndCostAWriteOfTheFileABatch) {
    MockServer server;
    Launch(server.Url());
    SignIn();
    ASSERT_TRUE(Auth().IsUserValid());
    constexpr int count = 600;
    // Plants the queue in the file directly, as if an earlier run had left 600 writes behind.
    Node account = ParseJson(Files::Read(AccountFile()).value()).value();
    Node queued = Node::Map();
    for (int i = 0; i < count; ++i) queued.Set(fmt::format("/players/me/n{:04}", i), Node(i));
    account.Set("queuedWrites", queued);
    Files::WriteSafely(AccountFile(), ToJsonText(account), Files::Access::OwnerOnly);

    // Watches for renames into the folder, since a file written safely is put in place by one;
    // each rename of the account file counts as one write. Nonblocking, so that reading ends when
    // no event is left.
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(inotify_add_watch(watch, Files::DataFolder().c_str(), IN_MOVED_TO), 0);
    const auto countFileWrites = [&] {
        int writes = 0;
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                writes += event->len > 0 && Path(event->name) == AccountFile().filename();
                // Events vary in length: a fixed head, then as many bytes of name as its len says.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return writes;
    };

    Backend::Configure(server.Url());  // a new run, which finds the queue in the file
    Backend::RestoreUser();
    int mostOpen = 0;
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The first frames may pass before a request is open, so at least three are run before an
    // empty count ends the loop. The deadline is in real time and keeps a stuck queue from hanging
    // the test.
    for (; std::chrono::steady_clock::now() < deadline && (frames < 3 || Http::OpenRequestCount() > 0); ++frames) {
        RunFrames();
        mostOpen = std::max(mostOpen, Http::OpenRequestCount());
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    RunFrames();
    EXPECT_LE(mostOpen, 32 + 1);  // and the user's record, which a sign-in writes
    // At most 32 go out in a frame, so 600 writes need at least 600 / 32 = 18 frames, rounded
    // down.
    EXPECT_GE(frames, count / 32);
    // Counts the planted paths alone; the user's own record at /players/me has no "/n" in it.
    EXPECT_EQ(std::ranges::count_if(server.Writes(),
                                    [](const std::string& path) { return path.find("/n") != std::string::npos; }),
              count);
    EXPECT_EQ(QueuedWrites().Size(), 0) << ToJsonText(QueuedWrites());
    const int fileWrites = countFileWrites();
    EXPECT_GE(fileWrites, 1);
    // 600 writes make (600 + 31) / 32 = 19 batches, so with one more for the sign-in at most 20
    // writes of the file are allowed.
    EXPECT_LE(fileWrites, (count + 31) / 32 + 1);
    close(watch);
}

TEST_F(BackendTest, EventsReachTheServerInTheOrderInWhichTheyWereRaised) {
    MockServer server;
    Launch(server.Url());
    std::vector<std::string> raised;
    for (int i = 0; i < 6; ++i) {
        raised.push_back(std::to_string(i));
        Backend::SendEvent(raised.back(), Node::Map());
    }
    Settle();
    // The mock delays the event "0", so the order holds only if each is sent after the one before
    // has been answered.
    EXPECT_EQ(server.Events(), raised);
}

TEST_F(BackendTest, TheDeviceRecordNamesTheSystemAndItsScreenAsTheyWereWhenTheRunBegan) {
    Screen::Resize(1280, 720);
    // Builds the record anew at each call, so a change of the window in between would show. The
    // identifier has to exist, as the result of the search is used unchecked.
    const auto field = [](const std::string& identifier) {
        const Backend::Form fields = DeviceInfoBroadCasterData().Fields();
        return std::ranges::find(fields, identifier, &Backend::Form::value_type::first)->second;
    };
    utsname kernel{};
    ASSERT_EQ(uname(&kernel), 0);
    EXPECT_NE(field("system_os").find(kernel.release), std::string::npos) << field("system_os");
    EXPECT_NE(field("system_os"), field("platform"));
    // Not every system names its processor model in this file, so the field is checked only where
    // it does.
    if (Files::Read("/proc/cpuinfo").value_or("").find("model name") != std::string::npos)
        EXPECT_FALSE(field("cpu_type").empty());
    EXPECT_EQ(field("gfx_api_type"), "OpenGL ES");

    const bool isTablet = Quality::ScreenUtils::IsTablet();
    Screen::Resize(300, 200);  // only the window
    EXPECT_EQ(Quality::ScreenUtils::IsTablet(), isTablet);
    EXPECT_EQ(field("screen_width"), "1280");
    EXPECT_EQ(field("screen_height"), "720");
    // Puts the size back for the tests that follow.
    Screen::Resize(1280, 720);
}

TEST_F(BackendTest, ATokenNeverTravelsInTheClearNorToAnUnprovenServer) {
    for (const char* url : {"https://example.com", "http://localhost:1", "http://127.0.0.9", "http://[::1]:1"}) {
        EXPECT_TRUE(Http::IsPrivate(url)) << url;
    }
    // Unencrypted hosts that only look local: one merely begins with a loopback address, and in
    // another localhost is the user name before the @.
    for (const char* url : {"http://example.com", "http://127.0.0.1.example.com", "http://localhost@example.com", ""}) {
        EXPECT_FALSE(Http::IsPrivate(url)) << url;
    }

    const std::string folder = Files::DataFolder();
    // Makes a self-signed certificate, which no authority vouches for. Needs the openssl tool on
    // the machine.
    ASSERT_EQ(
        std::system(fmt::format("cd {} && openssl req -x509 -newkey ed25519 -nodes -subj /CN=127.0.0.1 -keyout key.pem "
                                "-out cert.pem 2>/dev/null",
                                folder)
                        .c_str()),
        0);
    const ServerProcess server(fmt::format("{{certificate: {0}/cert.pem, privateKey: {0}/key.pem}}", folder));
    httplib::Client trusting(server.Url());
    // A client that skips the check gets its answer, which proves that the server is up and that
    // the sign-in below fails over the certificate.
    trusting.enable_server_certificate_verification(false);
    EXPECT_EQ(trusting.Get("/v1/data/environment").value().body, "\"release\"");
    Launch(server.Url());
    SignIn();
    EXPECT_FALSE(Auth().IsUserValid());
}

TEST_F(BackendTest, TheWorkbenchsTwelveProbesAreRefusedSignedInAndOut) {
    const ServerProcess server("environment: editor");
    // A script for the workbench that taps the twelve probes, waiting for each button to show
    // before the tap.
    std::string probes = "tap \"Rules Validation\"\nwait 0.1\n";
    for (const char* probe : {"delete root", "empty root", "adding root entry", "change environment",
                              "set other player", "delete own player", "remove player name", "adding extra player data",
                              "set other user", "delete own user", "remove user timestamp", "adding extra user data"}) {
        probes += fmt::format("until button \"Try {0}\"\ntap \"Try {0}\"\nwait 0.1\n", probe);
    }
    const auto press = [](const char* button) {
        return fmt::format("until button \"{0}\"\ntap \"{0}\"\nwait 0.1\n", button);
    };
    const std::string ready = "until button \"Try delete root\"\n";
    // The probes run once before Authenticate and once after it. The wait for the first button at
    // the end of each round lets its last probe finish.
    const ProgramRun run =
        RunPlaytest({"--dev", "--scene", "DatabaseWorkbench", "--server", server.Url(), "--size", "1280x1000"},
                    press("Get environment") + probes + ready + press("Standard API") + press("Authenticate") +
                        press("Update player") + probes + ready);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto count = [&](std::string_view words) {
        // Counts by what removal costs: three finds of a six-letter text shorten the output by 18,
        // and 18 / 6 = 3.
        return (run.err.size() - ReplaceAll(run.err, words, "").size()) / words.size();
    };
    // Signed out, the server answers that it does not know who asks; signed in, that this user may
    // not.
    EXPECT_EQ(count(": 401\n"), 12) << run.err;
    EXPECT_EQ(count(": 403\n"), 12) << run.err;
}

TEST_F(BackendTest, AnAnswerThatComesAfterTheWorkbenchHasGoneIsDropped) {
    ServerProcess server("environment: editor");
    Host::SetDevelopment(true);
    Launch(server.Url());
    Scenes::Load("DatabaseWorkbench");
    RunSeconds(0.5f);
    // A frozen server leaves the request open, so the scene can be unloaded while the answer is
    // still due.
    server.Freeze();
    for (const Probe::Button& button : Probe::Take().buttons) {
        if (button.text != "Get environment") continue;
        Input::Feed::Press(0, button.position);
        Input::Feed::Lift(0);
    }
    RunFrames(5);
    ASSERT_EQ(Http::OpenRequestCount(), 1);

    Scenes::Unload("DatabaseWorkbench");
    ASSERT_TRUE(RunUntil([] { return Probe::Take().buttons.empty(); }, 1));
    // Ends the open request with a failure, whose callback now comes after the scene has gone.
    server.Kill();
    Settle();
    EXPECT_TRUE(HasLogged("GET /environment failed"));
    // The request's failure is logged, but the workbench's own message is not, so the answer no
    // longer reached it.
    EXPECT_FALSE(HasLogged("Database error"));
    Host::SetDevelopment(false);
}

}  // namespace
}  // namespace Brennik::Tolvik
