// A shader that says it reads only some of a batch's arrays must draw exactly what it draws
// when every array is filled: the piece's wood (with and without fibres, tool marks and
// paint), the contact shadows, "Standard" (with and without a texture), the sprites and the
// paint tools' colour mask, under both kinds of camera, lit and unlit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Finishing/ColorMask.h"
#include "Lathe/SoftShapeShader.h"
#include "Lathe/WoodShader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {
using namespace engine;

// Draws as `inner` does, but has every array filled.
class EveryValue final : public Shader {
 public:
  // The base class reads `inner` before the member initialiser moves from it, because bases are
  // built before members. It takes over the inner shader's defaults, so a material on the wrapper
  // starts from the same property values.
  explicit EveryValue(std::shared_ptr<const Shader> inner)
      : Shader(inner->Name() + " (every value)", inner->Defaults()), m_Inner(std::move(inner)) {}
  void Vertex(const VertexInput& in, const ObjectTransforms& t, const Material& m, VertexOutput& out) const override {
    m_Inner->Vertex(in, t, m, out);
  }
  Color Shade(const Fragment& f, const Material& m, const LightingEnvironment& l) const override {
    return m_Inner->Shade(f, m, l);
  }
  bool UsesVaryings() const override { return m_Inner->UsesVaryings(); }
  // This is the one answer that differs from the inner shader's; the other overrides forward
  // unchanged, so a difference in the picture points to a value the inner shader reads without
  // declaring it.
  uint32_t ValuesRead(const Material&, const LightingEnvironment&) const override { return FragmentValue::kAll; }
  void ShadeBatch(const FragmentBatch& b, const Material& m, const LightingEnvironment& l,
                  ColorBatch& out) const override {
    m_Inner->ShadeBatch(b, m, l, out);
  }

 private:
  // Shared ownership keeps the inner shader alive for as long as the wrapper forwards to it.
  std::shared_ptr<const Shader> m_Inner;
};

// Target, mesh, camera and renderer are built afresh on each call, so two calls with the same
// flags differ only in the material passed.
Image Draw(const Material& material, bool orthographic, bool lit) {
  RenderTarget target(96, 64);
  Mesh piece;
  BuildCylinder(piece, 12, 16, 0.5f, 2.0f);
  // The item holds plain pointers, so the mesh and the material must outlive the Render call.
  const DrawItem item{&piece, &material, Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(20, 30, 90), {1, 1, 1})};
  CameraView camera;
  camera.target = &target;
  camera.view = Matrix4x4::TRS({0, 0, 4}, Quaternion::Identity(), {1, 1, 1});
  // Both projections match the target's shape: 96 / 64 = 1.5, as is the orthographic 3 by 2
  // window.
  camera.projection =
      orthographic ? Matrix4x4::Ortho(-1.5f, 1.5f, -1, 1, 0.1f, 10) : Matrix4x4::Perspective(40, 1.5f, 0.1f, 10);
  camera.lighting.light.enabled = lit;
  camera.edgeAntialiasing = true;
  Renderer renderer;
  renderer.Render(camera, {&item, 1});
  Image out;
  target.ReadPixels(out);
  return out;
}

// A texture whose texels all differ, so a wrong uv shows.
std::shared_ptr<Texture> Patterned() {
  // Red and green alone tell texels apart: x * 19 reaches 228 and y * 27 reaches 216, so neither
  // wraps. Blue can wrap (12 * 8 * 3 = 288 is stored as 32), and alpha runs from 120 to 228.
  Image img(13, 9);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      img.SetPixel(x, y, {static_cast<uint8_t>(x * 19), static_cast<uint8_t>(y * 27), static_cast<uint8_t>(x * y * 3),
                          static_cast<uint8_t>(120 + x * 9)});
  return std::make_shared<Texture>(std::move(img));
}

// Each case gets two materials with equal properties, one on the real shader and one on its
// wrapper, and their pictures are compared under the four pairings of camera and light.
TEST(ShaderValuesRead, DeclaredValuesDrawTheSamePictureAsAllOfThem) {
  namespace W = WoodShaderProps;
  const std::shared_ptr<Texture> texture = Patterned();
  struct Case {
    const char* name;
    std::shared_ptr<const Shader> shader;
    // A plain function pointer accepts only lambdas without captures, which is why the texture is
    // handed in as a parameter.
    void (*setUp)(Material&, const std::shared_ptr<Texture>&);
  };
  auto none = [](Material&, const std::shared_ptr<Texture>&) {};
  const Case cases[] = {
      {"wood", WoodShader::Get(), none},
      {"wood without tool marks",
       WoodShader::Get(), [](Material& m, const std::shared_ptr<Texture>&) { m.SetFloat(W::LineStrength, 0.0f); }},
      {"wood without fibres",
       WoodShader::Get(), [](Material& m, const std::shared_ptr<Texture>&) { m.SetFloat(W::StreakStrength, 0.0f); }},
      {"plain wood",
       WoodShader::Get(),
       [](Material& m, const std::shared_ptr<Texture>&) {
         m.SetFloat(W::LineStrength, 0.0f);
         m.SetFloat(W::StreakStrength, 0.0f);
       }},
      {"painted plain wood", WoodShader::Get(),
       [](Material& m, const std::shared_ptr<Texture>& t) {
         m.SetFloat(W::LineStrength, 0.0f);
         m.SetFloat(W::StreakStrength, 0.0f);
         // The varnish texture has no effect until this switch is on.
         m.SetInt(W::UsePaint, 1);
         m.SetTexture(W::VarnishMap, t);
       }},
      {"soft shape", SoftShapeShader::Get(), none},
      {"Standard", Shader::Find("Standard"), none},
      {"Standard textured", Shader::Find("Standard"),
       [](Material& m, const std::shared_ptr<Texture>& t) { m.SetTexture("_MainTex", t); }},
      {"sprite", Shader::Find("Sprites/Default"), none},
      {"colour mask", ColorMaskShader::Get(), none},
  };
  for (const Case& c : cases) {
    Material real(c.shader), full(std::make_shared<EveryValue>(c.shader));
    for (Material* m : {&real, &full}) {
      m->SetColor("_Color", {0.9f, 0.7f, 0.5f, 0.8f});
      m->SetFloat("_Glossiness", 0.7f);
      // The case's own setup runs last, so it can override the common values set above.
      c.setUp(*m, texture);
    }
    for (bool orthographic : {true, false})
      for (bool lit : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + (orthographic ? " orthographic" : " perspective") +
                     (lit ? " lit" : " unlit"));
        // The full one first, so arrays the real one leaves unfilled hold other pixels' values.
        const Image expected = Draw(full, orthographic, lit);
        const Image actual = Draw(real, orthographic, lit);
        int drawn = 0, differ = 0;
        for (int y = 0; y < expected.Height(); ++y)
          for (int x = 0; x < expected.Width(); ++x) {
            // Opaque black counts as background here.
            drawn += expected.Row(y)[x] != Color32{0, 0, 0, 255} ? 1 : 0;
            differ += expected.Row(y)[x] != actual.Row(y)[x] ? 1 : 0;
          }
        // Two empty pictures would also match, so at least 501 of the 6144 pixels must show the
        // piece.
        EXPECT_GT(drawn, 500);
        // The match is exact, with no tolerance for rounding.
        EXPECT_EQ(differ, 0);
      }
  }
}

}  // namespace
