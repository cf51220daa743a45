#pragma once

#include "bots/skill/player_stats.h"
#include "engine/scene/asset.h"
#include "framework/values/ranges.h"

namespace Brennik::Tolvik {

/// How long a fall disturbs a bot. Only the lower ends are used.
class DiradLimits : public Asset {
public:
    FloatRangeValue interruptionTime{1, 1};
    FloatRangeValue interruptionFalloff{1, 1};

    void ApplyTo(PlayerStats& stats) const;
    std::string ToString() const { return ToJson(*this); }

    REFLECT(DiradLimits, Asset, interruptionTime, interruptionFalloff)
};

/// The opponents of one tournament, in round order. Designers write some; matchmaking makes others, as plain values.
class PlayerStatsCollection : public Asset {
public:
    Ref<DiradLimits> GetDiradLimits() const { return diradLimits; }
    /// Also writes them into the presets that it holds now.
    void SetDiradLimits(Ref<DiradLimits> limits);

    int PresetCount() const { return int(presets.size()); }
    PlayerStats& GetPreset(int index) { return presets.at(index); }
    const PlayerStats& GetPreset(int index) const { return presets.at(index); }
    std::vector<PlayerStats>& AllPresets() { return presets; }
    const std::vector<PlayerStats>& AllPresets() const { return presets; }
    void SetPresets(std::vector<PlayerStats> value) { presets = std::move(value); }
    /// `shuffle` mixes the old ones in too.
    void AddPresets(const std::vector<PlayerStats>& added, bool shuffle);

private:
    Ref<DiradLimits> diradLimits;
    std::vector<PlayerStats> presets;

    REFLECT(PlayerStatsCollection, Asset, diradLimits, presets)
};

}  // namespace Brennik::Tolvik
