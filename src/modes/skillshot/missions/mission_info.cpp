/*
 * Reads a mission's conditions from text, and answers questions about its goals and limits by
 * searching them. FromNode builds the groups; OnValidate then turns down a mission that has no way
 * to end, or whose targets counter would lack a goal. The queries go by a condition's counter and
 * value and pay no heed to its comparison, so "Shots >= 5" and "Shots > 5" give the same limit.
 */
#include "modes/skillshot/missions/mission_info.h"

#include "engine/core/strings.h"

namespace Brennik::Tolvik {

REGISTER(MissionInfo)

MissionConditionGroup MissionConditionGroup::FromNode(const Node& node) {
    const std::vector<std::string> operators{">=", ">", "<=", "<", "==", "!="};  // in the enumeration's order
    std::vector<std::string> words = Split(node.AsText(), ' ');
    std::erase(words, "");
    // n conditions and their joints make 4n - 1 words: 3, 7, 11 and so on. This also rejects an
    // empty text, and keeps the indexing below in range.
    if (words.size() % 4 != 3) node.Fail("expected conditions such as 'Shots >= 5 and ActiveProjectiles == 0'");

    MissionConditionGroup group;
    // The first joint sets the type of the whole group; a lone condition stays All.
    if (words.size() > 3 && words[3] == "or") group.type = MissionConditionType::Any;
    const std::string joint = group.type == MissionConditionType::Any ? "or" : "and";
    for (size_t at = 0; at < words.size(); at += 4) {
        if (at > 0 && words[at - 1] != joint) node.Fail("conditions are joined either all by 'and' or all by 'or'");
        const std::optional<MissionType> counter = ParseName<MissionType>(words[at]);
        if (!counter) node.FailUnknown("counter", words[at], TableOf<MissionType>().names);
        const auto operation = std::ranges::find(operators, words[at + 1]);
        if (operation == operators.end()) node.FailUnknown("comparison", words[at + 1], operators);
        char* end = nullptr;
        const float value = std::strtof(words[at + 2].c_str(), &end);
        // strtof stops at the first character that it cannot use, so "5x" leaves `end` on the "x".
        if (*end) node.Fail(fmt::format("expected a number, not '{}'", words[at + 2]));
        group.conditions.push_back({*counter, MissionOperator(operation - operators.begin()), value});
    }
    return group;
}

std::optional<float> MissionConditionGroup::ValueOf(MissionType counter) const {
    const auto found = std::ranges::find(conditions, counter, &MissionCondition::type);
    return found == conditions.end() ? std::nullopt : std::optional(found->value);
}

void MissionInfo::OnValidate() {
    if (success.conditions.empty() && failure.conditions.empty() && expires.conditions.empty()) {
        throw ContentError("the mission never ends: it needs a success, a failure or an expiry");
    }
    if (settings.targets && !success.ValueOf(MissionType::ValidHits)) {
        throw ContentError("the HUD's targets counter needs ValidHits in the success; switch it off in the settings");
    }
}

std::string MissionInfo::Term() const {
    return "Missions/" + ReplaceAll(ReplaceAll(Title(), "[Mission] ", ""), " ", "/");
}

bool MissionInfo::DoesStarRewardUseCondition(MissionType type) const {
    return std::ranges::any_of(stars, [&](const auto& star) { return star.ValueOf(type).has_value(); });
}

float MissionInfo::CalculateTimeLimit() const {
    for (const MissionConditionGroup* group : {&failure, &expires}) {
        // A limit of 0 counts as none, and the search goes on from failure to expires.
        if (const float limit = group->ValueOf(MissionType::Time).value_or(0); limit > 0) return limit;
    }
    return -1;
}

int MissionInfo::MaxShotsAllowed() const {
    // "Shots >= 5 and ActiveProjectiles == 0" gives 5, while "Shots >= 5" alone gives -1.
    if (!failure.ValueOf(MissionType::ActiveProjectiles)) return -1;
    int limit = -1;
    for (const MissionCondition& condition : failure.conditions) {
        if (condition.type == MissionType::Shots) limit = int(condition.value);
    }
    return limit;
}

}  // namespace Brennik::Tolvik
