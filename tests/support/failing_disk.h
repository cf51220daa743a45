#pragma once

#include <string_view>
#include <system_error>

#include "engine/core/files.h"

namespace Brennik {

/// The disk, except that each write of a file fails with the error given, if any.
class FailingDisk final : public Files::FileLayer {
public:
    FailingDisk() { Files::SetLayer(this); }
    FailingDisk(const FailingDisk&) = delete;
    ~FailingDisk() override { Files::SetLayer(nullptr); }

    void Write(const Path& file, std::string_view bytes, unsigned mode) override {
        if (error) throw std::system_error(error, std::generic_category(), file.string());
        Files::Disk().Write(file, bytes, mode);
    }
    void Flush(const Path& fileOrFolder) override { Files::Disk().Flush(fileOrFolder); }
    void Rename(const Path& from, const Path& to) override { Files::Disk().Rename(from, to); }
    void Remove(const Path& file) noexcept override { Files::Disk().Remove(file); }

    int error = 0;
};

}  // namespace Brennik
