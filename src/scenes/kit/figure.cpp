/*
 * Builds a person from six joint objects, each with a mesh child, and picks the varied looks of
 * passers-by. buildFigureParts is the shared step: figureTemplate runs it and then sets up the
 * dance animator, while passerbyFigure runs it under a scaled child and adds no animator. Meshes
 * come from sharedMesh under a key, so the key has to tell apart whatever makes one mesh differ
 * from another. passerby only computes values from its seed and touches no objects.
 */
#include "scenes/kit/figure.h"

#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "content/anim/dance_clips.h"
#include "platform/anim/animator.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "scenes/kit/mesh_cache.h"
#include "scenes/kit/mesh_child.h"

namespace scenes {

using namespace platform;

namespace {

const glm::vec4 kSkin{0.96f, 0.76f, 0.6f, 1};
const glm::vec4 kShoe{0.12f, 0.12f, 0.14f, 1};

glm::mat4 at(glm::vec3 p) { return glm::translate(glm::mat4(1.0f), p); }

/// A limb hanging from its joint: a tapered six-sided tube `length` long ending in a hand or shoe.
std::shared_ptr<const MeshData> limbMesh(bool leg) {
    return sharedMesh(leg ? "figureleg" : "figurearm", [leg] {
        MeshData m;
        const float length = leg ? 0.84f : 0.58f, top = leg ? 0.1f : 0.065f, bottom = leg ? 0.07f : 0.05f;
        // Moved down by half its length so that the tube's top sits at the origin, which is the
        // joint the limb swings from. A leg's shoe is centred 0.86 below the hip, which is 0.06
        // above the ground with the hip at 0.92.
        m.append(makeFrustum(bottom, top, length, 6, Shading::Flat), at({0, -length / 2, 0}));
        if (leg)
            m.append(makeBevelledBox({0.15f, 0.09f, 0.26f}, 0.03f), at({0, -length - 0.02f, 0.05f}), kShoe);
        else
            m.append(makeSphere(0.06f, 1, Shading::Flat), at({0, -length - 0.03f, 0}), kSkin);
        return m;
    });
}

/// The torso: a shirt narrowing to the waist, with a neck.
std::shared_ptr<const MeshData> torsoMesh() {
    return sharedMesh("figuretorso", [] {
        MeshData m;
        // The scale acts first and flattens the shirt front to back; the move then stands it on
        // the hips, from 0 to 0.62.
        m.append(makeFrustum(0.17f, 0.23f, 0.62f, 8, Shading::Flat), at({0, 0.31f, 0}) * glm::scale(glm::mat4(1.0f), {1, 1, 0.62f}));
        m.append(makeCylinder(0.06f, 0.1f, 6, Shading::Flat), at({0, 0.66f, 0}), kSkin);
        return m;
    });
}

/// The head in skin with a cap of hair over its crown and back.
std::shared_ptr<const MeshData> headMesh(glm::vec4 hair) {
    // The hair colour is baked into the mesh, so it belongs in the key; shirts and trousers are
    // coloured through meshChild instead, and one mesh serves them all.
    return sharedMesh(meshKey("figurehead", {hair.r, hair.g, hair.b}), [hair] {
        MeshData m;
        m.append(makeSphere(0.14f, 1, Shading::Flat), at({0, 0.15f, 0}), kSkin);
        m.append(makeSphere(0.15f, 1, Shading::Flat), at({0, 0.19f, -0.03f}) * glm::scale(glm::mat4(1.0f), {1, 0.75f, 1}), hair);
        return m;
    });
}

GameObject& part(GameObject& root, const char* name, glm::vec3 joint, std::shared_ptr<const MeshData> mesh, glm::vec4 colour) {
    GameObject& o = root.createChild(name);
    o.transform().setLocalPosition(joint);
    meshChild(o, "Mesh", std::move(mesh), colour);
    return o;
}

}  // namespace

void buildFigureParts(GameObject& root, const FigureColours& c) {
    part(root, "LegL", {-0.11f, kFigureHipHeight, 0}, limbMesh(true), c.trousers);
    part(root, "LegR", {0.11f, kFigureHipHeight, 0}, limbMesh(true), c.trousers);
    part(root, "Body", {0, 0.9f, 0}, torsoMesh(), c.shirt);  // the body's joint is the hips
    part(root, "ArmL", {-0.29f, 1.48f, 0}, limbMesh(false), c.shirt);
    part(root, "ArmR", {0.29f, 1.48f, 0}, limbMesh(false), c.shirt);
    part(root, "Head", {0, 1.58f, 0}, headMesh(c.hair), glm::vec4(1.0f));
}

ObjectTemplate figureTemplate(glm::vec4 shirt) {
    // The shirt is captured by value because the builder can run after this function has returned.
    return ObjectTemplate("Figure", [shirt](GameObject& root) {
        FigureColours colours;
        colours.shirt = shirt;
        buildFigureParts(root, colours);
        content::setUpDanceFigure(root.addComponent<Animator>());
    });
}

Passerby passerby(uint32_t seed) {
    // Everyday clothes: brights and muted tones for shirts, dark or faded trousers.
    static const glm::vec4 kShirts[] = {
        {0.86f, 0.25f, 0.22f, 1}, {0.2f, 0.5f, 0.86f, 1},  {0.95f, 0.75f, 0.2f, 1}, {0.3f, 0.65f, 0.4f, 1},
        {0.92f, 0.92f, 0.9f, 1},  {0.55f, 0.35f, 0.7f, 1}, {0.95f, 0.55f, 0.3f, 1}, {0.25f, 0.72f, 0.75f, 1},
        {0.9f, 0.5f, 0.62f, 1},   {0.4f, 0.42f, 0.46f, 1}};
    static const glm::vec4 kTrousers[] = {{0.17f, 0.2f, 0.3f, 1},  {0.28f, 0.38f, 0.58f, 1}, {0.12f, 0.12f, 0.14f, 1},
                                          {0.45f, 0.38f, 0.28f, 1}, {0.35f, 0.36f, 0.38f, 1}, {0.62f, 0.58f, 0.5f, 1}};
    static const glm::vec4 kHair[] = {{0.1f, 0.07f, 0.05f, 1}, {0.3f, 0.18f, 0.08f, 1}, {0.62f, 0.42f, 0.18f, 1},
                                      {0.85f, 0.72f, 0.45f, 1}, {0.55f, 0.55f, 0.55f, 1}};
    // Each pick takes the next bits of one well-mixed number.
    uint64_t bits = (uint64_t(seed) + 0x9e3779b97f4a7c15ull) * 0xbf58476d1ce4e5b9ull;
    // Shifts and odd multiplications lose nothing in 64-bit wrapping arithmetic, so different
    // seeds keep different numbers.
    bits ^= bits >> 31;
    bits *= 0x94d049bb133111ebull;
    bits ^= bits >> 29;
    // Takes the remainder as the pick and leaves the quotient for the next one: from 1234567,
    // take(10) gives 7 and leaves 123456, then take(6) gives 0 and leaves 20576.
    auto take = [&](uint64_t n) {
        const uint64_t v = bits % n;
        bits /= n;
        return v;
    };
    // Dividing by 1023 lets both ends occur, so heights run from 0.9 to 1.06 inclusive.
    auto fraction = [&] { return float(take(1024)) / 1023.0f; };
    Passerby p;
    // The order of the picks and the palette sizes decide every later pick, so changing either
    // gives existing seeds other people.
    p.colours.shirt = kShirts[take(std::size(kShirts))];
    p.colours.trousers = kTrousers[take(std::size(kTrousers))];
    p.colours.hair = kHair[take(std::size(kHair))];
    p.height = 0.9f + 0.16f * fraction();
    p.pace = 1.05f + 0.4f * fraction();
    p.phase = fraction();
    return p;
}

GameObject& passerbyFigure(GameObject& parent, const Passerby& who) {
    GameObject& figure = parent.createChild("Figure");
    figure.transform().setLocalScale(glm::vec3(who.height));
    buildFigureParts(figure, who.colours);
    return figure;
}

}  // namespace scenes
