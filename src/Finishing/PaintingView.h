#pragma once
// The palette beside the piece while painting: one swatch per colour, the selected one
// disabled, locked ones opened by a rewarded video. The selected index is saved.
#include <vector>

#include "Game/Singleton.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Button;
class UIImage;
}  // namespace engine::ui

struct ColorButtonData {
  int m_ColorIndex = 0;
  engine::Color m_Color = engine::Color::White();
  bool m_Unlocked = true;
};

struct ColorButtonsData {
  std::vector<ColorButtonData> m_ColorButtonDatas;
  static ColorButtonsData Default();
};

class ColorButton : public engine::Component {
 public:
  engine::ui::Button* button = nullptr;
  engine::ui::UIImage* colorImage = nullptr;
  engine::GameObject* m_RVImage = nullptr;

  engine::Color Color() const;
  bool Unlocked() const { return m_IsUnlocked; }
  void Init(int index, engine::Color color, bool unlocked);
  void UpdateColorButton();
  // Marks this swatch as the chosen colour (a dark ring, not pressable) or not.
  void ShowSelected(bool selected);
  void OnClick();
  void OnRVUnlockedClick();
  void OnRVUnlockedCallback(bool success);

 private:
  bool m_IsUnlocked = false;
  bool m_Bound = false;
  int m_ColorIndex = 0;
};

class PaintingView : public Singleton<PaintingView> {
 public:
  static constexpr const char* ActiveColorStr = "ActiveColor";
  static inline engine::Event<engine::Color> EventOnColorButtonClicked;

  engine::GameObject* colorPanel = nullptr;
  ColorButtonsData m_ColorButtonsData;
  // One per data entry, in order (made with the scene; Start initialises them).
  std::vector<ColorButton*> images;

  int ActiveColorI() const;
  void SetActiveColorI(int i);
  engine::Color ActiveColor() const;
  // Selects colour i; an index outside the palette is logged and changes nothing.
  void ColorButtonClick(int i);
  void TrackingColorSelected(int i);
  void ShowPalette();

 protected:
  void OnSingletonAwake() override;
  void Start() override;
  void OnDestroy() override;
};
