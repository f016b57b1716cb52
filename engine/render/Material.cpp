/*
 * Types every material property through one process-wide table from property id to type, and ties
 * each material to a shader. The setters reach the table through Accepts and FixType: the first
 * request for an id settles its type, and later ones are compared with it. TypeOf reads the table
 * without settling anything. The mutex guards only this table; a material's own shader, state and
 * values have no lock.
 */
#include "engine/render/Material.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The type of each property id, shared by every material of the run.
struct PropertyTypes {
  std::mutex mutex;
  std::vector<PropertyType> byId;
};

PropertyTypes& Types() {
  // Built on first use, so a property declared during another file's static initialisation still
  // finds the table ready.
  static PropertyTypes types;
  return types;
}

// The type `id` has after asking for `wanted`: the one already fixed, or `wanted` when
// nothing had fixed it yet.
PropertyType FixType(int id, PropertyType wanted) {
  if (id < 0) return PropertyType::None;
  PropertyTypes& t = Types();
  std::lock_guard lock(t.mutex);
  const auto index = static_cast<size_t>(id);
  // Ids skipped by the growth stay None until asked for: with 3 entries, asking for id 5 resizes
  // to 6 and leaves 3 and 4 untyped.
  if (index >= t.byId.size()) t.byId.resize(index + 1, PropertyType::None);
  if (t.byId[index] == PropertyType::None) t.byId[index] = wanted;
  return t.byId[index];
}

}  // namespace

const char* ToString(PropertyType type) {
  switch (type) {
    case PropertyType::Float: return "float";
    case PropertyType::Int: return "int";
    case PropertyType::Color: return "colour";
    case PropertyType::Vector: return "vector";
    case PropertyType::Texture: return "texture";
    case PropertyType::None: break;
  }
  return "untyped";
}

int Material::DeclareProperty(std::string_view name, PropertyType type) {
  const int id = PropertyToID(name);
  const PropertyType fixed = FixType(id, type);
  if (fixed != type)
    Log::Error("Shader property '" + std::string(name) + "' is already a " + ToString(fixed) + " property, not a " +
               ToString(type) + " one");
  return id;
}

PropertyType Material::TypeOf(int id) {
  PropertyTypes& t = Types();
  std::lock_guard lock(t.mutex);
  return id >= 0 && static_cast<size_t>(id) < t.byId.size() ? t.byId[static_cast<size_t>(id)] : PropertyType::None;
}

bool Material::Accepts(int id, PropertyType type) const {
  // A negative id comes back as None, which matches none of the types the setters pass, so such a
  // write is refused.
  const PropertyType fixed = FixType(id, type);
  if (fixed == type) return true;
  Log::Error("Material '" + name + "': '" + PropertyName(id) + "' is a " + ToString(fixed) + " property; a " +
             ToString(type) + " write is ignored");
  return false;
}

Material::Material(std::string_view shaderName) {
  m_Shader = Shader::Find(shaderName);
  if (!m_Shader) m_Shader = Shader::ErrorShader();
  state = m_Shader->Defaults();
}

Material::Material(std::shared_ptr<const Shader> shader) {
  if (!shader) {
    Log::Error("Material: null shader, drawing with the error shader");
    shader = Shader::ErrorShader();
  }
  m_Shader = std::move(shader);
  state = m_Shader->Defaults();
}

bool Material::SetShader(std::string_view shaderName) {
  auto shader = Shader::Find(shaderName);
  if (!shader) return false;
  SetShader(std::move(shader));
  return true;
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
  if (!shader) {
    Log::Error("Material '" + name + "': null shader ignored");
    return;
  }
  m_Shader = std::move(shader);
  // Only the render state follows the new shader; property values already written to the material
  // stay.
  state = m_Shader->Defaults();
}

}  // namespace engine
