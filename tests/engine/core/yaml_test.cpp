#include <gmock/gmock.h>

#include "engine/core/node.h"
#include "support/child_process.h"

namespace Brennik {
namespace {

/// Each level an anchored list of ten aliases of the level below, as short a text as makes ten to the `levels` nodes;
/// or a map of ten keys whose values are those aliases.
std::string Laughs(int levels, bool isMap = false) {
    const auto entry = [&](int i, std::string_view value) {
        return fmt::format("{}{}{}", i ? ", " : "", isMap ? fmt::format("{}: ", char('a' + i)) : "", value);
    };
    std::string text;
    for (int level = 0; level < levels; ++level) {
        text += fmt::format("l{}: &l{} {}", level, level, isMap ? '{' : '[');
        for (int i = 0; i < 10; ++i) text += entry(i, level == 0 ? "x" : fmt::format("*l{}", level - 1));
        text += isMap ? "}\n" : "]\n";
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

/// Maps within maps: in braces on one line, or each key on a line of its own, one space deeper than the last.
std::string NestedMaps(int depth, bool isBlock = false) {
    std::string text;
    for (int level = 0; level < depth; ++level) text += isBlock ? std::string(level, ' ') + "a:\n" : "{a: ";
    return text + (isBlock ? std::string(depth, ' ') + "1\n" : "1" + std::string(depth, '}') + "\n");
}

TEST(Yaml, AliasesAreCopiesOfWhatTheyName) {
    const Node node = ParseYaml("base: &base {x: 1, y: [2, 3]}\nother: *base\nlist: [&one 1, *one, *one]\n", "a.yaml");
    EXPECT_EQ(node["other"], node["base"]);
    EXPECT_EQ(ToJsonText(node["list"]), "[1,1,1]");
    EXPECT_EQ(node["other"].Where(), "a.yaml:2");
    // As far as the bound, whatever the depth.
    EXPECT_EQ(ParseYaml(Laughs(4), "a.yaml")["l3"].Size(), 10);
    EXPECT_EQ(ParseYaml(Laughs(4, true), "a.yaml")["l3"]["j"]["a"]["b"]["c"].AsText(), "x");
    EXPECT_EQ(ParseYaml(std::string(400, '[') + std::string(400, ']'), "a.yaml").Size(), 1);
    for (const bool isBlock : {false, true}) {
        EXPECT_EQ(std::ranges::count(ToJsonText(ParseYaml(NestedMaps(400, isBlock), "a.yaml")), '{'), 400);
    }
}

TEST(Yaml, TextsThatWouldMakeMoreNodesOrNestDeeperThanAnyTextNeedsAreRefusedAtTheirLine) {
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    std::string dashes = "top:\n";  // lists within lists, on one line
    for (int i = 0; i < 1000; ++i) dashes += "- ";
    std::string mixed = NestedMaps(200, true);  // 200 maps, and 201 lists in the last
    mixed.replace(mixed.rfind('1'), 1, std::string(201, '[') + std::string(201, ']'));
    const std::tuple<std::string, std::string, std::string> refused[] = {
        {Laughs(9), "laughs.yaml:5: ", "aliases expand past 100000 nodes"},
        {Laughs(9, true), "laughs.yaml:5: ", "aliases expand past 100000 nodes"},
        {"top:\n  - a\n  - " + NestedAnchors(300, 100'000), "laughs.yaml:3: ", "aliases expand past 100000 nodes"},
        {deep, "laughs.yaml:1: ", "lists and maps nest deeper than 400 levels"},
        {"top:\n  a: 1\n  b: " + deep + "\n", "laughs.yaml:3: ", "lists and maps nest deeper than 400 levels"},
        {dashes + "x\n", "laughs.yaml:2: ", "lists and maps nest deeper than 400 levels"},
        {std::string(401, '[') + std::string(401, ']'),
         "laughs.yaml:1: ", "lists and maps nest deeper than 400 levels"},
        {"top:\n" + NestedMaps(100'000), "laughs.yaml:2: ", "lists and maps nest deeper than 400 levels"},
        {NestedMaps(401, true), "laughs.yaml:401: ", "lists and maps nest deeper than 400 levels"},
        {mixed, "laughs.yaml:201: ", "lists and maps nest deeper than 400 levels"},
    };
    for (const auto& [text, place, reason] : refused) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_THAT(RunInChild([&] { return ToJsonText(ParseYaml(text, "laughs.yaml")).substr(0, 100); }),
                    testing::Optional(testing::AllOf(testing::HasSubstr(place), testing::HasSubstr(reason))));
    }
}

}  // namespace
}  // namespace Brennik
