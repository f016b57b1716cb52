/*
 * Builds controls as small object trees: a rect, the graphics on it, then the control component
 * wired to them. The builders stack, with CreateRect under CreatePanel and CreateLabel, and those
 * under the button, slider and toggle. In these three, radii, shadows and font sizes are fractions
 * of one given size, so the proportions hold at any scale. The returned components belong to their
 * objects, and callers adjust them further through the pointer.
 */
#include "engine/ui/UIFactory.h"

namespace engine::ui {
namespace {

constexpr Color kShadow{0.05f, 0.03f, 0.02f, 0.35f};

}  // namespace

Canvas* UIFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
  GameObject* obj = scene.CreateObject(std::move(name));
  Canvas* c = obj->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

RectTransform* UIFactory::CreateRect(Scene& scene, std::string name, Transform* parent, Vector2 size) {
  GameObject* obj = scene.CreateObject(std::move(name), parent);
  RectTransform* rt = obj->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

UIImage* UIFactory::CreatePanel(Scene& scene, std::string name, Transform* parent, Color color, float cornerRadius) {
  // No size is passed, so a panel starts at CreateRect's default of 100 by 100 until the caller
  // changes sizeDelta.
  RectTransform* rt = CreateRect(scene, std::move(name), parent);
  UIImage* img = rt->gameObject().AddComponent<UIImage>();
  img->color = color;
  img->cornerRadius = cornerRadius;
  return img;
}

UIText* UIFactory::CreateLabel(Scene& scene, std::string name, Transform* parent, std::string text, float fontSize,
                               Color color, FontStyle style) {
  RectTransform* rt = CreateRect(scene, std::move(name), parent);
  rt->Stretch();
  UIText* t = rt->gameObject().AddComponent<UIText>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->fontStyle = style;
  return t;
}

Button* UIFactory::CreateButton(Scene& scene, std::string name, Transform* parent, std::string label, Vector2 size,
                                Color face, Color textColor) {
  // The name is copied, not moved, because the label's name is built from it below. A button 100
  // high gets corners of 30, a shadow 8 down with a blur of 16, and 42 text.
  UIImage* img = CreatePanel(scene, name, parent, face, size.y * 0.3f);
  RectOf(*img).sizeDelta = size;
  img->shadowColor = kShadow;
  img->shadowOffset = {0, -size.y * 0.08f};
  img->shadowSoftness = size.y * 0.16f;
  UIText* text = CreateLabel(scene, name + " Label", &img->transform(), std::move(label), size.y * 0.42f, textColor);
  RectOf(*text).Stretch(size.y * 0.1f);
  // The font size given above is thus an upper limit: a long label gets smaller instead of running
  // out of its rect.
  text->shrinkToFit = true;
  Button* b = img->gameObject().AddComponent<Button>();
  b->SetTargetGraphic(img);
  return b;
}

Slider* UIFactory::CreateSlider(Scene& scene, std::string name, Transform* parent, Vector2 size, Color track,
                                Color fill) {
  UIImage* bg = CreatePanel(scene, name, parent, track, size.y * 0.5f);
  RectOf(*bg).sizeDelta = size;
  UIImage* fillImg = CreatePanel(scene, name + " Fill", &bg->transform(), fill, size.y * 0.5f);
  RectTransform& fr = RectOf(*fillImg);
  // Both x anchors sit on the left edge and sizeDelta is zero, so the fill starts with no width,
  // while the y anchors 0 and 1 give it the track's full height.
  fr.anchorMin = {0, 0};
  fr.anchorMax = {0, 1};
  fr.pivot = {0, 0.5f};
  fr.anchoredPosition = {0, 0};
  fr.sizeDelta = {0, 0};
  fillImg->raycastTarget = false;
  // A track 20 high gets a knob 38 across. The knob stays a raycast target, so a press on the part
  // outside the track still climbs to the Slider on the track object.
  const float knob = size.y * 1.9f;
  UIImage* handle = CreatePanel(scene, name + " Handle", &bg->transform(), Color::White(), knob * 0.5f);
  RectTransform& hr = RectOf(*handle);
  hr.anchorMin = hr.anchorMax = {0, 0.5f};
  hr.sizeDelta = {knob, knob};
  handle->shadowColor = kShadow;
  handle->shadowOffset = {0, -knob * 0.06f};
  handle->shadowSoftness = knob * 0.2f;
  handle->borderWidth = knob * 0.08f;
  handle->borderColor = fill;
  Slider* s = bg->gameObject().AddComponent<Slider>();
  s->SetTargetGraphic(handle);
  s->SetFillRect(&fr);
  s->SetHandleRect(&hr);
  return s;
}

Toggle* UIFactory::CreateToggle(Scene& scene, std::string name, Transform* parent, std::string label, float boxSize,
                                Color box, Color check) {
  RectTransform* root = CreateRect(scene, name, parent, {boxSize * 6, boxSize});
  // Raycast checks raycastTarget and the rect but not the colour, so a fully clear image still
  // takes touches.
  UIImage* hit = root->gameObject().AddComponent<UIImage>();
  hit->color = Color::Clear();  // the whole row takes the tap, not just the box
  UIImage* boxImg = CreatePanel(scene, name + " Box", &root->transform(), box, boxSize * 0.25f);
  RectOf(*boxImg).Place({0, 0.5f}, {0, 0}, {boxSize, boxSize});
  boxImg->raycastTarget = false;
  boxImg->shadowColor = kShadow;
  boxImg->shadowOffset = {0, -boxSize * 0.06f};
  boxImg->shadowSoftness = boxSize * 0.15f;
  UIImage* mark = CreatePanel(scene, name + " Check", &boxImg->transform(), check, boxSize * 0.16f);
  RectOf(*mark).Stretch(boxSize * 0.2f);
  mark->raycastTarget = false;
  UIText* text =
      CreateLabel(scene, name + " Label", &root->transform(), std::move(label), boxSize * 0.55f, Color::White());
  RectTransform& tr = RectOf(*text);
  tr.anchorMin = {0, 0};
  tr.anchorMax = {1, 1};
  // With a box of 50 the row is 300 wide and the label 300 - 70 = 230. The pivot at the right edge
  // puts all of the missing width on the left, where the box is.
  tr.sizeDelta = {-boxSize * 1.4f, 0};
  tr.pivot = {1, 0.5f};
  text->alignment = TextAlign::Left;
  Toggle* t = root->gameObject().AddComponent<Toggle>();
  // The state tint goes to the box because the row's own image is clear, and tinting it would show
  // nothing.
  t->SetTargetGraphic(boxImg);
  t->SetCheckGraphic(mark);
  return t;
}

}  // namespace engine::ui
