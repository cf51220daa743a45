#include "engine/render/gpu/gpu_cache.h"

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/host.h"
#include "engine/device/window.h"
#include "engine/scene/world.h"

namespace Brennik::Engine {
namespace {

// A software renderer keeps everything in the game's own memory.
constexpr size_t SoftwareBudget = 32 << 20;
constexpr size_t CardBudget = 256 << 20;
// Unless room is wanted, what merely blinks isn't loaded again and again.
constexpr uint64_t PicturesOfGrace = 120;
// The last picture is still what the eye sees if it came so shortly before, in real seconds. One that is older, as
// when pictures are drawn only now and then, has no claim on the room that the present one needs.
constexpr double StillSeen = 0.5;

struct Cache {
    std::vector<GpuCacheEntry*> entries;
    size_t bytes = 0;
    uint64_t picture = 0;
    double pictureBegan = 0;
    bool lastStillSeen = true;
};

/// Never destroyed, because static entries may outlive it.
Cache& TheCache() {
    static auto* cache = new Cache;
    return *cache;
}

const PhaseHook age{Phase::DrawScene, GpuCacheEntry::BeginPicture};

}  // namespace

GpuCacheEntry::~GpuCacheEntry() {
    if (std::erase(TheCache().entries, this) > 0) TheCache().bytes -= bytes;
}

size_t GpuCacheEntry::TotalBytes() { return TheCache().bytes; }

void GpuCacheEntry::BeginPicture() {
    Cache& cache = TheCache();
    const double now = Time::PreciseRealNow();
    cache.lastStillSeen = now - cache.pictureBegan <= StillSeen;
    cache.pictureBegan = now;
    ++cache.picture;
    Shrink(0, PicturesOfGrace);
}

void GpuCacheEntry::Unclaim() {
    if (std::erase(TheCache().entries, this) > 0) TheCache().bytes -= bytes;
    bytes = 0;
}

void GpuCacheEntry::MarkDrawn() { lastPicture = TheCache().picture; }

void GpuCacheEntry::Claim(size_t size) {
    Cache& cache = TheCache();
    if (std::erase(cache.entries, this) > 0) cache.bytes -= bytes;
    Shrink(size, cache.lastStillSeen ? 1 : 0);
    cache.entries.push_back(this);
    cache.bytes += bytes = size;
    MarkDrawn();
}

void GpuCacheEntry::Shrink(size_t room, uint64_t missedPictures) {
    Cache& cache = TheCache();
    if (cache.bytes + room <= SoftwareBudget) return;
    const size_t budget = Device::DrawsInMainMemory() ? SoftwareBudget : CardBudget;
    while (cache.bytes + room > budget && !cache.entries.empty()) {
        const auto oldest = std::ranges::min_element(cache.entries, {}, &GpuCacheEntry::lastPicture);
        if ((*oldest)->lastPicture + missedPictures >= cache.picture) return;
        cache.bytes -= (*oldest)->bytes;
        (*oldest)->Release();
        cache.entries.erase(oldest);
    }
}

}  // namespace Brennik::Engine
