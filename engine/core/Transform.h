/*
 * Holds an object's local placement and its links to parent and children. World getters derive
 * their result from the local values on each call, and world setters write back to those values,
 * so there is no cached world state to invalidate. SetParent updates both ends of a link together.
 */
#pragma once
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace engine {

// Only a reference is held here, so a declaration is enough; Transform.cpp includes the full type.
class GameObject;

enum class Space { Self, World };

// Position, rotation and scale relative to a parent. World values are computed on
// demand by walking up the parents: hierarchies here are a few levels deep.
class Transform {
 public:
  explicit Transform(GameObject& owner) : m_GameObject(owner) {}
  // Parent and children point at this address, so a copy would carry links that nobody points back
  // to.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return m_GameObject; }
  Transform* parent() const { return m_Parent; }
  // This is the live list: calling SetParent on a child changes it, so loop over a copy when
  // reparenting.
  const std::vector<Transform*>& children() const { return m_Children; }
  int childCount() const { return static_cast<int>(m_Children.size()); }
  // An index out of range throws std::out_of_range; a negative one does too, as it turns into a
  // huge size_t.
  Transform* GetChild(int i) const { return m_Children.at(static_cast<size_t>(i)); }
  // With worldPositionStays false the local values are kept, so the object moves along with its
  // new parent's frame.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  Vector3 localPosition() const { return m_LocalPosition; }
  void setLocalPosition(Vector3 p) { m_LocalPosition = p; }
  Quaternion localRotation() const { return m_LocalRotation; }
  // Normalised because Inverse() and the vector product of a quaternion hold only at unit length.
  void setLocalRotation(Quaternion q) { m_LocalRotation = q.Normalized(); }
  Vector3 localScale() const { return m_LocalScale; }
  // A zero component makes the matrix singular, and worldToLocalMatrix then yields identity.
  void setLocalScale(Vector3 s) { m_LocalScale = s; }
  // Angles come back in 0 to 360, so a stored -30 reads as about 330.
  Vector3 localEulerAngles() const { return m_LocalRotation.EulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { m_LocalRotation = Quaternion::Euler(e); }

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  // Approximate world scale (exact without skew).
  Vector3 lossyScale() const;

  // The axes come from rotation alone, so scale does not change their length.
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }
  Vector3 forward() const { return rotation() * Vector3::Forward(); }

  Matrix4x4 localToWorldMatrix() const;
  // Rebuilt and inverted on each call; fetch it once when converting many points.
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
  // Directions: rotation only. Vectors: rotation and scale.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(Vector3 d, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);

 private:
  friend class GameObject;
  friend class Scene;
  GameObject& m_GameObject;
  Transform* m_Parent = nullptr;
  std::vector<Transform*> m_Children;
  Vector3 m_LocalPosition{};
  Quaternion m_LocalRotation{};
  Vector3 m_LocalScale{1, 1, 1};
};

}  // namespace engine
