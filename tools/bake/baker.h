#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files.h"

namespace Brennik::Bake {

/// What a job makes: the bytes of each file, by its path in the baked content.
using Outputs = std::map<std::string, std::string>;

/// A piece of baking. It runs only when its inputs, its key or its step's code have changed.
struct Job {
    /// Unique in its step.
    std::string name;
    /// The files that it reads.
    std::vector<Path> inputs;
    /// Whatever else decides its outputs.
    std::string key;
    /// Throws to refuse its input. Jobs run side by side, so it must not touch scenes, assets or the log...
    std::function<Outputs()> make;
    /// ...unless it asks for the main thread.
    bool mainThread = false;
};

/// What a step sees when it plans its jobs.
class Plan {
public:
    Plan(Path sourceFolder, Path bakedFolder);

    /// A file under `content/`.
    Path Source(std::string_view file) const { return sourceFolder / file; }
    /// A file that an earlier stage has baked.
    Path Baked(std::string_view file) const { return bakedFolder / file; }
    /// The source files with this ending in a folder and below, sorted, each as a path without the ending.
    std::vector<std::string> Sources(std::string_view folder, std::string_view ending) const;

    void Add(Job job) { jobs.push_back(std::move(job)); }
    std::vector<Job>& Jobs() { return jobs; }

private:
    Path sourceFolder;
    Path bakedFolder;
    std::vector<Job> jobs;
};

/// All jobs of a stage have ended before the next is planned. From the second on, `Content` reads what is baked.
enum class Stage { Sources, Pictures, Atlases, Checks };

struct Step {
    std::string name;
    Stage stage = Stage::Sources;
    /// The folders under `content/` that only this step reads. YAML anywhere else is copied for the game.
    std::vector<std::string> folders;
    /// The files or folders, from the project's root, of the code that decides what it makes.
    std::vector<std::string> code;
    /// Adds the jobs. It may throw to refuse the content, which is all that a check does.
    std::function<void(Plan&)> plan;
};

/// A step joins the baker by defining one of these in its `.cpp`.
struct StepRegistration {
    explicit StepRegistration(Step step);
};

struct Folders {
    Path project;
    Path baked;
    /// Jobs' outputs by the hash of their inputs. Checkouts may share it.
    Path cache;
};

/// Brings the baked content up to date as far as that stage, and prints every mistake. False when there was one.
bool BakeContent(const Folders& folders, Stage lastStage = Stage::Checks);

}  // namespace Brennik::Bake
