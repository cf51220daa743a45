#pragma once

#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace Brennik {

/// While it lives, this thread opens files as a user who owns the data folder but none of the files that were in it,
/// so that a file which that user may not read really can't be read. The system's administrator may read any file:
/// run as the administrator, the tests take on another user for this; run as anyone else, they stay who they are.
class AnotherUser {
public:
    static constexpr uid_t Id = 65534;

    AnotherUser() {
        if (!CanGiveFilesAway()) return;
        if (chown(Files::DataFolder().c_str(), Id, Id) != 0) ADD_FAILURE() << "the data folder stays the tests'";
        setfsgid(Id);
        setfsuid(Id);
    }
    AnotherUser(const AnotherUser&) = delete;
    ~AnotherUser() {
        if (!CanGiveFilesAway()) return;
        setfsuid(0);
        setfsgid(0);
    }

    /// Whether files of a user other than the running one can be made here.
    static bool CanGiveFilesAway() { return geteuid() == 0; }

    /// Whether the other user may reach the programs and their content, which they need to load a scene: not where
    /// the build is in a folder of the administrator's own, such as a checkout in their home folder.
    static bool ReachesTheBuild() {
        if (!CanGiveFilesAway()) return true;
        setfsuid(Id);
        const int folder = open(Files::ProgramFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        setfsuid(0);
        if (folder >= 0) close(folder);
        return folder >= 0;
    }
};

}  // namespace Brennik
