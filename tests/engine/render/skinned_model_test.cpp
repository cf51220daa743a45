#include "engine/render/skinned_model.h"

#include "engine/render/mesh.h"
#include "support/world_test.h"

namespace Brennik {
namespace {

class SkinnedModelTest : public WorldTest {};

// A hit lands on the vertex nearest to it, and of equally near ones on the first: a look at every vertex must agree.
// The shape spreads over many patches and holds vertices that lie on one another, as a seam's do, and vertices that
// stand alike around points between them. Its coordinates are whole, so that equal distances come out equal.
TEST_F(SkinnedModelTest, TheNearestVertexIsTheFirstOfTheNearestOfAll) {
    const std::vector<Vec3> places{
        {8, 0, 0},  {-8, 0, 0}, {0, 0, 0},  {0, 0, 0},   {3, 5, 0},  {-3, 5, 0},  {3, 5, 0}, {-3, -5, 0},
        {3, -5, 0}, {0, 9, 2},  {0, -9, 2}, {-3, -5, 0}, {16, 0, 0}, {-16, 0, 0}, {8, 0, 0}, {0, 9, 2},
    };
    MeshData data;
    for (const Vec3& place : places) data.vertices.push_back({.position = place});
    Mesh shape(std::move(data));
    const Ref<SkinnedModel> model = Spawn("components: {SkinnedModel: {}}")->GetComponent<SkinnedModel>();
    model->SetShape(&shape);
    // The upper half follows a bone that moves it by a whole step, which keeps the ties.
    auto skin = std::make_shared<std::vector<SkinWeights>>();
    for (const Vec3& place : places) skin->push_back({{0, 1}, {place.y > 0 ? 0.0f : 1.0f, place.y > 0 ? 1.0f : 0.0f}});
    model->SetSkin(skin);
    model->SetBones(std::array{Mat4(1), Compose({0, 0, 4}, Quat(), Vec3(1))});

    std::vector<Vec3> shown;
    for (size_t vertex = 0; vertex < places.size(); ++vertex)
        shown.push_back(Vec3(model->TransformAt(vertex) * Vec4(places[vertex], 1)));
    const auto firstOfTheNearest = [&](Vec3 point) {
        std::pair<float, size_t> best{std::numeric_limits<float>::infinity(), 0};
        for (size_t vertex = 0; vertex < shown.size(); ++vertex)
            best = std::min(best, std::pair(SquaredLength(shown[vertex] - point), vertex));
        return best.second;
    };

    std::vector<Vec3> points = shown;
    for (const Vec3& a : shown) {
        for (const Vec3& b : shown) points.push_back((a + b) / 2.0f);
    }
    for (int i = 0; i < 9 * 9 * 3; ++i) points.push_back(Vec3(i % 9 * 4 - 16, i / 9 % 9 * 2.5f - 10, i / 81 * 3 - 1));
    for (const bool isBent : {false, true}) {
        if (isBent) model->WorldBounds();  // as when it is drawn before the shot lands
        for (const Vec3& point : points) {
            EXPECT_EQ(model->NearestVertex(point), firstOfTheNearest(point))
                << "at " << point.x << ", " << point.y << ", " << point.z << (isBent ? ", drawn" : "");
        }
    }
}

}  // namespace
}  // namespace Brennik
