#pragma once
namespace engine {
class Scene;
class Transform;
}  // namespace engine
namespace Scenes {
// The managers of time, the item catalogue, currencies, money and the idle upgrades, with
// their starting values; created first so that the day and session counts run before any
// other saved record is touched.
void BuildEconomy(engine::Scene& s);
// The money counter of the level's interface, at the top left.
void BuildMoneyCounter(engine::Scene& s, engine::Transform* root);
}  // namespace Scenes
