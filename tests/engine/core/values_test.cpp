/*
 * Checks the engine's plain values: records written to and read from JSON, rotations, curves and
 * wall-clock ticks. Sweet and Bag serve the JSON tests, where a field's default is also what it
 * keeps when the text holds nothing usable for it. The tests share no state and need no world.
 */
#include <gtest/gtest.h>

#include "engine/core/curve.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

namespace Brennik {
namespace {

// Cola follows Cherry and so is 11, and Lemon is 0; JSON holds these numbers, not the names.
ENUMERATION(Flavour, Any = -1, Lemon, Cherry = 10, Cola)

struct Sweet {
    Flavour flavour = Flavour::Lemon;
    float weight = 1;

    REFLECT_RECORD(flavour, weight)
};

// Most defaults differ from zero or empty, so that a field left alone can be told from one that
// was cleared.
struct Bag {
    std::string owner = "nobody";
    int64_t ticks = -1;
    int coins = 5;
    Sweet favourite;
    std::vector<Sweet> sweets;

    // The order here is the order of the keys in the JSON.
    REFLECT_RECORD(owner, ticks, coins, favourite, sweets)
};

TEST(Json, IsCompactOrderedAndExact) {
    // The ticks lie beyond 2^53 and would change if they passed through a double. Flavour 77 names
    // no enumerator and is kept as a number all the same.
    const std::string text = R"({"owner":"Å \"q\"","ticks":639040680000000001,"coins":-3,)"
                             R"("favourite":{"flavour":11,"weight":0.1},"sweets":[{"flavour":77,"weight":2.0}]})";
    Bag bag;
    ASSERT_TRUE(FromJson(text, bag));
    EXPECT_EQ(NameOf(bag.favourite.flavour), "Cola");
    EXPECT_EQ(ToJson(bag), text);
}

TEST(Json, IndentedReadsBackAsTheSameRecord) {
    Bag bag;
    bag.sweets = {{Flavour::Cherry, 2}, {}};
    const std::string text = ToIndentedJsonText(ToNode(bag), 2);
    EXPECT_EQ(text.substr(0, 38), "{\n  \"owner\": \"nobody\",\n  \"ticks\": -1,\n");
    EXPECT_NE(text.find("\n  \"sweets\": [\n    {\n      \"flavour\": 10,\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\n    }\n  ]\n}")) << text;
    EXPECT_EQ(ToIndentedJsonText(ToNode(std::vector<Sweet>{})), "[]");
    Bag again;
    ASSERT_TRUE(FromJson(text, again));
    EXPECT_EQ(ToJson(again), ToJson(bag));
}

TEST(Json, KeepsWhatCanBeKept) {
    Bag bag;
    for (const char* garbage : {"", "{\"coins\":1", "[1]", "null", "\xff\xfe"}) EXPECT_FALSE(FromJson(garbage, bag));
    // Nested this deep under a key that Bag doesn't have, it must be skipped without exhausting
    // the stack.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    ASSERT_TRUE(FromJson(R"({"owner":7,"deep":)" + deep +
                             R"(,"coins":1e30,"favourite":{"weight":"x","flavour":10},)"
                             R"("sweets":[3,null,{}]})",
                         bag));
    // The owner and the weight of the wrong type keep their defaults, 1e30 is clamped to the
    // largest int, and of the sweets 3 and null are dropped while {} becomes one of defaults.
    EXPECT_EQ(ToJson(bag), R"({"owner":"nobody","ticks":-1,"coins":2147483647,)"
                           R"("favourite":{"flavour":10,"weight":1.0},"sweets":[{"flavour":0,"weight":1.0}]})");
}

TEST(Math, RotationsAreLeftHandedAndSurviveEulerAngles) {
    EXPECT_LT(Angle(AngleAxis(45, Axis::Forward) * Axis::Right, {1, 1, 0}), 0.01f);
    EXPECT_LT(Angle(FromEuler({0, 90, 0}) * Axis::Forward, Axis::Right), 0.01f);
    EXPECT_EQ(LookRotation({}), Quat());
    RandomStream random(7);
    for (int i = 0; i < 200; ++i) {
        // At a pitch of 90 degrees yaw and roll turn about the same axis, so the angles may come
        // back different; only the rotation has to match.
        const Quat rotation = i == 0 ? FromEuler({90, 30, 10}) : random.Rotation();
        EXPECT_LT(Angle(FromEuler(ToEuler(rotation)), rotation), 0.2f);
        EXPECT_LT(Angle(LookRotation(rotation * Axis::Forward, rotation * Axis::Up), rotation), 0.2f);
    }
}

TEST(Curve, PassesItsKeysWithoutOvershooting) {
    // Between the two keys at 1 a smooth curve could bulge above them, which the loop would catch.
    const Curve curve = Curve::FromNode(ParseYaml("[[0, 0], [0.1, 1], [0.9, 1], [1, 0.5]]", "curve"));
    for (float time = -1; time < 2; time += 0.01f) EXPECT_LE(curve.Evaluate(time), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 0.5f);
    // From 2 at time 0 to 10 at time 4: 2 + 8 / 4 = 4 at time 1.
    EXPECT_FLOAT_EQ(Curve::Linear(0, 2, 4, 10).Evaluate(1), 4);
}

TEST(WallClock, CountsTicksFromTheYearOne) {
    EXPECT_EQ(WallClock::Parse("0001-01-01"), 0);
    // A tick is 100 ns: 730,119 days of 86,400 s, times 10,000,000.
    EXPECT_EQ(WallClock::Parse("2000-01-01T00:00:00"), 630'822'816'000'000'000);
    for (const char* wrong : {"2026-13-01", "2026-01-15T10:00:00x", "soon"}) EXPECT_FALSE(WallClock::Parse(wrong));
    // Far past the year 9999, so it is held at that year's last second.
    EXPECT_EQ(WallClock::Format(INT64_MAX), "9999-12-31T23:59:59");
}

}  // namespace
}  // namespace Brennik
