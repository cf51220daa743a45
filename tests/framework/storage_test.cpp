#include "framework/storage/storage.h"

#include <gmock/gmock.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "support/world_test.h"

namespace Brennik::Tolvik {

namespace {

struct Ledger {
    int count = 0;
    std::string filler;

    REFLECT_RECORD(count, filler)
};

class Store : public WorldTest {
protected:
    static Path File(std::string_view suffix = "") {
        return Files::DataFolder() / fmt::format("ledger{}.json", suffix);
    }
    static int CountAtNextStart() { return Storage<Ledger>("ledger").Load().count; }
};

TEST_F(Store, TheBackupHoldsWhatTheLastRunLeft) {
    EXPECT_EQ(CountAtNextStart(), 0);
    EXPECT_FALSE(HasLogged("Could not load"));
    Storage<Ledger>("ledger").Save({1});

    Storage<Ledger> second("ledger");
    second.Save({2});
    EXPECT_EQ(Files::Read(File()), R"({"count":2,"filler":""})");
    second.Clear();
    EXPECT_FALSE(second.Exists());
    EXPECT_EQ(Files::Read(File("_backup")), R"({"count":1,"filler":""})");
}

TEST_F(Store, SavingBeforeLoadingKeepsTheFile) {
    Storage<Ledger>("ledger").Save({5});
    Storage<Ledger>("ledger").Save();
    EXPECT_EQ(CountAtNextStart(), 5);
}

TEST_F(Store, ADamagedFileIsKeptAsideAndTheBackupTakesOver) {
    Files::Write(File("_backup"), R"({"count":7})");
    for (const char* damaged : {"{\"count\":8", "{\"count\":8", "other garbage"}) {
        Files::Write(File(), damaged);
        Storage<Ledger> store("ledger");
        EXPECT_EQ(store.Load().count, 7);
        store.Save();
    }
    EXPECT_TRUE(HasLogged("Could not load: ledger"));
    EXPECT_EQ(Files::Read(File("_damaged_1")), "{\"count\":8");
    EXPECT_EQ(Files::Read(File("_damaged_2")), "other garbage");
}

TEST_F(Store, AWriteThatFailsHalfwayLeavesTheLastSave) {
    Storage<Ledger> store("ledger");
    store.Save({1, std::string(4000, 'x')});

    // To the writer, a limit on file sizes looks like a disk that fills up.
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    const rlimit small{1000, original.rlim_max};
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = store.Save({2, std::string(4000, 'y')});
    const int countWhileFull = CountAtNextStart();
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(HasLogged("Could not write ledger.json"));
    EXPECT_EQ(countWhileFull, 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(CountAtNextStart(), 2);
}

TEST_F(Store, AKillAtAnyMomentLeavesTheLastCompletedSave) {
    using Counter = std::atomic<int>;
    void* shared = mmap(nullptr, sizeof(Counter), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Counter& completed = *new (shared) Counter(0);

    for (int round = 0; round < 40; ++round) {
        const int before = completed;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        while (child == 0) {
            Storage<Ledger> store("ledger");
            const int next = store.Load().count + 1;
            if (!store.Save({next, std::string(20'000, 'x')})) _exit(1);
            completed = next;
        }
        while (completed == before && waitpid(child, nullptr, WNOHANG) == 0) usleep(100);
        ASSERT_GT(completed, before);
        usleep(Random::Range(0, 5000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        const int count = CountAtNextStart();
        ASSERT_TRUE(count == completed || count == completed + 1) << count << " after " << completed;
        ASSERT_FALSE(HasLogged("Could not load"));
    }
    munmap(shared, sizeof(Counter));

    // A write that was cut short leaves its temporary file, which the next start clears away.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Files::DataFolder())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("ledger.json", "ledger_backup.json"));
}

}  // namespace

}  // namespace Brennik::Tolvik
