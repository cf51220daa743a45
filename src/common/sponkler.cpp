/*
 * Lists, picks and pictures the characters and their colours. The random pick and the playable
 * check both draw on `All`, so `Any` can't pass either.
 */
#include "common/sponkler.h"

#include "engine/canvas/sprite.h"
#include "engine/core/random.h"

namespace Brennik::Tolvik {

// Built on the first call and kept, so the returned reference stays valid.
const std::vector<Sponkler>& Sponklers::All() {
    static const std::vector<Sponkler> all = [] {
        std::vector<Sponkler> values = ValuesOf<Sponkler>();
        std::erase(values, Sponkler::Any);
        return values;
    }();
    return all;
}

Sponkler Sponklers::Random() { return Engine::Random::Pick(All()); }

bool Sponklers::IsPlayable(Sponkler sponkler) { return std::ranges::count(All(), sponkler) > 0; }

ColorMode ColorModes::Random() { return Engine::Random::Pick(All); }

// The remainder wraps round: after `Gradient`, (1 + 1) % 2 gives `Default`.
ColorMode ColorModes::Next(ColorMode current) { return All[(size_t(current) + 1) % All.size()]; }

Ref<Sprite> PortraitOf(Sponkler sponkler, ColorMode colorMode) {
    return Sprite::Require(fmt::format("portraits/{}{}", sponkler, colorMode == ColorMode::Gradient ? "-Grad" : ""));
}

}  // namespace Brennik::Tolvik
