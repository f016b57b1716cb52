/*
 * A press on an open swatch chooses its colour, while a locked one asks for a video first and then
 * follows the same path. That path runs through the view, which moves the ring, announces the
 * colour, saves the index and reports it. The announced colour is read back from the swatch's
 * image, so the swatches must be initialised before the palette is shown.
 */
#include "Finishing/PaintingView.h"

#include "Analytics/AnalyticsManager.h"
#include "Game/GameEvents.h"
#include "Lathe/WoodAnimations.h"
#include "engine/core/Log.h"
#include "engine/sdk/Sdk.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

ColorButtonsData ColorButtonsData::Default() {
  const engine::Color colors[] = {{0.86f, 0.16f, 0.13f, 1}, {0.16f, 0.38f, 0.86f, 1}, {0.98f, 0.8f, 0.16f, 1},
                                  {0.2f, 0.66f, 0.3f, 1},   {0.96f, 0.96f, 0.94f, 1}, {0.1f, 0.1f, 0.12f, 1},
                                  {0.62f, 0.26f, 0.78f, 1}, {0.98f, 0.5f, 0.7f, 1}};
  ColorButtonsData d;
  for (int i = 0; i < static_cast<int>(std::size(colors)); ++i)
    d.m_ColorButtonDatas.push_back({i, colors[i], i < 6});  // the last two open with a video
  return d;
}

engine::Color ColorButton::Color() const { return colorImage ? colorImage->color : engine::Color::White(); }

// May be called again with new values: the click is bound once, and its handler reads the index
// and lock state at the time of the press.
void ColorButton::Init(int index, engine::Color color, bool unlocked) {
  m_ColorIndex = index;
  if (colorImage) colorImage->color = color;
  m_IsUnlocked = unlocked;
  UpdateColorButton();
  if (button && !m_Bound) {
    Track(button->onClick.Subscribe([this] { OnClick(); }));
    m_Bound = true;
  }
}

void ColorButton::UpdateColorButton() {
  if (m_RVImage) m_RVImage->SetActive(!m_IsUnlocked);
}

void ColorButton::OnClick() {
  if (!m_IsUnlocked) return OnRVUnlockedClick();
  if (PaintingView* view = PaintingView::Instance()) view->ColorButtonClick(m_ColorIndex);
}

void ColorButton::OnRVUnlockedClick() {
  AnalyticsManager::Get().AddNewEvent("RVType", "RVColor");
  AnalyticsManager::Get().SendEvent("RVStart");
  engine::Sdk::ShowRewardedVideo(LifeToken(), [this](bool ok) { OnRVUnlockedCallback(ok); });
}

// A cancelled video changes nothing but the analytics. A watched one unlocks the swatch, saves
// that and selects the colour at once, without a second press.
void ColorButton::OnRVUnlockedCallback(bool success) {
  AnalyticsManager::Get().AddNewEvent("RVType", "RVColor");
  if (!success) {
    AnalyticsManager::Get().SendEvent("RVCancelled");
    return;
  }
  AnalyticsManager::Get().SendEvent("RVWatched");
  m_IsUnlocked = true;
  // Start looks this key up by the swatch's position, so a colour's index must equal its place in
  // the list: the seventh colour, index 6, uses "ColorButton6".
  engine::Settings::SetInt("ColorButton" + std::to_string(m_ColorIndex), 1);
  UpdateColorButton();
  if (PaintingView* view = PaintingView::Instance()) view->ColorButtonClick(m_ColorIndex);
}

void PaintingView::OnSingletonAwake() {
  Track(WoodAnimations::EventOnPaintingAnimationEnd.Subscribe([this] { ShowPalette(); }));
  Track(GameEvents::EventOnPaintingEnd.Subscribe([this] {
    if (colorPanel) colorPanel->SetActive(false);
  }));
}

void PaintingView::Start() {
  if (colorPanel) colorPanel->SetActive(false);
  const auto& datas = m_ColorButtonsData.m_ColorButtonDatas;
  if (images.size() != datas.size())
    engine::Log::Error("The palette has " + std::to_string(images.size()) + " buttons for " +
                       std::to_string(datas.size()) + " colours: only the first of each are used");
  for (size_t p = 0; p < std::min(images.size(), datas.size()); ++p) {
    const std::string key = "ColorButton" + std::to_string(p);
    // A saved entry outranks the default in the data: a colour locked by default opens if 1 is
    // stored, and the default counts only while nothing is stored.
    const bool unlocked = engine::Settings::HasKey(key) ? engine::Settings::GetInt(key) == 1 : datas[p].m_Unlocked;
    if (images[p]) images[p]->Init(datas[p].m_ColorIndex, datas[p].m_Color, unlocked);
  }
}

// The event is static, so this also drops handlers added by others, such as the painter's.
void PaintingView::OnDestroy() { EventOnColorButtonClicked.Clear(); }

// A saved index beyond the swatches reads as 0. That is also the answer when there are no
// swatches, so the caller must still check before indexing.
int PaintingView::ActiveColorI() const {
  const int i = engine::Settings::GetInt(ActiveColorStr, 0);
  if (i < 0 || static_cast<size_t>(i) >= images.size()) return 0;
  return i;
}

void PaintingView::SetActiveColorI(int i) { engine::Settings::SetInt(ActiveColorStr, i); }

engine::Color PaintingView::ActiveColor() const {
  const int i = ActiveColorI();
  return static_cast<size_t>(i) < images.size() && images[static_cast<size_t>(i)]
             ? images[static_cast<size_t>(i)]->Color()
             : engine::Color::White();
}

void ColorButton::ShowSelected(bool selected) {
  // The chosen swatch takes no press; a thick dark ring shows which one it is.
  if (button) button->interactable = !selected;
  if (colorImage) {
    colorImage->borderWidth = selected ? 12.0f : 6.0f;
    colorImage->borderColor = selected ? engine::Color{0.22f, 0.1f, 0.03f, 1} : engine::Color::White();
  }
}

void PaintingView::ShowPalette() {
  if (colorPanel) colorPanel->SetActive(true);
  const int saved = engine::Settings::GetInt(ActiveColorStr, 0);
  const auto& datas = m_ColorButtonsData.m_ColorButtonDatas;
  const bool keep =
      saved >= 0 && static_cast<size_t>(saved) < datas.size() && datas[static_cast<size_t>(saved)].m_Unlocked;
  // Goes through the click handler even if the colour is unchanged, so that the ring is drawn and
  // the painter receives its colour. A saved index outside the data, such as 9 among eight
  // colours, becomes 0.
  ColorButtonClick(keep ? saved : 0);
}

void PaintingView::ColorButtonClick(int i) {
  if (i < 0 || static_cast<size_t>(i) >= images.size() || !images[static_cast<size_t>(i)]) {
    engine::Log::Error("No palette colour " + std::to_string(i) + ": the paint colour stays as it was");
    return;
  }
  // Read before SetActiveColorI overwrites it. The old ring is removed before the new one is
  // drawn, so choosing the same colour again leaves it marked.
  const int previous = ActiveColorI();
  if (images[static_cast<size_t>(previous)]) images[static_cast<size_t>(previous)]->ShowSelected(false);
  images[static_cast<size_t>(i)]->ShowSelected(true);
  EventOnColorButtonClicked.Fire(images[static_cast<size_t>(i)]->Color());
  SetActiveColorI(i);
  TrackingColorSelected(i);
}

void PaintingView::TrackingColorSelected(int i) {
  AnalyticsManager::Get().AddNewEvent("SelectedColorID", i);
  AnalyticsManager::Get().SendEvent("SwitchColorID");
}
