/*
 * Turns coverage into signed pixel distances by way of two fields of squared distances, one to the
 * shape and one to its surroundings. SignedDistances seeds both along the edge, Spread carries the
 * seeds down the columns and then along the rows, and the difference of the two roots gives
 * distance and sign.
 */
#include "engine/text/distance_field.h"

#include <algorithm>
#include <cmath>

namespace Brennik::Engine {
namespace {

constexpr float Far = 1e8f;

/// Replaces each squared distance of a row or column by the lower envelope of the parabolas rooted in it.
class LineTransform {
public:
    explicit LineTransform(int longest) : heights(longest), roots(longest), starts(longest) {}

    void Apply(float* line, int stride, int length) {
        int count = 0;
        for (int i = 0; i < length; ++i) {
            heights[i] = line[i * stride];
            if (heights[i] >= Far) continue;
            while (count > 0 && Crossing(roots[count - 1], i) <= starts[count - 1]) --count;
            // Zero heights at 0 and 4 cross at (0 + 16) / 8 = 2, so the later root rules from
            // pixel 3 on.
            starts[count] = count > 0 ? Crossing(roots[count - 1], i) : -Far;
            roots[count++] = i;
        }
        // A line without roots stays at Far, for the pass in the other direction to fill.
        for (int i = 0, lowest = 0; count > 0 && i < length; ++i) {
            while (lowest + 1 < count && starts[lowest + 1] < i) ++lowest;
            line[i * stride] = heights[roots[lowest]] + (i - roots[lowest]) * (i - roots[lowest]);
        }
    }

private:
    float Crossing(int a, int b) const { return (heights[b] - heights[a] + (b * b - a * a)) / (2 * (b - a)); }

    std::vector<float> heights;
    std::vector<int> roots;
    std::vector<float> starts;
};

void Spread(std::vector<float>& squares, glm::ivec2 size) {
    LineTransform transform(std::max(size.x, size.y));
    for (int x = 0; x < size.x; ++x) transform.Apply(&squares[x], size.x, size.y);
    for (int y = 0; y < size.y; ++y) transform.Apply(&squares[y * size.x], 1, size.x);
}

}  // namespace

std::vector<float> SignedDistances(std::span<const uint8_t> coverage, glm::ivec2 size) {
    std::vector<float> outside(coverage.size());
    std::vector<float> inside(coverage.size());
    for (size_t i = 0; i < coverage.size(); ++i) {
        // Coverage 51 gives an edge of 0.3: 0.09 goes outside, 0 inside, and the result is 0.3.
        const float edge = 0.5f - coverage[i] / 255.0f;
        outside[i] = coverage[i] == 0 ? Far : std::max(edge, 0.0f) * edge;
        inside[i] = coverage[i] == 255 ? Far : std::min(edge, 0.0f) * edge;
    }
    Spread(outside, size);
    Spread(inside, size);
    for (size_t i = 0; i < coverage.size(); ++i) outside[i] = std::sqrt(outside[i]) - std::sqrt(inside[i]);
    return outside;
}

}  // namespace Brennik::Engine
