#include <gmock/gmock.h>

#include "engine/core/node.h"
#include "support/child_process.h"

namespace Brennik {
namespace {

/// Each level an anchored list of ten aliases of the level below, as short a text as makes ten to the `levels` nodes.
std::string Laughs(int levels) {
    std::string text = "l0: &l0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int level = 1; level < levels; ++level) {
        text += fmt::format("l{}: &l{} [", level, level);
        for (int i = 0; i < 10; ++i) text += fmt::format("{}*l{}", i ? ", " : "", level - 1);
        text += "]\n";
    }
    return text;
}

/// Anchors within anchors, each of which keeps a copy of all that it holds.
std::string NestedAnchors(int depth, int values) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += fmt::format("&n{} [", level);
    for (int i = 0; i < values; ++i) text += i ? ",1" : "1";
    return text + std::string(depth, ']') + "\n";
}

TEST(Yaml, AliasesAreCopiesOfWhatTheyName) {
    const Node node = ParseYaml("base: &base {x: 1, y: [2, 3]}\nother: *base\nlist: [&one 1, *one, *one]\n", "a.yaml");
    EXPECT_EQ(node["other"], node["base"]);
    EXPECT_EQ(ToJsonText(node["list"]), "[1,1,1]");
    EXPECT_EQ(node["other"].Where(), "a.yaml:2");
    // As far as the bound, whatever the depth.
    EXPECT_EQ(ParseYaml(Laughs(4), "a.yaml")["l3"].Size(), 10);
}

TEST(Yaml, AliasesThatWouldMakeMoreNodesThanAnyTextNeedsAreRefusedAtTheirLine) {
    const std::pair<std::string, std::string> refused[] = {
        {Laughs(9), "laughs.yaml:5: "},
        {"top:\n  - a\n  - " + NestedAnchors(300, 100'000), "laughs.yaml:3: "},
    };
    for (const auto& [text, place] : refused) {
        SCOPED_TRACE(place);
        EXPECT_THAT(RunInChild([&] { return ToJsonText(ParseYaml(text, "laughs.yaml")).substr(0, 100); }),
                    testing::Optional(testing::AllOf(testing::HasSubstr(place),
                                                     testing::HasSubstr("aliases expand past 100000 nodes"))));
    }
}

}  // namespace
}  // namespace Brennik
