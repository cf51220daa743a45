#include "engine/core/workers.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Brennik::Engine::Workers {
namespace {

constexpr int mostThreads = 8;
// After a piece of work a worker watches for the next this long before it sleeps: the pieces of one frame come a few
// hundred microseconds apart, and waking a sleeping thread takes some tens of microseconds.
constexpr auto watchTime = std::chrono::microseconds(300);

void CpuPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

int UsableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
    return static_cast<int>(std::thread::hardware_concurrency());
}

// The calling thread writes the work at hand only while `open` is false and no worker is `inside`; a worker reads it
// only while it is inside and finds `open` true. So a worker that wakes late never sees half of the next piece.
class Pool {
public:
    ~Pool() {
        stopping = true;
        for (const auto& worker : workers) {
            worker->calls.fetch_add(1);
            worker->calls.notify_one();
            worker->thread.join();
        }
    }

    int Count() const { return count; }
    void SetCount(int threads) { count = std::clamp(threads, 1, mostThreads); }

    /// With `callerTakesShares`, `Finish` must follow at once.
    void Begin(int shareCount, void (*shareWork)(void*, int), void* shareContext, bool callerTakesShares) {
        Finish();
        work = shareWork;
        context = shareContext;
        shares = shareCount;
        failedShare = shareCount;
        next = 0;
        unfinished = shareCount;

        // Only as many workers are woken as there are shares for them; the others sleep on.
        const int helpers = callerTakesShares ? std::min(shareCount, count) - 1 : std::min(shareCount, count - 1);
        if (helpers <= 0) {
            for (int share = 0; share < shares; ++share) Do(share);
            return;
        }
        while (std::ssize(workers) < helpers) StartWorker();
        open = true;
        isPending = true;
        for (int i = 0; i < helpers; ++i) {
            Worker& worker = *workers[i];
            worker.calls.fetch_add(1);
            if (worker.asleep) worker.calls.notify_one();
        }
    }

    bool Help() {
        if (!isPending) return false;
        const int share = next.fetch_add(1);
        if (share >= shares) return false;
        Do(share);
        unfinished.fetch_sub(1, std::memory_order_release);
        return true;
    }

    void Finish() {
        if (isPending) {
            TakeShares();
            while (unfinished.load(std::memory_order_acquire) > 0) CpuPause();
            open = false;
            while (inside > 0) CpuPause();
            isPending = false;
        }
        if (failure) std::rethrow_exception(std::exchange(failure, nullptr));
    }

private:
    struct alignas(64) Worker {
        std::atomic<unsigned> calls{0};  // raised to call it to work
        std::atomic<bool> asleep{false};
        std::thread thread;
    };

    void StartWorker() {
        Worker& worker = *workers.emplace_back(std::make_unique<Worker>());
        worker.thread = std::thread([this, &worker] { Serve(worker); });
        pthread_setname_np(worker.thread.native_handle(), "worker");
    }

    void Serve(Worker& self) {
        unsigned seen = 0;
        while (true) {
            const auto until = std::chrono::steady_clock::now() + watchTime;
            for (int looks = 1; self.calls.load(std::memory_order_acquire) == seen; ++looks) {
                if (looks % 64 != 0 || std::chrono::steady_clock::now() < until) {
                    CpuPause();
                    continue;
                }
                self.asleep = true;
                self.calls.wait(seen);
                self.asleep = false;
            }
            seen = self.calls.load();
            if (stopping) return;
            ++inside;
            if (open) TakeShares();
            --inside;
        }
    }

    void TakeShares() {
        for (int share; (share = next.fetch_add(1)) < shares;) {
            Do(share);
            unfinished.fetch_sub(1, std::memory_order_release);
        }
    }

    void Do(int share) {
        try {
            work(context, share);
        } catch (...) {
            const std::scoped_lock lock(failureLock);
            if (share < failedShare) {
                failedShare = share;
                failure = std::current_exception();
            }
        }
    }

    int count = std::clamp(UsableProcessors(), 1, mostThreads);
    std::vector<std::unique_ptr<Worker>> workers;  // started when first needed
    std::atomic<bool> stopping{false};

    void (*work)(void*, int) = nullptr;
    void* context = nullptr;
    int shares = 0;
    bool isPending = false;
    alignas(64) std::atomic<int> next{0};
    alignas(64) std::atomic<int> unfinished{0};
    alignas(64) std::atomic<bool> open{false};
    std::atomic<int> inside{0};
    std::mutex failureLock;
    int failedShare = 0;
    std::exception_ptr failure;
};

Pool& Instance() {
    static Pool pool;
    return pool;
}

}  // namespace

int Count() { return Instance().Count(); }
void SetCount(int threads) { Instance().SetCount(threads); }

void Detail::Run(int shares, void (*work)(void* context, int share), void* context) {
    Instance().Begin(shares, work, context, true);
    Instance().Finish();
}

void Start(int shares, void (*work)(int share)) {
    Instance().Begin(
        shares, [](void* context, int share) { reinterpret_cast<void (*)(int)>(context)(share); },
        reinterpret_cast<void*>(work), false);
}

bool Help() { return Instance().Help(); }

void Wait() { Instance().Finish(); }

void Pause() { CpuPause(); }

}  // namespace Brennik::Engine::Workers
