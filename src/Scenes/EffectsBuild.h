#pragma once
// The screens' effects and their tuning: words of praise, confetti, the white flash, the
// shine and pulse of a button, the cohort label.
namespace engine {
class Scene;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace Scenes {
// Over the level: the words of praise when a stage is done.
void BuildWording(engine::Scene& s, engine::Transform* root);
// Over the level: the floating amounts of the cutting income, flying to the money counter
// (an object named "MoneyCounter" under `root`).
void BuildInGameView(engine::Scene& s, engine::Transform* root);
// Over the end screen: the confetti of a won level.
void BuildConfetti(engine::Scene& s, engine::Transform* root);
// Over everything: the white flash.
void BuildWhiteFlash(engine::Scene& s, engine::Transform* root);
// A sweep of light across the button and a slow pulse of its size.
void AddShineAndPulse(engine::Scene& s, engine::ui::Button& button);
// The cohort's name, small, in the bottom right corner (a debug label).
void BuildCohortText(engine::Scene& s, engine::Transform* root);
}  // namespace Scenes
