#pragma once
// Components that put a mesh in the world: MeshFilter holds it, MeshRenderer draws it
// with its materials.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  // The filter's own copy, made on first use, so deforming it leaves shared data alone.
  std::shared_ptr<Mesh> OwnMesh() {
    if (!m_Owned) {
      auto copy = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
      mesh = copy;
      m_Owned = true;
    }
    return mesh;
  }

 private:
  bool m_Owned = false;
};

class MeshRenderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> materials;
  int sortingOrder = 0;
  std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
  void setMaterial(std::shared_ptr<Material> m) {
    if (materials.empty())
      materials.push_back(std::move(m));
    else
      materials.front() = std::move(m);
  }
};

}  // namespace engine
