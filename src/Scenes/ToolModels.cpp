#include "Scenes/ToolModels.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "Finishing/Brush.h"
#include "Finishing/ColorMask.h"
#include "engine/core/Scene.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/MeshComponents.h"

namespace Scenes {
namespace {
using engine::Vector2;
using engine::Vector3;

// Collects vertices and triangles; each triangle is wound to face the side it is told.
struct MeshBuilder {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;

  uint32_t Vertex(Vector3 p, Vector2 uv, Vector3 n = {}) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
  }
  // Front faces wind clockwise seen from outside: cross(b - a, c - a) points outward.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  // A flat convex polygon with its own vertices, so its edges stay sharp.
  void Face(std::initializer_list<Vector3> points, Vector3 outward) {
    const Vector3* p = points.begin();
    const uint32_t first = static_cast<uint32_t>(positions.size());
    Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
    if (Vector3::Dot(n, outward) < 0) n = -n;
    n = n.Normalized();
    for (const Vector3& q : points) Vertex(q, {q.x + q.z, q.y + q.z}, n);
    for (uint32_t i = 1; i + 1 < points.size(); ++i) Triangle(first, first + i, first + i + 1, n);
  }
  std::shared_ptr<engine::Mesh> Build(const char* name, bool smooth) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    mesh->SetVertices(positions);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(indices);
    if (smooth)
      mesh->RecalculateNormals();
    else
      mesh->SetNormals(normals);
    return mesh;
  }
};

struct ProfilePoint {
  float z, r;
};

// A surface turned about the z axis from a profile listed back (-z) to front (+z).
// A point listed twice makes a sharp edge there (the two copies take the normals of
// their own sides).
std::shared_ptr<engine::Mesh> Turned(const char* name, std::initializer_list<ProfilePoint> profile, int segments) {
  MeshBuilder b;
  const int cols = segments + 1;
  const int rows = static_cast<int>(profile.size());
  float length = 0;
  std::vector<float> v(profile.size(), 0.0f);
  for (int i = 1; i < rows; ++i) {
    const ProfilePoint p = profile.begin()[i - 1], q = profile.begin()[i];
    length += std::hypot(q.z - p.z, q.r - p.r);
    v[static_cast<size_t>(i)] = length;
  }
  for (int i = 0; i < rows; ++i) {
    const ProfilePoint p = profile.begin()[i];
    for (int s = 0; s < cols; ++s) {
      const float a = 2.0f * engine::kPi * static_cast<float>(s) / static_cast<float>(segments);
      b.Vertex({p.r * std::cos(a), p.r * std::sin(a), p.z}, {static_cast<float>(s) / static_cast<float>(segments),
                                                             length > 0 ? v[static_cast<size_t>(i)] / length : 0});
    }
  }
  for (int i = 0; i + 1 < rows; ++i) {
    const ProfilePoint p = profile.begin()[i], q = profile.begin()[i + 1];
    for (int s = 0; s < segments; ++s) {
      const uint32_t i0 = static_cast<uint32_t>(i * cols + s), i1 = i0 + 1;
      const uint32_t j0 = i0 + static_cast<uint32_t>(cols), j1 = j0 + 1;
      // Outward for a profile running toward +z: the normal of the profile segment
      // turned to point away from the axis (or along the axis on an end face).
      const float a = 2.0f * engine::kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
      const float dz = q.z - p.z, dr = q.r - p.r;
      const Vector3 out{dz * std::cos(a), dz * std::sin(a), -dr};
      b.Triangle(i0, j0, i1, out);
      b.Triangle(i1, j0, j1, out);
    }
  }
  return b.Build(name, true);
}

std::shared_ptr<engine::Material> StandardLook(const char* name, engine::Color color, float glossiness,
                                               engine::Color spec) {
  auto m = std::make_shared<engine::Material>("Standard");
  m->name = name;
  m->SetColor("_Color", color);
  m->SetFloat("_Glossiness", glossiness);
  m->SetColor("_SpecColor", spec);
  return m;
}

engine::GameObject* Part(engine::GameObject& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material) {
  auto* obj = parent.scene().CreateObject(name, &parent.transform());
  obj->setLayer(parent.layer());
  obj->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  obj->AddComponent<engine::MeshRenderer>()->setMaterial(std::move(material));
  return obj;
}

// The blade's edge across its width, 0..1 from one corner to the other: full reach at
// the centre, 0.35 of it at the corners, the shape of the carving head's edge curve.
float EdgeReach(float t) {
  const float c = 2.0f * t - 1.0f;
  return 1.0f - 0.65f * c * c;
}

constexpr float kBladeBack = -0.25f;  // inside the ferrule
constexpr float kBladeThickness = 0.014f;
constexpr float kBevelLength = 0.05f;
constexpr float kEdgeThickness = 0.0015f;

}  // namespace

std::shared_ptr<engine::Mesh> BuildChiselBladeMesh() {
  MeshBuilder b;
  constexpr int kColumns = 10;
  const float hw = kChiselWidth * 0.5f, top = kBladeThickness * 0.5f, bottom = -top;
  auto x = [&](int i) { return -hw + kChiselWidth * static_cast<float>(i) / kColumns; };
  auto tip = [&](int i) { return kChiselReach * EdgeReach(static_cast<float>(i) / kColumns); };
  // The bevel starts a fixed distance behind the rounded edge, so it follows the curve.
  auto bevel = [&](int i) { return tip(i) - kBevelLength; };
  const float edgeTop = bottom + kEdgeThickness;
  for (int i = 0; i < kColumns; ++i) {
    const float x0 = x(i), x1 = x(i + 1);
    b.Face({{x0, top, kBladeBack}, {x1, top, kBladeBack}, {x1, top, bevel(i + 1)}, {x0, top, bevel(i)}}, {0, 1, 0});
    b.Face({{x0, top, bevel(i)}, {x1, top, bevel(i + 1)}, {x1, edgeTop, tip(i + 1)}, {x0, edgeTop, tip(i)}},
           {0, 1, 0.5f});
    b.Face({{x0, bottom, kBladeBack}, {x1, bottom, kBladeBack}, {x1, bottom, tip(i + 1)}, {x0, bottom, tip(i)}},
           {0, -1, 0});
    const float mx = 0.5f * (x0 + x1);
    b.Face({{x0, edgeTop, tip(i)}, {x1, edgeTop, tip(i + 1)}, {x1, bottom, tip(i + 1)}, {x0, bottom, tip(i)}},
           {mx, 0, kChiselReach});
  }
  for (int side = 0; side < 2; ++side) {
    const int i = side == 0 ? 0 : kColumns;
    const float sx = x(i);
    b.Face({{sx, top, kBladeBack},
            {sx, top, bevel(i)},
            {sx, edgeTop, tip(i)},
            {sx, bottom, tip(i)},
            {sx, bottom, kBladeBack}},
           {side == 0 ? -1.0f : 1.0f, 0, 0});
  }
  b.Face({{-hw, top, kBladeBack}, {hw, top, kBladeBack}, {hw, bottom, kBladeBack}, {-hw, bottom, kBladeBack}},
         {0, 0, -1});
  return b.Build("ChiselBlade", false);
}

std::shared_ptr<engine::Mesh> BuildChiselFerruleMesh() {
  return Turned("ChiselFerrule",
                {{-0.32f, 0}, {-0.32f, 0.046f}, {-0.32f, 0.046f}, {-0.24f, 0.046f}, {-0.24f, 0.046f}, {-0.24f, 0}}, 24);
}

std::shared_ptr<engine::Mesh> BuildChiselHandleMesh() {
  return Turned("ChiselHandle",
                {{-0.80f, 0},
                 {-0.80f, 0.034f},
                 {-0.80f, 0.034f},
                 {-0.795f, 0.045f},
                 {-0.78f, 0.053f},
                 {-0.75f, 0.058f},
                 {-0.66f, 0.062f},
                 {-0.56f, 0.059f},
                 {-0.47f, 0.049f},
                 {-0.40f, 0.044f},
                 {-0.355f, 0.047f},
                 {-0.33f, 0.043f},
                 {-0.31f, 0.041f},
                 {-0.31f, 0.041f},
                 {-0.31f, 0}},
                28);
}

std::shared_ptr<engine::Mesh> BuildSpongeMesh() {
  // A superellipsoid: a box whose edges and corners are worn round. One vertex per pole
  // and no doubled seam, so the smooth normals have no crease anywhere.
  constexpr int kAround = 32, kUp = 16;
  constexpr float kRoundness = 0.35f;  // 1 is an ellipsoid, toward 0 a sharp box
  constexpr float kHalf = 0.5f;
  auto signedPow = [](float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); };
  MeshBuilder b;
  // Pores mapped flat across the top (the face the camera sees), sheared down the sides.
  auto PoreUV = [](Vector3 p) { return Vector2{(p.x + p.y) * 1.5f, (p.z - p.y) * 1.5f}; };
  const uint32_t bottom = b.Vertex({0, -kHalf, 0}, PoreUV({0, -kHalf, 0}));
  for (int j = 1; j < kUp; ++j) {
    const float lat = -engine::kPi * 0.5f + engine::kPi * static_cast<float>(j) / kUp;
    const float cl = signedPow(std::cos(lat), kRoundness);
    for (int i = 0; i < kAround; ++i) {
      const float lon = 2.0f * engine::kPi * static_cast<float>(i) / kAround;
      const Vector3 p{kHalf * cl * signedPow(std::cos(lon), kRoundness), kHalf * signedPow(std::sin(lat), kRoundness),
                      kHalf * cl * signedPow(std::sin(lon), kRoundness)};
      b.Vertex(p, PoreUV(p));
    }
  }
  const uint32_t top = b.Vertex({0, kHalf, 0}, PoreUV({0, kHalf, 0}));
  auto ringVertex = [](int j, int i) { return 1u + static_cast<uint32_t>((j - 1) * kAround + (i % kAround)); };
  // Convex around its centre: the centroid's direction is always outward.
  auto tri = [&](uint32_t a, uint32_t c, uint32_t d) {
    b.Triangle(a, c, d, b.positions[a] + b.positions[c] + b.positions[d]);
  };
  for (int i = 0; i < kAround; ++i) {
    tri(bottom, ringVertex(1, i), ringVertex(1, i + 1));
    tri(top, ringVertex(kUp - 1, i), ringVertex(kUp - 1, i + 1));
    for (int j = 1; j + 1 < kUp; ++j) {
      tri(ringVertex(j, i), ringVertex(j + 1, i), ringVertex(j, i + 1));
      tri(ringVertex(j, i + 1), ringVertex(j + 1, i), ringVertex(j + 1, i + 1));
    }
  }
  return b.Build("Sponge", true);
}

engine::GameObject* AttachChiselModel(engine::GameObject& look) {
  auto* root = look.scene().CreateObject("ChiselModel", &look.transform());
  root->setLayer(look.layer());
  Part(*root, "Blade", BuildChiselBladeMesh(),
       StandardLook("ChiselSteel", {0.72f, 0.74f, 0.78f, 1}, 0.8f, {0.8f, 0.8f, 0.82f, 1}));
  Part(*root, "Ferrule", BuildChiselFerruleMesh(),
       StandardLook("ChiselBrass", {0.80f, 0.60f, 0.27f, 1}, 0.7f, {0.7f, 0.6f, 0.4f, 1}));
  Part(*root, "Handle", BuildChiselHandleMesh(),
       StandardLook("ChiselHandle", {0.50f, 0.29f, 0.15f, 1}, 0.45f, {0.25f, 0.2f, 0.16f, 1}));
  return root;
}

namespace {
// Open pores: a white texture with darker pits, tinted by the material. Made once.
std::shared_ptr<engine::Texture> SpongePores() {
  static const std::shared_ptr<engine::Texture> pores = [] {
    constexpr int kSize = 64;
    auto t = std::make_shared<engine::Texture>(engine::Image(kSize, kSize, {255, 255, 255, 255}),
                                               engine::FilterMode::Bilinear, engine::WrapMode::Repeat);
    uint32_t state = 977u;
    auto next = [&state] {
      state = state * 1664525u + 1013904223u;
      return state >> 8;
    };
    for (int k = 0; k < 220; ++k) {
      const int cx = static_cast<int>(next() % kSize), cy = static_cast<int>(next() % kSize);
      const int r = 1 + static_cast<int>(next() % 2);
      const uint8_t shade = static_cast<uint8_t>(150 + next() % 70);
      for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
          if (x * x + y * y <= r * r)
            t->GetImage().SetPixel((cx + x + kSize) % kSize, (cy + y + kSize) % kSize, {shade, shade, shade, 255});
    }
    return t;
  }();
  return pores;
}
}  // namespace

engine::GameObject* AttachSpongeModel(engine::GameObject& body) {
  auto* root = body.scene().CreateObject("SpongeModel", &body.transform());
  root->setLayer(body.layer());
  auto look = StandardLook("Sponge", {0.93f, 0.80f, 0.30f, 1}, 0.1f, {0.05f, 0.05f, 0.04f, 1});
  look->SetTexture("_MainTex", SpongePores());
  Part(*root, "Sponge", BuildSpongeMesh(), look);
  return root;
}

namespace {
// Gives every vertex the mask colour its position along z asks for.
template <class F>
std::shared_ptr<engine::Mesh> MaskedAlongZ(std::shared_ptr<engine::Mesh> mesh, F colourAt) {
  std::vector<engine::Color> colours;
  colours.reserve(mesh->Vertices().size());
  for (const Vector3& p : mesh->Vertices()) colours.push_back(colourAt(p.z));
  mesh->SetColors(colours);
  return mesh;
}

const engine::Color kPaintChannel{1, 0, 0, 1}, kSecondChannel{0, 1, 0, 1}, kThirdChannel{0, 0, 1, 1};

std::shared_ptr<engine::Material> MaskLook(const char* name, engine::Color r, engine::Color g, engine::Color b) {
  auto m = std::make_shared<engine::Material>(ColorMaskShader::Get());
  m->name = name;
  m->SetColor("_R", r);
  m->SetColor("_G", g);
  m->SetColor("_B", b);
  m->SetFloat("_Glossiness", 0.75f);
  m->SetColor("_SpecColor", {0.35f, 0.35f, 0.35f, 1});
  return m;
}

ColorMask* AddMask(engine::GameObject& part) {
  auto* mask = part.AddComponent<ColorMask>();
  const auto m = part.GetComponent<engine::MeshRenderer>()->material();
  mask->r = m->GetColor("_R");
  mask->g = m->GetColor("_G");
  mask->b = m->GetColor("_B");
  return mask;
}
}  // namespace

std::shared_ptr<engine::Mesh> BuildSprayCanBodyMesh() {
  // Rings a hair apart where the bands meet, so each band keeps its own colour.
  auto mesh = Turned("SprayCanBody",
                     {{-0.30f, 0},
                      {-0.30f, 0.058f},
                      {-0.30f, 0.058f},
                      {-0.292f, 0.065f},
                      {-0.286f, 0.065f},
                      {-0.284f, 0.065f},
                      {-0.126f, 0.065f},
                      {-0.124f, 0.065f},
                      {-0.071f, 0.065f},
                      {-0.069f, 0.065f},
                      {-0.055f, 0.058f},
                      {-0.04f, 0.04f},
                      {-0.035f, 0.03f},
                      {-0.035f, 0}},
                     28);
  return MaskedAlongZ(mesh, [](float z) {
    if (z < -0.285f || z > -0.07f) return kThirdChannel;  // metal rim and shoulder
    return z > -0.125f ? kSecondChannel : kPaintChannel;  // label band, painted body
  });
}

std::shared_ptr<engine::Mesh> BuildBristlesMesh(float radius) {
  const float r = radius;
  auto mesh = Turned(
      "Bristles", {{0, 0}, {0, r}, {0, r}, {0.04f, r * 1.08f}, {0.07f, r * 0.8f}, {0.085f, r * 0.45f}, {0.09f, 0}}, 20);
  return MaskedAlongZ(mesh, [](float z) { return z > 0.03f ? kPaintChannel : kSecondChannel; });
}

engine::GameObject* AttachSprayCanModel(engine::GameObject& look, engine::GameObject*& squash) {
  auto* root = look.scene().CreateObject("SprayCanModel", &look.transform());
  root->setLayer(look.layer());
  // The can stands along +x behind its nozzle; its axis runs `kBehind` back towards the viewer.
  constexpr float kBehind = 0.075f;
  auto* body = Part(*root, "Body", BuildSprayCanBodyMesh(),
                    MaskLook("SprayCan", {0.85f, 0.15f, 0.12f, 1}, {0.95f, 0.94f, 0.9f, 1}, {0.7f, 0.72f, 0.75f, 1}));
  body->transform().setLocalPosition({0, 0, -kBehind});
  body->transform().setLocalRotation(engine::Quaternion::Euler(0, -90, 0));
  AddMask(*body);
  // The cap presses down while it sprays; its pivot is its base.
  auto* cap =
      Part(*body, "Cap", Turned("SprayCap", {{0, 0}, {0, 0.034f}, {0, 0.034f}, {0.045f, 0.03f}, {0.05f, 0}}, 20),
           StandardLook("SprayCap", {0.96f, 0.96f, 0.95f, 1}, 0.6f, {0.3f, 0.3f, 0.3f, 1}));
  cap->transform().setLocalPosition({0, 0, -0.035f});
  auto* nozzle =
      Part(*cap, "Nozzle", Turned("Nozzle", {{0, 0}, {0, 0.01f}, {0, 0.01f}, {0.03f, 0.01f}, {0.03f, 0}}, 10),
           StandardLook("Nozzle", {0.12f, 0.12f, 0.13f, 1}, 0.5f, {0.2f, 0.2f, 0.2f, 1}));
  // Out of the cap's side towards the piece.
  nozzle->transform().setLocalPosition({0.028f, 0, 0.028f});
  nozzle->transform().setLocalRotation(engine::Quaternion::Euler(0, 90, 0));
  squash = cap;
  return body;
}

engine::GameObject* AttachPaintBrushModel(engine::GameObject& look, float size, engine::GameObject*& squash) {
  auto* root = look.scene().CreateObject("PaintBrushModel", &look.transform());
  root->setLayer(look.layer());
  root->transform().setLocalScale({size, size, size});
  // Tip at the origin, the brush running back along -z.
  auto* bristles = Part(*root, "Bristles", BuildBristlesMesh(0.028f),
                        MaskLook("Bristles", {0.85f, 0.15f, 0.12f, 1}, {0.86f, 0.74f, 0.52f, 1}, {1, 1, 1, 1}));
  bristles->transform().setLocalPosition({0, 0, -0.09f});
  AddMask(*bristles);
  Part(*root, "Ferrule",
       Turned("BrushFerrule",
              {{-0.14f, 0}, {-0.14f, 0.03f}, {-0.14f, 0.03f}, {-0.085f, 0.031f}, {-0.085f, 0.031f}, {-0.085f, 0}}, 20),
       StandardLook("BrushFerrule", {0.78f, 0.78f, 0.8f, 1}, 0.85f, {0.8f, 0.8f, 0.8f, 1}));
  Part(*root, "Handle",
       Turned("BrushHandle",
              {{-0.46f, 0},
               {-0.46f, 0.014f},
               {-0.44f, 0.02f},
               {-0.3f, 0.027f},
               {-0.18f, 0.026f},
               {-0.14f, 0.022f},
               {-0.14f, 0}},
              20),
       StandardLook("BrushHandle", {0.62f, 0.2f, 0.14f, 1}, 0.7f, {0.4f, 0.3f, 0.3f, 1}));
  squash = bristles;
  return bristles;
}

}  // namespace Scenes
