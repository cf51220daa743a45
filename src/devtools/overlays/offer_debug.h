#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "progression/shop/special_offers.h"

namespace Brennik::Tolvik {

/// Letter sizes in thousandths of the screen's height.
namespace SizeModifier {

float Size(float size);
std::string Text(std::string_view text, float size);

}  // namespace SizeModifier

/// A panel that tells when the next special offer is due, and which conditions of each rule pass.
class DebugOOD final : public Component {
public:
    /// It draws nothing before this, and outlives its scene after it.
    void Initialize(SpecialOfferResource offerResource, std::vector<SpecialOfferRule> offerRules);
    void RefreshRuleLog();
    void OnGui() override;

private:
    std::optional<SpecialOfferResource> resource;
    std::vector<SpecialOfferRule> rules;
    std::string ruleText;
    bool isOpen = false;
};

}  // namespace Brennik::Tolvik
