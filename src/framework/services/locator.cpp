#include "framework/services/locator.h"

#include <algorithm>
#include <vector>

#include "engine/scene/world.h"

namespace Brennik::Tolvik {

namespace {

std::vector<void (*)()> filled;

// A dying service may still ask for another, which then joins the list again.
const PhaseHook reset{Phase::Reset, [] {
                          while (!filled.empty()) {
                              const auto clear = filled.back();
                              filled.pop_back();
                              clear();
                          }
                      }};

}  // namespace

void ClearWithWorld(void (*clear)()) {
    if (std::ranges::count(filled, clear) == 0) filled.push_back(clear);
}

}  // namespace Brennik::Tolvik
