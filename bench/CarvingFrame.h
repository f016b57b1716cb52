/*
 * Builds its images, meshes and materials once in the constructor, so that repeated Draw calls
 * measure drawing and not setup. SetAngle only rewrites the two draw items, and Draw then layers
 * the background, the 3D items and the flat overlay into the same target, in that order. Call
 * SetAngle before Draw to turn the piece; without it the last angle stays.
 */
#pragma once
// A frame shaped like the carving screen: full-screen background, a lit textured piece on
// the lathe, the chisel, a few sprites and buttons, a line of text. Sized from the target
// so the same layout works at 540x960 and 1080x1920.
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"

namespace bench {

using namespace engine;

// The items and the camera hold pointers to this object's own members, so it must stay where it
// was constructed: a copied or moved one would still point into the source.
struct CarvingFrame {
  int width, height;
  RenderTarget target;
  Texture background;
  std::shared_ptr<Texture> woodTexture;
  Texture coin;
  Mesh piece, chisel;
  Material wood{"Standard"}, steel{"Standard"};
  std::vector<DrawItem> items;
  CameraView camera;

  CarvingFrame(int w, int h) : width(w), height(h), target(w, h) {
    Image bg(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float t = static_cast<float>(y) / static_cast<float>(h);
        bg.Row(y)[x] = Color32::From({0.35f + 0.3f * t, 0.55f + 0.2f * t, 0.75f + 0.1f * t, 1});
      }
    background = Texture(std::move(bg));

    Image woodImage(256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        // The sines keep grain within 0 to 1, so red stays between 0.75 and 0.90. The inner sine
        // shifts the bands along x, which makes them wavy.
        float grain =
            0.5f + 0.5f * std::sin(static_cast<float>(y) * 0.35f + 2.0f * std::sin(static_cast<float>(x) * 0.05f));
        woodImage.Row(y)[x] = Color32::From({0.75f + 0.15f * grain, 0.55f + 0.12f * grain, 0.32f + 0.08f * grain, 1});
      }
    woodTexture = std::make_shared<Texture>(std::move(woodImage), FilterMode::Bilinear, WrapMode::Repeat);

    Image coinImage(64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        // 31.5 is the middle of pixels 0 to 63, which keeps the disc symmetrical.
        float dx = static_cast<float>(x) - 31.5f, dy = static_cast<float>(y) - 31.5f;
        float d = std::sqrt(dx * dx + dy * dy);
        // Alpha falls from 1 to 0 over the last pixel of the radius: d = 30 gives 1, 30.5 gives
        // 0.5, and 31 or more gives 0.
        float a = std::clamp(31.0f - d, 0.0f, 1.0f);
        coinImage.Row(y)[x] = Color32::From({1.0f, 0.8f - 0.004f * d, 0.2f, a});
      }
    coin = Texture(std::move(coinImage));

    BuildCylinder(piece, 64, 48, 0.75f, 4.3f);
    BuildBox(chisel, {1.6f, 0.25f, 0.25f});
    wood.SetTexture("_MainTex", woodTexture);
    wood.SetFloat("_Glossiness", 0.4f);
    steel.SetColor("_Color", {0.6f, 0.62f, 0.66f, 1});
    steel.SetFloat("_Glossiness", 0.8f);

    camera.target = &target;
    // Clears depth only, because Draw has already put the background into the colour image and a
    // colour clear would wipe it out.
    camera.clearFlags = ClearFlags::Depth;
    camera.projection = Matrix4x4::Perspective(30.0f, static_cast<float>(w) / static_cast<float>(h), 0.3f, 100.0f);
    camera.view = Matrix4x4::TRS({0, 0, 10}, Quaternion::Identity(), {1, 1, 1});  // camera at z = -10
    camera.lighting.light.direction = {0.4f, -0.5f, 0.75f};
    // SetAngle writes to items 0 and 1 by index, so both must exist before it is called.
    items.resize(2);
    SetAngle(0);
  }

  void SetAngle(float degrees) {
    items[0] = {&piece, &wood, Matrix4x4::TRS({0, -2.35f, 0}, Quaternion::Euler(0, degrees, 0), {1, 1, 1}), 0, 0};
    items[1] = {&chisel, &steel, Matrix4x4::TRS({-1.55f, 0.3f, -0.2f}, Quaternion::Euler(0, 0, -12), {1, 1, 1}), 0, 0};
  }

  void Draw() {
    Image& screen = target.ColorImage();
    DrawImage(screen, background, {0, 0, static_cast<float>(width), static_cast<float>(height)});
    renderer.Render(camera, items);
    // The overlay is laid out for a width of 1080. At 540 the scale is 0.5, so a 96-pixel coin
    // becomes 48 and its y of 1760 becomes 880. Height is not consulted, so the target should keep
    // the 9:16 shape.
    const float s = static_cast<float>(width) / 1080.0f;
    for (int i = 0; i < 4; ++i)
      DrawSprite(screen, coin, {(60.0f + 110.0f * i) * s, 1760.0f * s, 96.0f * s, 96.0f * s}, {0, 0, 1, 1},
                 Color::White(), i == 3 ? 30.0f : 0.0f);
    FillRoundedRect(screen, {340 * s, 80 * s, 400 * s, 140 * s}, 40 * s, {0.2f, 0.7f, 0.3f, 1});
    StrokeRoundedRect(screen, {340 * s, 80 * s, 400 * s, 140 * s}, 40 * s, 6 * s, {1, 1, 1, 1});
    static const TextOutline outline{{0, 0, 0, 1}, 3};
    DrawText(screen, Font::DefaultBold(), "LEVEL 12   $1,234", {540 * s, 1640 * s}, 72 * s, Color::White(),
             TextAlign::Center, &outline);
  }

  Renderer renderer;
};

}  // namespace bench
