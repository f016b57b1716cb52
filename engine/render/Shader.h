#pragma once
// A shader is a pair of stages the rasteriser calls: Vertex per vertex (object space to
// clip space) and Shade per covered pixel. Shaders are shared between the render threads,
// so both stages must be const and keep no per-call state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderState.h"
#include "engine/render/ShaderProperty.h"

namespace engine {

class Material;

struct VertexInput {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  Color color;
};

// Everything after clipPosition is interpolated perspective-correctly across the triangle.
struct VertexOutput {
  Vector4 clipPosition;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 uv;
  Color color;
};

// A mesh's vertex arrays as the vertex stage reads them; an absent one is empty, and reads
// as the defaults below.
struct VertexStreams {
  std::span<const Vector3> positions, normals;
  std::span<const Vector2> uvs;
  std::span<const Color> colors;

  VertexInput At(int i) const {
    const size_t k = static_cast<size_t>(i);
    return {positions[k], normals.empty() ? Vector3{} : normals[k], uvs.empty() ? Vector2{} : uvs[k],
            colors.empty() ? Color::White() : colors[k]};
  }
};

struct ObjectTransforms {
  Matrix4x4 model;
  // Inverse transpose of the model matrix, for normals under non-uniform scale.
  Matrix4x4 normalMatrix;
  Matrix4x4 viewProjection;
};

struct Fragment {
  int x = 0, y = 0;  // pixel, row 0 at the bottom
  float depth = 0;   // [0, 1], 0 at the near plane
  Vector3 worldPosition;
  Vector3 worldNormal;  // interpolated, not renormalised
  Vector2 uv;
  Color color;
  bool frontFacing = true;
};

// Fragments of one triangle as one array per value, so a shader can work on several
// pixels at a time. Entries [0, count) are valid; the arrays have room for a whole vector
// beyond kCapacity, so a shader may read and write full vectors past count.
struct FragmentBatch {
  static constexpr int kCapacity = 512;
  static constexpr int kPadded = kCapacity + 16;
  int count = 0;
  bool frontFacing = true;
  alignas(64) int x[kPadded], y[kPadded];
  alignas(64) float depth[kPadded];
  alignas(64) float posX[kPadded], posY[kPadded], posZ[kPadded];           // world position
  alignas(64) float normalX[kPadded], normalY[kPadded], normalZ[kPadded];  // not renormalised
  alignas(64) float u[kPadded], v[kPadded];
  alignas(64) float r[kPadded], g[kPadded], b[kPadded], a[kPadded];

  Fragment At(int i) const {
    Fragment f;
    f.x = x[i];
    f.y = y[i];
    f.depth = depth[i];
    f.worldPosition = {posX[i], posY[i], posZ[i]};
    f.worldNormal = {normalX[i], normalY[i], normalZ[i]};
    f.uv = {u[i], v[i]};
    f.color = {r[i], g[i], b[i], a[i]};
    f.frontFacing = frontFacing;
    return f;
  }
};

// The arrays of a FragmentBatch beyond x and y, as bits; the first twelve in the order the
// rasteriser interpolates them.
namespace FragmentValue {
enum : uint32_t {
  kPosition = 7u << 0,
  kNormal = 7u << 3,
  kU = 1u << 6,
  kV = 1u << 7,
  kUV = kU | kV,
  kColorRGB = 7u << 8,
  kColorA = 1u << 11,
  kColor = kColorRGB | kColorA,
  kDepth = 1u << 12,
  kAll = (1u << 13) - 1,
};
}  // namespace FragmentValue

// Shaded colours of a FragmentBatch, same indices and padding.
struct ColorBatch {
  alignas(64) float r[FragmentBatch::kPadded], g[FragmentBatch::kPadded], b[FragmentBatch::kPadded],
      a[FragmentBatch::kPadded];
};

// What a shader works out once for a draw, from its material and the lighting, before any
// of the draw's pixels are filled. The bands' threads all read it during the fill and none
// writes it. A shader keeps one trivially copyable value of its own in it.
struct ShaderDrawState {
  static constexpr size_t kSize = 448;
  template <class T>
  T& Emplace(const T& value) {
    static_assert(sizeof(T) <= kSize && alignof(T) <= 64 && std::is_trivially_copyable_v<T>);
    return *::new (static_cast<void*>(bytes)) T(value);
  }
  // The value Emplace put there, of the same type.
  template <class T>
  const T& As() const {
    return *std::launder(reinterpret_cast<const T*>(bytes));
  }

  // The draw's, for the fallback below.
  const Material* material = nullptr;
  const LightingEnvironment* lighting = nullptr;
  alignas(64) std::byte bytes[kSize];
};

class Shader {
 public:
  explicit Shader(std::string name, RenderState defaults = {}) : m_Name(std::move(name)), m_Defaults(defaults) {}
  virtual ~Shader() = default;
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& Name() const { return m_Name; }
  // The render state a new material with this shader starts with.
  const RenderState& Defaults() const { return m_Defaults; }

  // Default: model -> world -> clip, normals through the normal matrix.
  virtual void Vertex(const VertexInput& in, const ObjectTransforms& t, const Material& material,
                      VertexOutput& out) const;
  // Runs Vertex over vertices [first, first + count) of `in` into out[first, first + count).
  // The default calls Vertex for each; a shader may override it to read its material once
  // per run.
  virtual void Vertices(const VertexStreams& in, int first, int count, const ObjectTransforms& t,
                        const Material& material, VertexOutput* out) const;
  virtual Color Shade(const Fragment& f, const Material& material, const LightingEnvironment& lighting) const = 0;
  // False for a shader that reads none of the interpolated values (world position, normal,
  // uv, colour) of its fragments: the rasteriser then skips computing them.
  virtual bool UsesVaryings() const { return true; }
  // Which of a batch's arrays ShadeBatch reads with this material and lighting, as
  // FragmentValue bits; the rasteriser fills only those (the others hold whatever they
  // held). The default, every one, suits any shader; only those that override ShadeBatch
  // can say less.
  virtual uint32_t ValuesRead(const Material& material, const LightingEnvironment& lighting) const;
  // Shades a run of fragments from one triangle into out[0..size). The default calls Shade
  // for each; a shader may override it to read its material properties once per run.
  virtual void ShadeSpan(std::span<const Fragment> fragments, const Material& material,
                         const LightingEnvironment& lighting, Color* out) const;
  // Shades batch[0..count) into out. The default hands the fragments to ShadeSpan; a
  // shader may override it to shade several pixels at a time.
  virtual void ShadeBatch(const FragmentBatch& batch, const Material& material, const LightingEnvironment& lighting,
                          ColorBatch& out) const;

  // A shader whose ShadeBatch reads the same from its material and the lighting on every call
  // can work that out once a draw: PrepareDraw puts it in `state` and returns true, and the
  // rasteriser then calls ShadePrepared with it instead of ShadeBatch, for the same colours.
  // The default returns false.
  virtual bool PrepareDraw(const Material& material, const LightingEnvironment& lighting,
                           ShaderDrawState& state) const;
  // Shades batch[0..count) into out as ShadeBatch would with the state's material and
  // lighting. The default calls ShadeBatch with them.
  virtual void ShadePrepared(const FragmentBatch& batch, const ShaderDrawState& state, ColorBatch& out) const;

  // True, with `tint` set, for a shader whose colour with this material is tint times the
  // interpolated vertex colour, channel by channel, and nothing else (ShadeBatch giving
  // exactly those products): the rasteriser may then work out and composite a see-through
  // draw's pixels as it finds them, without shading them in batches. The default says no.
  virtual bool TintsVertexColor(const Material& material, Color& tint) const;

  // Null (after a logged error) for an unknown name. The built-in shaders are always there.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  // Adds a shader, or replaces the one of the same name; materials that already use the
  // old one keep it.
  static void Register(std::shared_ptr<const Shader> shader);
  // What a material with an unknown shader uses: flat magenta, impossible to miss.
  static std::shared_ptr<const Shader> ErrorShader();
  static int PropertyToID(std::string_view name) { return engine::PropertyToID(name); }

 private:
  std::string m_Name;
  RenderState m_Defaults;
};

}  // namespace engine
