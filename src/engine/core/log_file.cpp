#include "engine/core/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/log.h"

namespace Brennik::Engine::Log {
namespace {

int keptFile = -1;  // the descriptor of the file that the log goes to

}  // namespace

Path DefaultFolder() { return Files::UserFolder("XDG_STATE_HOME", ".local/state"); }

Path FileOf(const Path& folder, int age) {
    return folder / (age == 0 ? std::string("sponkler.log") : fmt::format("sponkler.{}.log", age));
}

void KeepIn(const Path& folder) {
    Files::MakeFolders(folder);
    for (int age = KeptRuns - 1; age > 0; --age) {
        std::error_code absent;
        std::filesystem::rename(FileOf(folder, age - 1), FileOf(folder, age), absent);
    }
    // A file of this run's own: a link in its place is not written through. Libraries may write to it as well.
    const Path path = FileOf(folder);
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "w");
    if (!file) {
        const int error = errno;
        if (descriptor >= 0) close(descriptor);
        throw std::system_error(error, std::generic_category(), path.string());
    }
    WriteTo(file);
    keptFile = descriptor;
}

void StopKeeping() {
    WriteTo(nullptr);
    keptFile = -1;
}

QuietTerminal::QuietTerminal() {
    if (keptFile < 0) return;
    std::fflush(stderr);
    terminal = dup(STDERR_FILENO);
    if (terminal >= 0) dup2(keptFile, STDERR_FILENO);
}

QuietTerminal::~QuietTerminal() {
    if (terminal < 0) return;
    std::fflush(stderr);
    dup2(terminal, STDERR_FILENO);
    close(terminal);
}

}  // namespace Brennik::Engine::Log
