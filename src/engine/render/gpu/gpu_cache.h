#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Brennik::Engine {

/// A share of the graphics memory's budget. Over the budget, what has gone undrawn the longest is let go.
class GpuCacheEntry {
public:
    GpuCacheEntry(const GpuCacheEntry&) = delete;
    GpuCacheEntry& operator=(const GpuCacheEntry&) = delete;

    /// What all entries hold together.
    static size_t TotalBytes();
    /// Ages all entries by a picture. What the last picture drew is kept, whatever the budget.
    static void BeginPicture();

protected:
    GpuCacheEntry() = default;
    virtual ~GpuCacheEntry();

    /// Makes room for that much, and counts it as this entry's.
    void Claim(size_t size);
    /// Takes this entry's share out of the budget.
    void Unclaim();
    void MarkDrawn();

private:
    virtual void Release() = 0;
    /// Lets go of entries that have missed so many pictures, until `room` more bytes fit or there are none.
    static void Shrink(size_t room, uint64_t missedPictures);

    size_t bytes = 0;
    uint64_t lastPicture = 0;
};

/// Something on the graphics card that its owner can make again. Hold on to it no longer than for one picture.
template <class T>
class GpuCached final : public GpuCacheEntry {
public:
    /// Null until it is made, and once it has been let go.
    T* Find() {
        MarkDrawn();
        return value.get();
    }

    /// Call it when `Find` gave none. `make` runs once there is room for that many bytes.
    template <class Make>
    T& Create(size_t size, Make make) {
        value.reset();
        Claim(size);
        value = make();
        return *value;
    }

    /// Hands the value over. It no longer counts against the budget, and `Find` gives none until the next `Create`.
    std::unique_ptr<T> Take() {
        Unclaim();
        return std::move(value);
    }

private:
    void Release() override { value.reset(); }

    std::unique_ptr<T> value;
};

}  // namespace Brennik::Engine
