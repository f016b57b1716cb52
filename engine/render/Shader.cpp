/*
 * Supplies the fallback stages of a shader and a process-wide table of shaders by name. The
 * shading defaults form a chain, ShadePrepared to ShadeBatch to ShadeSpan to Shade, so a subclass
 * can override at whichever level suits it and the levels above still work. Find and Register
 * share one table under one mutex, while the error shader lives outside it.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {
namespace {

class ErrorShaderImpl final : public Shader {
 public:
  ErrorShaderImpl() : Shader("Hidden/InternalError") {}
  bool UsesVaryings() const override { return false; }
  Color Shade(const Fragment&, const Material&, const LightingEnvironment&) const override { return {1, 0, 1, 1}; }
};

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string. Stored keys are hashed as views too, so both kinds of lookup agree.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct ShaderRegistry {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const Shader>, NameHash, std::equal_to<>> shaders;
  ShaderRegistry() {
    // The key is read before the pointer is emptied: std::move is only a cast, and the move itself
    // happens in the assignment. A later shader of the same name replaces an earlier one.
    for (auto& s : CreateBuiltinShaders()) shaders[s->Name()] = std::move(s);
  }
};

// Built on first use, with other threads waiting until it is filled. Creating the built-in shaders
// must therefore not call Find or Register, which would re-enter this initialisation.
ShaderRegistry& Registry() {
  static ShaderRegistry registry;
  return registry;
}

}  // namespace

void Shader::Vertex(const VertexInput& in, const ObjectTransforms& t, const Material&, VertexOutput& out) const {
  Vector4 world = t.model * Vector4(in.position, 1.0f);
  out.clipPosition = t.viewProjection * world;
  out.worldPosition = world.XYZ();
  out.worldNormal = t.normalMatrix.MultiplyVector(in.normal);
  out.uv = in.uv;
  out.color = in.color;
}

void Shader::Vertices(const VertexStreams& in, int first, int count, const ObjectTransforms& t,
                      const Material& material, VertexOutput* out) const {
  // `out` is indexed like the input, not from the start of the run: first = 100 and count = 50
  // write out[100] to out[149].
  for (int i = first; i < first + count; ++i) Vertex(in.At(i), t, material, out[i]);
}

// The default ShadeBatch copies every array through At, so a shader that narrows this must also
// override ShadeBatch, or it would copy values left unfilled.
uint32_t Shader::ValuesRead(const Material&, const LightingEnvironment&) const { return FragmentValue::kAll; }
bool Shader::TintsVertexColor(const Material&, Color&) const { return false; }
bool Shader::PrepareDraw(const Material&, const LightingEnvironment&, ShaderDrawState&) const { return false; }
void Shader::ShadePrepared(const FragmentBatch& batch, const ShaderDrawState& state, ColorBatch& out) const {
  // Dereferences both pointers, so the caller must have set them even though the prepared bytes go
  // unused here.
  ShadeBatch(batch, *state.material, *state.lighting, out);
}

void Shader::ShadeSpan(std::span<const Fragment> fragments, const Material& material,
                       const LightingEnvironment& lighting, Color* out) const {
  for (size_t i = 0; i < fragments.size(); ++i) out[i] = Shade(fragments[i], material, lighting);
}

void Shader::ShadeBatch(const FragmentBatch& batch, const Material& material, const LightingEnvironment& lighting,
                        ColorBatch& out) const {
  Fragment fragments[FragmentBatch::kCapacity];
  Color colors[FragmentBatch::kCapacity];
  // Keeps the copy within the two stack arrays, which lack the batch's padding; entries of `out`
  // from n on stay untouched.
  const int n = std::min(batch.count, FragmentBatch::kCapacity);
  for (int i = 0; i < n; ++i) fragments[i] = batch.At(i);
  ShadeSpan({fragments, static_cast<size_t>(n)}, material, lighting, colors);
  for (int i = 0; i < n; ++i) {
    out.r[i] = colors[i].r;
    out.g[i] = colors[i].g;
    out.b[i] = colors[i].b;
    out.a[i] = colors[i].a;
  }
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  ShaderRegistry& r = Registry();
  std::lock_guard lock(r.mutex);
  auto it = r.shaders.find(name);
  if (it == r.shaders.end()) {
    Log::Error("Shader::Find: no shader named '" + std::string(name) + "'");
    return nullptr;
  }
  // The returned copy is made under the lock and shares ownership, so the shader outlives a later
  // replacement.
  return it->second;
}

void Shader::Register(std::shared_ptr<const Shader> shader) {
  if (!shader) {
    Log::Error("Shader::Register: null shader");
    return;
  }
  ShaderRegistry& r = Registry();
  std::lock_guard lock(r.mutex);
  // A replaced shader that nobody else holds is destroyed here with the mutex held, so its
  // destructor must not call Find or Register.
  r.shaders[shader->Name()] = std::move(shader);
}

std::shared_ptr<const Shader> Shader::ErrorShader() {
  // Needs no registry lock, and Register cannot replace it.
  static const std::shared_ptr<const Shader> shader = std::make_shared<ErrorShaderImpl>();
  return shader;
}

}  // namespace engine
