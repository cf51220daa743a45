/*
 * Checks with GoogleTest the path from YAML text to a Shape, from there to a triangle mesh, and
 * from shape and mesh together to a lattice of cells. Every test starts from Read, which parses
 * the text in memory and stands in for the file lookup, so no test touches the disk. Geometry is
 * judged by measurable results such as volume, color and cell counts instead of stored meshes. The
 * lattice is built after the mesh, because its anchors are looked up by mesh vertex index.
 */
#include <algorithm>
#include <numbers>

#include <gtest/gtest.h>

#include "shapes/shape_lattice.h"
#include "shapes/shape_mesh.h"
#include "shapes/shape_reader.h"

namespace Brennik::Shapes {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

/// Reads `text` as a shape that may use the file "kit/bead".
Shape Read(const char* text, const char* bead = "{colors: {glass: ff0000}, ball: 0.5, color: glass}") {
    // Lives only until Read returns, so the pointer handed out by the lookup below is good only
    // during ReadShape. The separate file name lets an error say which of the two texts it came
    // from.
    const Node kit = ParseYaml(bead, "bead.yaml");
    return ReadShape(ParseYaml(text, "shape.yaml"),
                     [&](const std::string& name) { return name == "kit/bead" ? &kit : nullptr; });
}

/// Comes out right only for a closed mesh whose triangles face outwards. Off centre, so that any hole counts.
float Volume(const MeshData& mesh) {
    float volume = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto corner = [&](size_t k) { return mesh.vertices[mesh.indices[i + k]].position + Vec3(3, 5, 7); };
        // Signed volume of the tetrahedron between the origin and the triangle. Triangles facing
        // the origin count negative, so what lies outside the form cancels out.
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

TEST(ShapeMesh, IsClosedAndHoldsTheVolumeOfItsForm) {
    // Expected volumes follow from the form. The tube has radius 0.5 and length 2, so its cylinder
    // gives pi / 2 and its two round ends make one ball of pi / 6. Mirror and three repeats give 2
    // * 3 = 6 unit boxes. The cutting box spans y from 0 to 4 and leaves the lower half of the
    // ball. A cut listed first removes nothing from the part after it.
    const std::pair<const char*, float> cases[] = {
        {"ball: [1, 0.5, 2]", 4 * pi / 3},
        {"{box: [1, 2, 3], round: 0.05, turn: [10, 20, 30]}", 6},
        {"{cylinder: [1, 2], round: 0.05}", 2 * pi},
        {"torus: [1, 0.25]", 2 * pi * pi / 16},
        {"tube: [[0, 0, 0, 0.5], [0, 2, 0]]", pi / 2 + pi / 6},
        {"{slab: [[0, 0], [0, 2], [2, 0]], depth: 1, round: 0.03}", 2},
        {"{ball: 1, hollow: 0.5}", 4 * pi / 3 * 7 / 8},
        {"{box: [2, 0.3, 2], round: 0.04, bend: [0.3, 0, 0]}", 1.2f},
        {"{box: 1, round: 0.04, at: [2, 0, 0], mirror: x, repeat: [3, 0, 2, 0]}", 6},
        {"{box: 1, round: 0.04, at: [2, 0, 0], ring: 4, scale: [1, 2, 1]}", 8},
        {"parts: [{ball: 1}, {box: 4, at: [0, 2, 0], cut: true}]", 2 * pi / 3},
        {"parts: [{box: 4, round: 0.1}, {ball: 1, clip: true}]", 4 * pi / 3},
        {"parts: [{ball: 2, cut: true}, {ball: 1}]", 4 * pi / 3},
        {"parts: [{ball: 1}, {ball: 0.5}]", 4 * pi / 3},
        {"melt: [{ball: 1}, {ball: 0.3, at: [1, 0, 0], paint: ff0000}]", 4 * pi / 3},
    };
    // The tolerance is relative, 4 percent, to leave room for flat triangles, rounded edges and
    // the small bulge of the melted ball.
    for (const auto& [text, volume] : cases)
        EXPECT_NEAR(Volume(BuildMesh(Read(text)).data), volume, volume * 0.04f) << text;
}

TEST(ShapeMesh, KeepsColorBordersCrispWithinItsBudget) {
    const MeshData mesh =
        BuildMesh(
            Read("{triangles: 1500, parts: [{ball: 1, color: 0000ff}, {box: 4, at: [0, 2.3, 0], paint: ff0000}]}"))
            .data;
    EXPECT_LE(mesh.indices.size() / 3, 1500u);
    for (const MeshVertex& vertex : mesh.vertices) {
        const bool isRed = vertex.color[0] == 255;
        EXPECT_EQ(vertex.color[2], isRed ? 0 : 255);
        // The painting box reaches down to y = 2.3 - 2 = 0.3, so red belongs above that height and
        // blue below. The sign flips the test for blue, and 0.005 allows for vertices on the
        // border itself.
        EXPECT_GT((vertex.position.y - 0.3f) * (isRed ? 1 : -1), -0.005f);
    }
}

TEST(ShapeReader, LetsTheUserOfAFileOverrideItsColors) {
    // The same file is used twice in one shape, so an override that leaked into the shared colors
    // would turn the first bead green as well.
    const Shape shape = Read("parts: [{use: kit/bead}, {use: kit/bead, colors: {glass: {color: 00ff00, gloss: 1}}}]");
    EXPECT_EQ(shape.surfaces[0].finish->color, Vec3(1, 0, 0));
    EXPECT_EQ(shape.surfaces[1].finish->color, Vec3(0, 1, 0));
    EXPECT_EQ(shape.surfaces[1].finish->gloss, 1);
}

TEST(ShapeReader, SaysWhereAndWhatAMistakeIs) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"parts:\n  - {ball: 1}\n  - {cilinder: [1, 2]}", "shape.yaml:3", "cylinder"},
        {"colors: {wood: 884400}\nball: 1\ncolor: wod", "shape.yaml:3", "wood"},
        {"{ball: 1, box: 1}", "shape.yaml:1", "both"},
        {"ball: -1", "shape.yaml:1", "above 0"},
        {"slab: [[0, 0], [1, 0], [0, 1]]", "shape.yaml:1", "depth"},
        {"{slab: [[0, 0], [1, 0], [2, 0]], depth: 1}", "shape.yaml:1", "no inside"},
        {"use: kit/beed", "shape.yaml:1", "no shape"},
        {"use: kit/bead", "bead.yaml:1", "uses itself"},
    };
    for (const auto& [text, where, what] : cases) {
        try {
            // The bead names itself here, which matters only to the last case; the others fail
            // before reaching it.
            Read(text, "use: kit/bead");
            ADD_FAILURE() << text;
        } catch (const ContentError& error) {
            // The message has to begin with file and line, while the hint, such as the properly
            // spelled key, may stand anywhere in it.
            const std::string message = error.what();
            EXPECT_TRUE(message.starts_with(where) && message.find(what) != std::string::npos) << message;
        }
    }
}

TEST(ShapeLattice, FillsTheFleshAndKeepsCostumeOffTheArm) {
    const Shape shape = Read(R"(
landmarks: {Head: [0, 1, 0]}
parts:
  - {box: [0.375, 0.5, 0.25], at: [0, 0.25, 0], area: Torso}
  - {box: [0.25, 0.125, 0.25], at: [0.3125, 0.4375, 0], area: Arm, limb: arm}
  - {ball: 0.1, at: [0.4, 0.32, 0], color: ff0000})");
    const ShapeMesh built = BuildMesh(shape);
    // Both results go through bytes and back, so the checks below also cover saving and loading.
    const MeshData mesh = MeshData::FromBytes(built.data.ToBytes());
    const LatticeData lattice = LatticeData::FromBytes(BuildLattice(shape, built).ToBytes());
    EXPECT_EQ(lattice.areaNames, (std::vector<std::string>{"Torso", "Arm"}));
    // Cells are 0.125 wide: the torso box of 0.375 by 0.5 by 0.25 fills 3 * 4 * 2 of them, and the
    // arm 2 * 1 * 2. The ball has no area and must add none.
    EXPECT_EQ(std::ranges::count(lattice.areas, 0), 3 * 4 * 2);
    EXPECT_EQ(std::ranges::count(lattice.areas, 1), 2 * 2);
    EXPECT_EQ(lattice.landmarks.at("Head"), Vec3(0, 1, 0));
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // The torso ends at x = 0.1875, so this keeps only arm and ball vertices and stays clear
        // of the seam between torso and arm.
        if (mesh.vertices[i].position.x < 0.25f) continue;
        const bool isCostume = mesh.vertices[i].color[1] == 0;
        // An anchor is a cell index, the cell holds an area index, and that picks the name. The
        // red ball overlaps the arm, yet must hang on the torso because it is not marked as a
        // limb.
        EXPECT_EQ(lattice.areaNames[lattice.areas[lattice.anchors.at(i)]], isCostume ? "Torso" : "Arm");
    }
}

TEST(ShapeLattice, RefusesABodyInPieces) {
    // The mirrored balls span x from 0.3 to 0.7 and from -0.7 to -0.3, which leaves a gap of 0.6
    // between them.
    const Shape shape = Read("{ball: 0.2, at: [0.5, 0, 0], mirror: x, area: Torso}");
    EXPECT_THROW(BuildLattice(shape, {}), std::runtime_error);
}

TEST(ShapeMesh, RefusesDamagedBytes) {
    const std::string bytes = BuildMesh(Read("ball: 1")).data.ToBytes();
    // One missing byte at the end is the smallest truncation, and it must throw instead of giving
    // a shortened mesh. The next check feeds intact mesh bytes to the lattice loader, which must
    // tell the two formats apart.
    EXPECT_THROW(MeshData::FromBytes(bytes.substr(0, bytes.size() - 1)), std::runtime_error);
    EXPECT_THROW(LatticeData::FromBytes(bytes), std::runtime_error);
}

}  // namespace
}  // namespace Brennik::Shapes
