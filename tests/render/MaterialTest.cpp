/*
 * Checks how materials store typed properties and how shaders are found by name. A property name
 * maps to an id, and the type tied to that id is shared by all materials, so the first write or
 * declaration on one decides what the others accept. Because that table outlives a test, the tests
 * use names of their own. Refused calls are checked from three sides: the return value, the logged
 * error and the unchanged state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

using namespace engine;

namespace {

// Returns one fixed colour whatever it is given, so the colour from Shade tells which registered
// instance a material holds.
class FlatShader final : public Shader {
 public:
  FlatShader(std::string name, Color c) : Shader(std::move(name)), m_Color(c) {}
  Color Shade(const Fragment&, const Material&, const LightingEnvironment&) const override { return m_Color; }

 private:
  Color m_Color;
};

}  // namespace

TEST(RenderMaterial, PropertiesOfEachKindAreStoredAndOverwritten) {
  Material m("Unlit/Color");
  // Setters and getters take either the id or the name; the test mixes them to show that both
  // reach the same entry.
  const int id = PropertyToID("_Amount");
  EXPECT_EQ(id, Shader::PropertyToID("_Amount"));
  EXPECT_EQ(PropertyName(id), "_Amount");

  // Kept in a local so that its address can be compared with the pointer GetTexture returns.
  auto tex = Texture::Create(1, 1);
  EXPECT_TRUE(m.SetFloat(id, 0.25f));
  EXPECT_TRUE(m.SetInt("_AmountInt", 3));
  EXPECT_TRUE(m.SetColor("_AmountColor", {1, 0, 0, 1}));
  EXPECT_TRUE(m.SetVector("_AmountVector", {1, 2, 3, 4}));
  EXPECT_TRUE(m.SetTexture("_AmountTexture", tex));

  EXPECT_FLOAT_EQ(m.GetFloat("_Amount"), 0.25f);
  EXPECT_EQ(m.GetInt("_AmountInt"), 3);
  EXPECT_EQ(m.GetColor("_AmountColor"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.GetVector("_AmountVector"), (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(m.GetTexture(PropertyToID("_AmountTexture")), tex.get());
  EXPECT_TRUE(m.HasFloat(id) && m.HasInt(PropertyToID("_AmountInt")));

  m.SetFloat(id, 0.5f);  // overwrite, not a second entry
  EXPECT_FLOAT_EQ(m.GetFloat(id), 0.5f);
}

// Each name has one type on every material: a write of another type is an error that
// changes nothing, whichever material it reaches.
TEST(RenderMaterial, AWriteOfAnotherTypeIsLoggedAndChangesNothing) {
  const PropertyType kinds[] = {PropertyType::Float, PropertyType::Int, PropertyType::Color, PropertyType::Vector,
                                PropertyType::Texture};
  // Writes some value of the given kind and passes on the setter's result, so the loops below can
  // try each pair of types with the same code.
  auto write = [](Material& m, int id, PropertyType kind) {
    switch (kind) {
      case PropertyType::Float: return m.SetFloat(id, 1.0f);
      case PropertyType::Int: return m.SetInt(id, 1);
      case PropertyType::Color: return m.SetColor(id, Color::Black());
      case PropertyType::Vector: return m.SetVector(id, {1, 1, 1, 1});
      case PropertyType::Texture: return m.SetTexture(id, Texture::Create(1, 1));
      case PropertyType::None: break;
    }
    return false;
  };
  int n = 0;
  for (PropertyType first : kinds)
    for (PropertyType second : kinds) {
      if (first == second) continue;
      SCOPED_TRACE(std::string(ToString(first)) + " then " + ToString(second));
      // A name keeps its type for good, so each of the 20 pairs needs a fresh one; a reused name
      // would carry the type of an earlier pair.
      const int id = PropertyToID("_OneTypeCase" + std::to_string(n++));
      Material owner("Standard"), other("Standard");
      other.name = "other";
      ASSERT_TRUE(write(owner, id, first));
      EXPECT_EQ(Material::TypeOf(id), first);
      // Capturing starts after the valid write, so the two errors counted are those of the refused
      // writes.
      LogCapture log;
      // This material never held the property, which shows that the type belongs to the name and
      // not to the material first written.
      EXPECT_FALSE(write(other, id, second));
      EXPECT_FALSE(write(owner, id, second));
      EXPECT_EQ(log.Count(LogLevel::Error), 2);
      EXPECT_TRUE(log.Contains("'other'", LogLevel::Error));
      EXPECT_FALSE(other.HasProperty(id));
      EXPECT_EQ(Material::TypeOf(id), first);
    }
}

TEST(RenderMaterial, ADeclaredTypeHoldsFromTheFirstWrite) {
  const int id = Material::DeclareProperty("_DeclaredSwitch", PropertyType::Int);
  EXPECT_EQ(id, PropertyToID("_DeclaredSwitch"));
  Material m("Standard");
  {
    // The inner scope ends this capture before the valid write and the second capture below.
    LogCapture log;
    EXPECT_FALSE(m.SetFloat(id, 1.0f));
    EXPECT_TRUE(log.Contains("_DeclaredSwitch", LogLevel::Error));
  }
  EXPECT_FALSE(m.HasProperty(id));
  EXPECT_TRUE(m.SetInt(id, 1));
  EXPECT_EQ(m.GetInt(id), 1);
  LogCapture log;
  // A conflicting declaration still returns the usual id, but logs an error and leaves the type as
  // it was.
  EXPECT_EQ(Material::DeclareProperty("_DeclaredSwitch", PropertyType::Float), id);  // stays an int
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(Material::TypeOf(id), PropertyType::Int);
}

TEST(RenderMaterial, MissingPropertiesGiveTheFallback) {
  const Material m("Standard");
  EXPECT_FALSE(m.HasProperty("_Nothing"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Nothing", 7), 7);
  // With no fallback passed, a colour reads as white and a texture as null.
  EXPECT_EQ(m.GetColor("_Nothing"), Color::White());
  EXPECT_EQ(m.GetTexture(PropertyToID("_Nothing")), nullptr);
}

TEST(RenderMaterial, BuiltInShadersSetTheirRenderState) {
  // The state is set by constructing the material from the shader's name; nothing else is called
  // before the checks.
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
  // Addresses are compared, so it must be the shared error shader itself and not another of the
  // same name.
  EXPECT_EQ(&m.GetShader(), Shader::ErrorShader().get());
  // A failed SetShader reports false, and the material remains drawable with the error shader.
  EXPECT_FALSE(m.SetShader("Also/Missing"));
  EXPECT_EQ(&m.GetShader(), Shader::ErrorShader().get());
}

TEST(RenderMaterial, GameShadersRegisterAndReplaceByName) {
  Shader::Register(std::make_shared<FlatShader>("Test/Flat", Color{1, 0, 0, 1}));
  Material first("Test/Flat");
  Shader::Register(std::make_shared<FlatShader>("Test/Flat", Color{0, 1, 0, 1}));
  Material second("Test/Flat");
  // Default values are enough, since FlatShader ignores its arguments.
  const Fragment f;
  const LightingEnvironment l;
  // The replacement serves new materials; the old one lives on in the material holding it.
  EXPECT_EQ(second.GetShader().Shade(f, second, l), (Color{0, 1, 0, 1}));
  EXPECT_EQ(first.GetShader().Shade(f, first, l), (Color{1, 0, 0, 1}));
  LogCapture log;
  // Registering null is refused with one error.
  Shader::Register(nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
