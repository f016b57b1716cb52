#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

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
  state = m_Shader->Defaults();
}

}  // namespace engine
