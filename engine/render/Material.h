#pragma once
// A shader plus the values it reads. Properties are looked up by interned id, so a
// fragment stage can read them per pixel cheaply; the name overloads intern on the way.
//
// Each property name has one type for the whole run, on every material: a shader can
// declare it up front (DeclareProperty), otherwise the first write anywhere fixes it. A
// write of another type is logged as an error and changes nothing, so a switch written as
// a float where the shader reads an int cannot silently stay off.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

enum class PropertyType : uint8_t { None, Float, Int, Color, Vector, Texture };
const char* ToString(PropertyType type);

class Material {
 public:
  // Fixes the type of `name` and returns its id. A name already fixed to another type keeps
  // it (logged as an error).
  static int DeclareProperty(std::string_view name, PropertyType type);
  // The type fixed for this id, None while nothing has declared or written it.
  static PropertyType TypeOf(int id);

  // An unknown shader name is logged and the material draws magenta.
  explicit Material(std::string_view shaderName);
  explicit Material(std::shared_ptr<const Shader> shader);

  std::string name;
  // Starts as the shader's defaults; free to change afterwards.
  RenderState state;

  const Shader& GetShader() const { return *m_Shader; }
  const std::shared_ptr<const Shader>& GetShaderPtr() const { return m_Shader; }
  // Also resets `state` to the new shader's defaults. False (and unchanged) if unknown.
  bool SetShader(std::string_view shaderName);
  void SetShader(std::shared_ptr<const Shader> shader);

  // False (logged, value unchanged) when the property has another type.
  bool SetFloat(int id, float v) { return Write(m_Floats, id, PropertyType::Float, v); }
  bool SetInt(int id, int v) { return Write(m_Ints, id, PropertyType::Int, v); }
  bool SetColor(int id, Color v) { return Write(m_Colors, id, PropertyType::Color, v); }
  bool SetVector(int id, Vector4 v) { return Write(m_Vectors, id, PropertyType::Vector, v); }
  bool SetTexture(int id, std::shared_ptr<Texture> v) {
    return Write(m_Textures, id, PropertyType::Texture, std::move(v));
  }

  float GetFloat(int id, float fallback = 0.0f) const { return Get(m_Floats, id, fallback); }
  int GetInt(int id, int fallback = 0) const { return Get(m_Ints, id, fallback); }
  Color GetColor(int id, Color fallback = Color::White()) const { return Get(m_Colors, id, fallback); }
  Vector4 GetVector(int id, Vector4 fallback = {}) const { return Get(m_Vectors, id, fallback); }
  // Raw pointer for per-pixel use; null when unset.
  const Texture* GetTexture(int id) const {
    for (const auto& p : m_Textures)
      if (p.id == id) return p.value.get();
    return nullptr;
  }
  std::shared_ptr<Texture> GetTexturePtr(int id) const { return Get(m_Textures, id, std::shared_ptr<Texture>()); }

  bool HasFloat(int id) const { return Find(m_Floats, id) != nullptr; }
  bool HasInt(int id) const { return Find(m_Ints, id) != nullptr; }
  bool HasColor(int id) const { return Find(m_Colors, id) != nullptr; }
  bool HasVector(int id) const { return Find(m_Vectors, id) != nullptr; }
  bool HasTexture(int id) const { return Find(m_Textures, id) != nullptr; }
  bool HasProperty(int id) const {
    return HasFloat(id) || HasInt(id) || HasColor(id) || HasVector(id) || HasTexture(id);
  }

  bool SetFloat(std::string_view n, float v) { return SetFloat(PropertyToID(n), v); }
  bool SetInt(std::string_view n, int v) { return SetInt(PropertyToID(n), v); }
  bool SetColor(std::string_view n, Color v) { return SetColor(PropertyToID(n), v); }
  bool SetVector(std::string_view n, Vector4 v) { return SetVector(PropertyToID(n), v); }
  bool SetTexture(std::string_view n, std::shared_ptr<Texture> v) { return SetTexture(PropertyToID(n), std::move(v)); }
  float GetFloat(std::string_view n, float fallback = 0.0f) const { return GetFloat(PropertyToID(n), fallback); }
  int GetInt(std::string_view n, int fallback = 0) const { return GetInt(PropertyToID(n), fallback); }
  Color GetColor(std::string_view n, Color fallback = Color::White()) const {
    return GetColor(PropertyToID(n), fallback);
  }
  Vector4 GetVector(std::string_view n, Vector4 fallback = {}) const { return GetVector(PropertyToID(n), fallback); }
  std::shared_ptr<Texture> GetTexturePtr(std::string_view n) const { return GetTexturePtr(PropertyToID(n)); }
  bool HasProperty(std::string_view n) const { return HasProperty(PropertyToID(n)); }

 private:
  // True when `id` has this type (fixing it on the first write); logs the refusal otherwise.
  bool Accepts(int id, PropertyType type) const;

  template <class T>
  struct Property {
    int id;
    T value;
  };
  template <class T>
  static const T* Find(const std::vector<Property<T>>& list, int id) {
    for (const auto& p : list)
      if (p.id == id) return &p.value;
    return nullptr;
  }
  template <class T>
  static T Get(const std::vector<Property<T>>& list, int id, T fallback) {
    const T* v = Find(list, id);
    return v ? *v : fallback;
  }
  template <class T>
  bool Write(std::vector<Property<T>>& list, int id, PropertyType type, T v) {
    if (!Accepts(id, type)) return false;
    for (auto& p : list)
      if (p.id == id) {
        p.value = std::move(v);
        return true;
      }
    list.push_back({id, std::move(v)});
    return true;
  }

  std::shared_ptr<const Shader> m_Shader;
  std::vector<Property<float>> m_Floats;
  std::vector<Property<int>> m_Ints;
  std::vector<Property<Color>> m_Colors;
  std::vector<Property<Vector4>> m_Vectors;
  std::vector<Property<std::shared_ptr<Texture>>> m_Textures;
};

}  // namespace engine
