/*
 * Encodes interleaved float samples to Ogg or WAV bytes in memory, and decodes sound files piece
 * by piece, both through libsndfile. `EncodeSound` lets the library write into a `MemoryFile` by
 * callbacks. A `SoundReader` whose file didn't open gives empty reads instead of an error.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Brennik::Engine {
namespace {

/// A file in memory for libsndfile to write to.
struct MemoryFile {
    std::string bytes;
    sf_count_t position = 0;

    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return sf_count_t(Of(self).bytes.size()); }
    static sf_count_t Tell(void* self) { return Of(self).position; }
    static sf_count_t Seek(sf_count_t offset, int from, void* self) {
        return Of(self).position = offset + (from == SEEK_SET ? 0 : from == SEEK_CUR ? Tell(self) : Length(self));
    }
    static sf_count_t Write(const void* data, sf_count_t count, void* self) {
        MemoryFile& file = Of(self);
        // Writes may land inside existing bytes, as when a header is completed at the end. With
        // 100 bytes, 4 at position 40 keep the size, while 4 at 98 make it 102.
        file.bytes.resize(std::max(Length(self), file.position + count));
        std::copy_n(static_cast<const char*>(data), count, file.bytes.begin() + file.position);
        file.position += count;
        return count;
    }
};

}  // namespace

std::string EncodeSound(std::span<const float> samples, int channels, SoundFormat format) {
    // The null is the read callback, which a file opened only for writing doesn't need.
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, nullptr, MemoryFile::Write, MemoryFile::Tell};
    SF_INFO info{};
    info.samplerate = SoundRate;
    info.channels = channels;
    info.format = format == SoundFormat::Ogg ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    MemoryFile memory;
    SNDFILE* file = sf_open_virtual(&access, SFM_WRITE, &info, &memory);
    if (!file) throw std::runtime_error(sf_strerror(nullptr));
    // Without clipping, samples beyond full scale would wrap around in the 16-bit format.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);

    // The Vorbis encoder keeps what it is handed on the stack.
    constexpr size_t mostAtOnce = 8192;
    for (size_t done = 0; done < samples.size(); done += mostAtOnce)
        sf_write_float(file, samples.data() + done, sf_count_t(std::min(mostAtOnce, samples.size() - done)));
    // Closing writes the last data and the final header, so the bytes are complete only after it.
    sf_close(file);
    return std::move(memory.bytes);
}

SoundReader::SoundReader(const Path& path) {
    SF_INFO info{};
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (file) channels = info.channels;
}

SoundReader::~SoundReader() {
    if (file) sf_close(file);
}

void SoundReader::Seek(float seconds) {
    // A start beyond the end moves to the end, so that the next `Read` is empty rather than
    // playing from the old position.
    if (file && sf_seek(file, sf_count_t(double{seconds} * SoundRate), SEEK_SET) < 0) sf_seek(file, 0, SEEK_END);
}

std::vector<float> SoundReader::Read(int frames) {
    std::vector<float> samples(size_t(frames) * channels);
    // Cut to the number of samples really read: the last piece is short, and an empty one means
    // the end.
    samples.resize(file ? sf_read_float(file, samples.data(), sf_count_t(samples.size())) : 0);
    return samples;
}

}  // namespace Brennik::Engine
