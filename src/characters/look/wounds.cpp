/*
 * Records hits in the space of the undeformed shape and replays them on the moving skin. `Add`
 * stores a dent at its full depth and `Lodge` a pose relative to one vertex. Each time the soft
 * body reports new skinning, `Follow` scales the dents by their age and puts the lodged shots back
 * on their vertices, or drops everything if the body is disabled.
 */
#include "characters/look/wounds.h"

#include "engine/softbody/soft_body.h"

namespace Brennik::Tolvik {
namespace {

constexpr size_t mostDents = 12;  // each costs a pass over the vertices

}  // namespace

REGISTER(Wounds)

void Wounds::OnCreate() {
    model = GetComponent<SkinnedModel>();
    softBody = GetComponent<SoftBody>();
    softBody->Skinned.Add(this, &Wounds::Follow);
}

void Wounds::Add(const DamageData& hit) {
    // Depth grows with the share and both radii with its root, so a dent's area follows the
    // damage. At 10 of 20 the share is 0.5, the depth 0.1 and the radius about 0.25.
    const float share = Clamp01(hit.Damage / fullDamage);
    if (share <= 0) return;
    const size_t vertex = model->NearestVertex(hit.HitPoint + towardsAudience);
    const MeshVertex& spot = model->GetShape()->Data().vertices[vertex];
    // The transposed matrix turns the world direction back into the shape's space. The push then
    // runs midway between the shot's path and straight into the surface.
    const Vec3 along = Normalized(glm::transpose(Mat3(model->TransformAt(vertex))) * hit.Direction);
    const Vec3 stain = model->MainColor().Rgb() * stainShade;
    // New wounds go to the back, so the first is the oldest.
    if (wounds.size() == mostDents) wounds.erase(wounds.begin());
    wounds.push_back({{.center = spot.position,
                       .push = Normalized(along - spot.normal) * depth * share,
                       .radius = radius * std::sqrt(share),
                       .stain = Color(stain.r, stain.g, stain.b, 1),
                       .stainRadius = stainRadius * std::sqrt(share)},
                      Time::Now()});
}

void Wounds::Lodge(Ref<Object> shot, Vec3 hitPoint) {
    const size_t vertex = model->NearestVertex(hitPoint);
    const Ref<Object> socket = Object::Create("Lodged Shot", Owner());
    socket->SetPose(hitPoint, shot->Rotation());
    shot->SetParent(socket, Keep::World);
    // The socket's pose relative to the vertex. Multiplied by the same transform in `Carry` it
    // gives the socket's pose back, so the shot doesn't jump.
    lodgedShots.push_back({socket, vertex, glm::inverse(model->TransformAt(vertex)) * socket->Matrix(), Time::Now()});
}

void Wounds::Follow() {
    if (!softBody->IsEnabled()) Heal();
    dents.clear();
    for (const auto& [deepest, time] : wounds) {
        // Scales a copy: `deepest` stays whole, or the factors would pile up from call to call.
        dents.emplace_back(deepest).push *= depthOverTime.Evaluate(Time::Now() - time);
    }
    model->SetDents(dents);
    for (const Lodged& lodged : lodgedShots) Carry(lodged);
}

void Wounds::Carry(const Lodged& lodged) const {
    const Mat4 pose = model->TransformAt(lodged.vertex) * lodged.inShape;
    const Quat quiver = AngleAxis(quiverOverTime.Evaluate(Time::Now() - lodged.time), Axis::Right);
    // Columns 3, 2 and 1 are position, forward and up. The quiver is multiplied on the right, so
    // it turns about the shot's own axis.
    lodged.shot->SetPose(Vec3(pose[3]), LookRotation(Vec3(pose[2]), Vec3(pose[1])) * quiver);
    lodged.shot->SetActive(model->IsEnabled());
}

void Wounds::Heal() {
    wounds.clear();
    for (const Lodged& lodged : std::exchange(lodgedShots, {})) Destroy(lodged.shot);
}

}  // namespace Brennik::Tolvik
