#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

class FlatShader final : public Shader {
 public:
  FlatShader(std::string name, Color c) : Shader(std::move(name)), m_Color(c) {}
  Color Shade(const Fragment&, const Material&, const LightingEnvironment&) const override { return m_Color; }

 private:
  Color m_Color;
};

}  // namespace

TEST(RenderMaterial, PropertiesOfEachKindAreKeptApart) {
  Material m("Unlit/Color");
  const int id = PropertyToID("_Amount");
  EXPECT_EQ(id, Shader::PropertyToID("_Amount"));
  EXPECT_EQ(PropertyName(id), "_Amount");

  m.SetFloat(id, 0.25f);
  m.SetInt("_Amount", 3);
  m.SetColor("_Amount", {1, 0, 0, 1});
  m.SetVector("_Amount", {1, 2, 3, 4});
  auto tex = Texture::Create(1, 1);
  m.SetTexture("_Amount", tex);

  EXPECT_FLOAT_EQ(m.GetFloat("_Amount"), 0.25f);
  EXPECT_EQ(m.GetInt(id), 3);
  EXPECT_EQ(m.GetColor(id), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.GetVector(id), (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(m.GetTexture(id), tex.get());
  EXPECT_TRUE(m.HasFloat(id) && m.HasInt(id) && m.HasColor(id) && m.HasVector(id) && m.HasTexture(id));

  m.SetFloat(id, 0.5f);  // overwrite, not a second entry
  EXPECT_FLOAT_EQ(m.GetFloat(id), 0.5f);
}

TEST(RenderMaterial, MissingPropertiesGiveTheFallback) {
  const Material m("Standard");
  EXPECT_FALSE(m.HasProperty("_Nothing"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Nothing", 7), 7);
  EXPECT_EQ(m.GetColor("_Nothing"), Color::White());
  EXPECT_EQ(m.GetTexture(PropertyToID("_Nothing")), nullptr);
}

TEST(RenderMaterial, BuiltInShadersSetTheirRenderState) {
  struct Case {
    const char* shader;
    bool transparent;
    CullMode cull;
    bool depthWrite;
  } cases[] = {{"Unlit/Color", false, CullMode::Back, true},
               {"Unlit/Texture", false, CullMode::Back, true},
               {"Standard", false, CullMode::Back, true},
               {"Sprites/Default", true, CullMode::Off, false},
               {"Silhouette", false, CullMode::Off, true}};
  for (const Case& c : cases) {
    LogCapture log;
    const Material m(c.shader);
    EXPECT_EQ(m.GetShader().Name(), c.shader);
    EXPECT_EQ(m.state.transparent, c.transparent) << c.shader;
    EXPECT_EQ(m.state.cull, c.cull) << c.shader;
    EXPECT_EQ(m.state.depthWrite, c.depthWrite) << c.shader;
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

TEST(RenderMaterial, UnknownShaderIsLoggedAndDrawsWithTheErrorShader) {
  LogCapture log;
  Material m("Custom/DoesNotExist");
  EXPECT_TRUE(log.Contains("Custom/DoesNotExist", LogLevel::Error));
  EXPECT_EQ(&m.GetShader(), Shader::ErrorShader().get());
  EXPECT_FALSE(m.SetShader("Also/Missing"));
  EXPECT_EQ(&m.GetShader(), Shader::ErrorShader().get());
}

TEST(RenderMaterial, GameShadersRegisterAndReplaceByName) {
  Shader::Register(std::make_shared<FlatShader>("Test/Flat", Color{1, 0, 0, 1}));
  Material first("Test/Flat");
  Shader::Register(std::make_shared<FlatShader>("Test/Flat", Color{0, 1, 0, 1}));
  Material second("Test/Flat");
  const Fragment f;
  const LightingEnvironment l;
  // The replacement serves new materials; the old one lives on in the material holding it.
  EXPECT_EQ(second.GetShader().Shade(f, second, l), (Color{0, 1, 0, 1}));
  EXPECT_EQ(first.GetShader().Shade(f, first, l), (Color{1, 0, 0, 1}));
  LogCapture log;
  Shader::Register(nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
