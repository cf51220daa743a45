#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/files.h"

struct sf_private_tag;

namespace Brennik::Engine {

/// Every sound is baked, mixed and recorded at this many frames a second.
inline constexpr int SoundRate = 44100;

enum class SoundFormat { Wav, Ogg };

/// The bytes of a sound file with these interleaved samples.
std::string EncodeSound(std::span<const float> samples, int channels, SoundFormat format);

/// Decodes a sound file a piece at a time.
class SoundReader {
public:
    /// A file that can't be opened reads as empty.
    explicit SoundReader(const Path& path);
    SoundReader(const SoundReader&) = delete;
    SoundReader& operator=(const SoundReader&) = delete;
    ~SoundReader();

    int Channels() const { return channels; }
    void Seek(float seconds);
    /// The next interleaved frames: fewer at the end of the file, and then none.
    std::vector<float> Read(int frames);

private:
    sf_private_tag* file = nullptr;
    int channels = 1;
};

}  // namespace Brennik::Engine
