/*
 * Turns the sources under `content/` into the baked folder and redoes only the work whose hash is
 * new. Steps register themselves before `main`; a run takes them stage by stage, lets each plan
 * its jobs, and hashes each job's code, key and inputs. A hash that the last record knows, with
 * its files still in place, needs no more work. Otherwise the outputs come from the cache or,
 * failing that, from the job. Exceptions are printed and remembered, and the record is written at
 * the end.
 */
#include "bake/baker.h"

#include <atomic>
#include <charconv>
#include <mutex>
#include <set>
#include <thread>

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "engine/scene/content.h"

namespace Brennik::Bake {
namespace {

namespace fs = std::filesystem;

std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

// A missing folder gives an empty list. Sorting matters because directory order is unspecified,
// and `RunStep` chains these files into a hash that depends on their order.
std::vector<Path> FilesIn(const Path& folder) {
    std::vector<Path> files;
    std::error_code absent;
    for (const auto& entry : fs::recursive_directory_iterator(folder, absent)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::ranges::sort(files);
    return files;
}

/// A large file, such as a sound font, comes from a package: its name and size tell it well enough.
uint64_t HashFile(const Path& file, uint64_t seed) {
    constexpr uintmax_t LargeFile = 4 << 20;
    std::error_code error;
    const uintmax_t size = fs::file_size(file, error);
    if (error) throw std::runtime_error(fmt::format("{}: {}", file.string(), error.message()));
    // The file's name goes in without its folder, so checkouts in different places can arrive at
    // the same hash and share a cache.
    seed = Hash(fmt::format("{} {}", file.filename().string(), size), seed);
    return size > LargeFile ? seed : Hash(Files::Read(file).value_or(""), seed);
}

std::string Pack(const Outputs& outputs) {
    std::string packed;
    // `a.png` holding `xyz` becomes `a.png\n3\nxyz`. The size marks where the bytes end, so they
    // may hold newlines, but a path may not.
    for (const auto& [path, bytes] : outputs) packed += fmt::format("{}\n{}\n", path, bytes.size()) + bytes;
    return packed;
}

/// None for what a crash has left empty or cut short, since the cache isn't flushed.
std::optional<Outputs> Unpack(std::string_view packed) {
    Outputs outputs;
    do {
        const size_t pathEnd = packed.find('\n');
        const size_t sizeEnd = packed.find('\n', pathEnd + 1);
        size_t size = 0;
        // In `a.png\n3\nxyz`, `sizeEnd` is 7 of 11 characters, and 3 < 4 passes; without the last
        // byte, 3 >= 3 is refused. Empty input has no newline and is refused here too, which is
        // why the loop tests at its end.
        if (sizeEnd == packed.npos || std::from_chars(&packed[pathEnd + 1], &packed[sizeEnd], size).ec != std::errc() ||
            size >= packed.size() - sizeEnd) {
            return std::nullopt;
        }
        outputs[std::string(packed.substr(0, pathEnd))] = packed.substr(sizeEnd + 1, size);
        packed.remove_prefix(sizeEnd + 1 + size);
    } while (!packed.empty());
    return outputs;
}

/// One run over the steps. A record beside the baked folder says which files each job's hash made last time.
class Baker {
public:
    explicit Baker(Folders folders) : folders(std::move(folders)) {
        for (const std::string& line : Split(Files::Read(RecordPath()).value_or(""), '\n')) {
            const std::vector<std::string> words = Split(line, '\t');
            previous[words[0]] = {words.begin() + 1, words.end()};
        }
    }

    bool Run(Stage lastStage) {
        Content::SetFolder(folders.baked);
        Guarded([&] { CopyPlainYaml(); });
        for (const Stage stage : {Stage::Sources, Stage::Pictures, Stage::Atlases, Stage::Checks}) {
            // A failed step doesn't stop the others, so one run shows their mistakes too, but the
            // checks need a complete bake.
            if (stage > lastStage || (failed && stage == Stage::Checks)) break;
            // By now every earlier stage has run without failure, so `current` names each wanted
            // file. After a partial or failed run it would miss some, and they would be deleted.
            if (stage == Stage::Checks) RemoveStaleFiles();
            for (const Step& step : Steps()) {
                if (step.stage == stage) Guarded([&] { RunStep(step); });
            }
        }
        SaveRecord();
        return !failed;
    }

private:
    Path RecordPath() const { return folders.baked.parent_path() / "bake-record.txt"; }

    // Also wraps jobs on worker threads, where an escaping exception would end the program. A
    // message that starts with a content path already says where the mistake is, so the job's name
    // is left out.
    void Guarded(const std::function<void()>& work, const std::string& name = {}) {
        try {
            work();
        } catch (const std::exception& error) {
            const std::string_view text = error.what();
            fmt::print(stderr, "{}{}\n", name.empty() || text.starts_with("content/") ? "" : name + ": ", text);
            failed = true;
        }
    }

    void CopyPlainYaml() {
        const Plan plan(folders.project / "content", folders.baked);
        for (const std::string& path : plan.Sources("", ".yaml")) {
            const auto reads = [&](const Step& step) {
                // The slash keeps a step's folder `fonts` from claiming `fontsets/a`.
                return std::ranges::any_of(step.folders,
                                           [&](const auto& each) { return path.starts_with(each + "/"); });
            };
            if (std::ranges::any_of(Steps(), reads)) continue;
            const std::string file = path + ".yaml";
            const std::string text = Files::Read(plan.Source(file)).value_or("");
            if (Files::Read(plan.Baked(file)) != text) Files::Write(plan.Baked(file), text);
            copied.insert(file);
        }
        // At once, so that no later step reads a file that is gone from the sources.
        for (const std::string& file : previous["copied"]) {
            if (!copied.contains(file)) fs::remove(plan.Baked(file));
        }
        current["copied"] = {copied.begin(), copied.end()};
    }

    void RunStep(const Step& step) {
        Plan plan(folders.project / "content", folders.baked);
        step.plan(plan);
        // Starting from the step's name lets two steps use the same job name.
        uint64_t codeHash = Hash(step.name);
        for (const std::string& code : step.code) {
            const Path path = folders.project / code;
            for (const Path& file : is_directory(path) ? FilesIn(path) : std::vector{path}) {
                codeHash = HashFile(file, codeHash);
            }
        }

        const std::vector<Job>& jobs = plan.Jobs();
        const auto run = [&](const Job& job) { Guarded([&] { RunJob(job, codeHash); }, job.name); };
        std::atomic<size_t> next = 0;
        madeCount = 0;
        {
            // The workers draw from `next`, so each index is taken once. Leaving this block joins
            // them, before the main thread's jobs start.
            std::vector<std::jthread> workers;
            for (size_t i = 0; i < std::min<size_t>(std::thread::hardware_concurrency(), jobs.size()); ++i) {
                workers.emplace_back([&] {
                    for (size_t index = 0; (index = next++) < jobs.size();) {
                        if (!jobs[index].mainThread) run(jobs[index]);
                    }
                });
            }
        }
        for (const Job& job : jobs) {
            if (job.mainThread) run(job);
        }
        if (madeCount > 0) fmt::print("Baked {}: {} of {}\n", step.name, madeCount.load(), jobs.size());
    }

    void RunJob(const Job& job, uint64_t codeHash) {
        uint64_t hash = Hash(job.name + '\n' + job.key, codeHash);
        for (const Path& input : job.inputs) hash = HashFile(input, hash);
        const std::string name = fmt::format("{:016x}", hash);

        std::vector<std::string> files;
        const auto isThere = [&](const std::string& file) { return exists(folders.baked / file); };
        // Existence is enough, without comparing bytes, because `SaveRecord` drops old entries
        // whose files were written under a new hash.
        if (const auto known = previous.find(name);
            known != previous.end() && std::ranges::all_of(known->second, isThere)) {
            files = known->second;
        } else {
            for (const auto& [file, bytes] : Obtain(job, folders.cache / name)) {
                Files::Write(folders.baked / file, bytes);
                files.push_back(file);
            }
        }
        // Workers share `current`. They only read `previous`, which needs no lock.
        const std::scoped_lock lock(mutex);
        current[name] = std::move(files);
    }

    // A missing or damaged cache entry is made again and replaced. `madeCount` leaves out what
    // came from the cache.
    Outputs Obtain(const Job& job, const Path& cached) {
        if (std::optional<Outputs> kept = Unpack(Files::Read(cached).value_or(""))) return std::move(*kept);
        Outputs outputs = job.make();
        Files::Write(cached, Pack(outputs));
        ++madeCount;
        return outputs;
    }

    std::set<std::string> CurrentFiles() const {
        std::set<std::string> files;
        for (const auto& entry : current) files.insert(entry.second.begin(), entry.second.end());
        return files;
    }

    void RemoveStaleFiles() {
        const std::set<std::string> wanted = CurrentFiles();
        for (const Path& file : FilesIn(folders.baked)) {
            if (!wanted.contains(file.lexically_relative(folders.baked))) fs::remove(file);
        }
    }

    /// A run that stopped early keeps what it knew of the jobs that it didn't reach.
    void SaveRecord() {
        const std::set<std::string> written = CurrentFiles();
        for (const auto& [name, files] : previous) {
            const auto isUntouched = [&](const auto& file) {
                return !written.contains(file) && exists(folders.baked / file);
            };
            // A job's old and new hash often name the same files. If the old entry stayed after
            // new bytes were written, going back to the old input would match it and leave the new
            // bytes in place.
            if (!files.empty() && std::ranges::all_of(files, isUntouched)) current.emplace(name, files);
        }
        std::string text;
        for (const auto& [name, files] : current) text += name + (files.empty() ? "" : "\t") + Join(files, "\t") + '\n';
        Files::Write(RecordPath(), text);
    }

    Folders folders;
    // Files by job hash, from the last record and from this run. The extra key `copied` lists the
    // plain YAML, so `CurrentFiles` counts that as wanted too.
    std::map<std::string, std::vector<std::string>> previous, current;
    std::set<std::string> copied;
    std::mutex mutex;
    std::atomic<int> madeCount = 0;
    std::atomic<bool> failed = false;
};

// Adds no jobs, so nothing is hashed or cached, and it runs whenever the checks do.
const StepRegistration contentCheck{{
    .name = "content",
    .stage = Stage::Checks,
    .plan =
        [](Plan&) {
            const std::vector<std::string> mistakes = Content::Check();
            if (!mistakes.empty()) throw std::runtime_error(Join(mistakes, "\n"));
        },
}};

}  // namespace

Plan::Plan(Path sourceFolder, Path bakedFolder)
    : sourceFolder(std::move(sourceFolder)), bakedFolder(std::move(bakedFolder)) {}

std::vector<std::string> Plan::Sources(std::string_view folder, std::string_view ending) const {
    std::vector<std::string> paths;
    for (const Path& file : FilesIn(Source(folder))) {
        // Relative to the whole source folder, not the one searched: `content/pictures/icons.yaml`
        // becomes `pictures/icons`.
        const std::string path = file.lexically_relative(sourceFolder);
        if (path.ends_with(ending)) paths.push_back(path.substr(0, path.size() - ending.size()));
    }
    return paths;
}

// Runs before `main`, in an order across `.cpp` files that the language leaves open, so a step
// mustn't rely on another of its own stage.
StepRegistration::StepRegistration(Step step) { Steps().push_back(std::move(step)); }

bool BakeContent(const Folders& folders, Stage lastStage) { return Baker(folders).Run(lastStage); }

}  // namespace Brennik::Bake
