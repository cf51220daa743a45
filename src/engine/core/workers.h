#pragma once

#include <type_traits>

/// A few resident threads that take shares of the frame's work beside the main thread.
///
/// The results must not depend on which thread runs a share, or when: a share touches nothing that another share
/// touches, and nothing outside them runs meanwhile. Game code stays on the main thread.
namespace Brennik::Engine::Workers {

/// How many threads may take shares of one piece of work, the calling one included.
int Count();
/// At least 1; 1 runs every share on the calling thread. By default one for each processor that the game may use,
/// up to eight.
void SetCount(int threads);

namespace Detail {
void Run(int shares, void (*work)(void* context, int share), void* context);
}

/// Calls `work(share)` once for each share from 0 to `shares - 1`, side by side, and returns when all are done. The
/// calling thread takes shares too. Every share runs even when one throws; then the exception of the first share that
/// threw is thrown on. Waits first for shares that were started before. Not to be called from inside a share.
template <class Work>
void ForEach(int shares, Work&& work) {
    using Callable = std::remove_reference_t<Work>;
    Detail::Run(
        shares, [](void* context, int share) { (*static_cast<Callable*>(context))(share); },
        const_cast<void*>(static_cast<const void*>(&work)));
}

/// The same, but the shares are left to the workers while the calling thread goes on; `Wait` until they are done,
/// or the next `ForEach` or `Start` does. Without workers, the shares are done at once.
void Start(int shares, void (*work)(int share));
/// Takes one of the shares that are left, if any is.
bool Help();
/// Takes what shares are left, and throws on the first failure.
void Wait();
/// A breath for a thread that spins on a condition.
void Pause();

}  // namespace Brennik::Engine::Workers
