/*
 * Links transforms into a tree and answers world-space questions by combining local values with
 * the parent's world ones. Setters store local values, converting world input through the parent,
 * then call Moved to drop kept results here and below. The const getters rebuild a dropped value
 * on demand, so they write mutable fields here and up the parent chain.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_Parent || parent == this) return;
  for (Transform* p = parent; p; p = p->m_Parent)
    if (p == this) return;  // would make a cycle
  // World values must be read while the old parent is still linked; after the relink these calls
  // would answer for the new one.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (m_Parent) std::erase(m_Parent->m_Children, this);
  m_Parent = parent;
  if (parent) parent->m_Children.push_back(this);
  Moved();
  SceneStructure::Changed();
  m_GameObject.RefreshActiveInHierarchy();
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
    // World scale 6 under parent scale 2 gives local 3; where the parent's axis is 0, the world
    // value is stored undivided.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    m_LocalScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    Moved();
  }
}

// The descent stops at a child with nothing kept, since nothing under it is current either.
void Transform::ForgetBelow() {
  m_Kept = 0;
  for (Transform* child : m_Children) child->Moved();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  if (!(m_Kept & kWorldMatrix)) {
    const Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    m_LocalToWorld = m_Parent ? m_Parent->localToWorldMatrix() * local : local;
    m_Kept |= kWorldMatrix;
  }
  return m_LocalToWorld;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
  if (!(m_Kept & kInverseWorldMatrix)) {
    m_WorldToLocal = localToWorldMatrix().Inverse();
    m_Kept |= kInverseWorldMatrix;
  }
  return m_WorldToLocal;
}

Vector3 Transform::position() const {
  return m_Parent ? m_Parent->localToWorldMatrix().MultiplyPoint3x4(m_LocalPosition) : m_LocalPosition;
}

void Transform::setPosition(Vector3 p) {
  m_LocalPosition = m_Parent ? m_Parent->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
  Moved();
}

Quaternion Transform::rotation() const {
  if (!(m_Kept & kWorldRotation)) {
    m_Rotation = m_Parent ? (m_Parent->rotation() * m_LocalRotation).Normalized() : m_LocalRotation;
    m_Kept |= kWorldRotation;
  }
  return m_Rotation;
}

void Transform::setRotation(Quaternion q) {
  m_LocalRotation = m_Parent ? (m_Parent->rotation().Inverse() * q).Normalized() : q.Normalized();
  Moved();
}

Vector3 Transform::lossyScale() const {
  if (!m_Parent) return m_LocalScale;
  Vector3 ps = m_Parent->lossyScale();
  return Vector3::Scale(ps, m_LocalScale);
}

void Transform::Translate(Vector3 d, Space space) {
  if (space == Space::Self) d = TransformDirection(d);
  setPosition(position() + d);
}

void Transform::Rotate(Vector3 e, Space space) {
  Quaternion q = Quaternion::Euler(e);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    m_LocalRotation = (m_LocalRotation * q).Normalized();
    Moved();
  } else {
    setRotation(q * rotation());
  }
}

}  // namespace engine
