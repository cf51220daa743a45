/*
 * Steers the C heap's trimming together with the host's, and sets the shared sprite resolution
 * from the device's memory while a watcher lives.
 */
#include "platform/quality/memory.h"

#include <malloc.h>

#include "engine/canvas/sprite.h"
#include "engine/device/host.h"

namespace Brennik {
namespace {

constexpr int neverTrim = -1;
// 4 * 2^20 bytes, so 4 MiB may lie free at the top of the heap before it's trimmed.
constexpr int usualTrimBytes = 4 << 20;
constexpr int littleMemoryMegabytes = 2048;
constexpr int littleVideoMemoryMegabytes = 512;

}  // namespace

void MemoryHandler::DisableGarbageCollection() {
    mallopt(M_TRIM_THRESHOLD, neverTrim);
    Host::HoldHeapTrimming(true);
}

void MemoryHandler::EnableGarbageCollection() {
    mallopt(M_TRIM_THRESHOLD, usualTrimBytes);
    Host::HoldHeapTrimming(false);
    // The threshold acts only on later frees, so what piled up meanwhile has to be released
    // explicitly.
    malloc_trim(0);
}

REGISTER(SpriteAtlasWatcher)

bool SpriteAtlasWatcher::ShouldPickVariant() {
    return IsLittleMemory(Device::MemoryMegabytes(), Device::VideoMemoryMegabytes());
}

// A driver that doesn't tell its memory (0) isn't taken to have little.
bool SpriteAtlasWatcher::IsLittleMemory(int megabytes, int videoMegabytes) {
    // Either shortage is enough, and the limits themselves count: 4096 with 512 is little, 4096
    // with 0 is not.
    return megabytes <= littleMemoryMegabytes || (videoMegabytes > 0 && videoMegabytes <= littleVideoMemoryMegabytes);
}

void SpriteAtlasWatcher::OnCreate() { Sprite::SetHalfResolution(ShouldPickVariant()); }

void SpriteAtlasWatcher::OnDestroy() { Sprite::SetHalfResolution(false); }

}  // namespace Brennik
