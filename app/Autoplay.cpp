#include "Autoplay.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "Finishing/Painter.h"
#include "Finishing/PaintingManager.h"
#include "Finishing/PaintingView.h"
#include "Finishing/ScrollViewPaintBrush.h"
#include "Finishing/StencilArtControl.h"
#include "Finishing/StencilBuyView.h"
#include "Finishing/StencilPanel.h"
#include "Finishing/StencilPanelButton.h"
#include "Finishing/StencilTextureManager.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/AvatarManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/Helper.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/ShapeAnalys.h"
#include "Lathe/Wood.h"
#include "ScreenBot.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"

namespace {
constexpr int kPasses = 5;
constexpr float kFirstPassMargin = 0.06f;  // how far above the target the first pass stays
constexpr float kSweepStep = 0.006f;       // world units per frame along the piece
constexpr float kMaxDrag = 0.03f;          // world units per frame of finger movement
constexpr long kStallFrames = 6000;
}  // namespace

Autoplay::Autoplay(int levels, std::string reportPath) : m_Levels(levels), m_ReportPath(std::move(reportPath)) {
  if (!m_ReportPath.empty()) {
    m_Report.open(m_ReportPath, std::ios::trunc);
    if (!m_Report) engine::Log::Error("--report: cannot write " + m_ReportPath + ": " + std::strerror(errno));
  }
  m_Log = std::make_unique<engine::LogCapture>();
}

void Autoplay::Press(engine::Vector2 screen) {
  m_Pointer = screen;
  m_Held = true;
}

void Autoplay::Release() { m_Held = false; }

void Autoplay::Finish(bool completed) {
  m_Record.errors = m_Log->Count(engine::LogLevel::Error);
  nlohmann::json j;
  j["level"] = m_LevelsDone;
  j["silhouette"] = m_Record.silhouette;
  j["states"] = m_Record.states;
  j["accuracy_smoothing"] = m_Record.accuracySmoothing;
  j["accuracy_painting"] = m_Record.accuracyPainting;
  j["completed"] = completed;
  // Painting: how much of each zone the bot covered, and the stencil design revealed.
  int zonesPainted = 0;
  for (float c : m_Record.zoneCoverage) zonesPainted += c > 0;
  j["zones_painted"] = zonesPainted;
  j["zone_coverage"] = m_Record.zoneCoverage;
  j["zone_picture"] = m_Record.zonePicture;
  // The stencil design picked on the panel and laid on ("" when none was), and how far
  // the piece was turned by hand to reveal it (-1 when not reached).
  j["stencil"] = m_Record.stencil;
  j["stencil_reveal_degrees"] = m_Record.stencilAngle;
  j["frames"] = m_Record.frames;
  j["errors"] = m_Record.errors;
  j["screens"] = m_Record.screens;
  if (LevelManager* lm = LevelManager::Instance()) j["reward"] = lm->Reward();
  m_Economy.AddTo(j);
  m_Clients.AddTo(j);
  m_Clients.Reset();
  if (m_Report.is_open()) {
    m_Report << j.dump() << '\n' << std::flush;
    if (!m_Report) engine::Log::Error("--report: could not write to " + m_ReportPath);
  }
  engine::Log::Info("autoplay level " + std::to_string(m_LevelsDone) + ": " + j.dump());
  if (!completed || m_Record.errors > 0) ++m_Failures;
  ++m_LevelsDone;
  m_Record = {};
  m_Log->Clear();
}

void Autoplay::OnState(GameState s) {
  m_Record.states.emplace_back(ToString(s));
  m_StateFrames = 0;
  m_ResultFrames = 0;
  if (s == GameState::SMOOTHING) m_Record.accuracySmoothing = ShapeAnalys::Accuracy;
  if (s == GameState::PAINTING) m_Record.accuracyPainting = ShapeAnalys::Accuracy;
  if (s == GameState::PAINTING)
    if (StencilTextureManager* zones = StencilTextureManager::Instance()) m_Record.zonePicture = zones->PictureName();
  if (s == GameState::TURNING) {
    if (GameManager* gm = GameManager::Instance())
      if (auto sprite = gm->CurrentSprite()) m_Record.silhouette = sprite->name;
    m_Clients.NoteOrder();
    m_Pass = 0;
    m_SweepLeft = false;
    m_SweepX = 0.48f;
    m_Settled = false;
    m_CarvingDone = false;
  }
  if (s == GameState::NEXT) Finish(LevelManager::Instance() && LevelManager::Instance()->LevelCompleted());
}

void Autoplay::Carve() {
  AvatarManagersControl* control = AvatarManagersControl::Instance();
  AvatarManager* manager = control ? control->ActiveManager() : nullptr;
  Avatar* look = manager ? manager->GetAvatar() : nullptr;
  PerfectShapeController* perfect = PerfectShapeController::Instance();
  Wood* wood = Wood::Instance();
  engine::Camera* cam = Helper::MainCamera();
  if (!look || !look->movement || !perfect || !wood || !wood->meshDef || !cam || perfect->PerfectLoops.empty()) {
    m_CarvingDone = true;
    return;
  }
  AvatarMovement& tool = *look->movement;
  const MeshDeform& def = *wood->meshDef;
  const int n = def.LoopCount();
  const engine::Vector3 head = tool.HeadPosition();
  const engine::Vector3 size = tool.head->rotation() * tool.head->lossyScale();
  const float depth = std::fabs(size.z) * tool.Curve().Evaluate(0.5f);
  const float halfHeight = std::fabs(size.x) * 0.5f;

  // The deepest the head may go here: no ring under the tool's height may be cut below
  // its target, reading the tool's edge curve at that ring (the edge is shallower away
  // from the tool's middle).
  const engine::Matrix4x4 toLocal = def.transform().worldToLocalMatrix();
  const float centreY = toLocal.MultiplyPoint3x4({m_SweepX, 0, 0}).y;
  const float c = halfHeight;
  const float margin = kFirstPassMargin * (1.0f - static_cast<float>(m_Pass) / static_cast<float>(kPasses - 1));
  float centre = 0;
  for (int r = 0; r < n; ++r) {
    const float y = def.Loops[static_cast<size_t>(r)].y;
    if (y < centreY - c || y > centreY + c) continue;
    const float t = 0.5f + (y - centreY) / (2 * c);
    const float needed =
        perfect->PerfectLoops[static_cast<size_t>(r)] + margin + std::fabs(size.z) * tool.Curve().Evaluate(t);
    centre = std::max(centre, needed);
  }
  if (centre == 0) centre = 0.5f + depth;
  const float pieceZ = def.transform().position().z;
  const engine::Vector3 desired{m_SweepX, head.y, pieceZ - centre};
  engine::Vector3 err = desired - head;
  err.y = 0;
  if (!m_Settled) {
    // Come in from the front before sweeping.
    if (err.Length() < 0.01f) m_Settled = true;
  } else if (std::fabs(err.z) < 0.004f) {
    // Move along only once the depth has caught up (the wood slows the tool down).
    m_SweepX += m_SweepLeft ? -kSweepStep : kSweepStep;
    if (m_SweepX < -0.5f || m_SweepX > 0.5f) {
      m_SweepX = std::clamp(m_SweepX, -0.5f, 0.5f);
      m_SweepLeft = !m_SweepLeft;
      if (++m_Pass >= kPasses) m_CarvingDone = true;
    }
  }
  err = engine::Vector3::ClampMagnitude(err, kMaxDrag);
  const float pxPerUnit = static_cast<float>(engine::Screen::height()) / (2.0f * cam->orthographicSize);
  engine::Vector2 next = m_Pointer + engine::Vector2(err.x, err.z) * pxPerUnit;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (!m_Held || next.x < 0.05f * w || next.x > 0.95f * w || next.y < 0.05f * h || next.y > 0.95f * h) {
    // Lift the finger and put it down again in the middle, as a player would.
    if (m_Held) {
      Release();
      m_ReleaseFrames = 1;
      return;
    }
    if (m_ReleaseFrames-- > 0) return;
    Press({0.5f * w, 0.5f * h});
    return;
  }
  m_Pointer = next;
}

bool Autoplay::PaintStrokes() {
  PaintingManager* manager = PaintingManager::Instance();
  Painter* painter = manager ? manager->painter : nullptr;
  StencilTextureManager* zones = StencilTextureManager::Instance();
  Wood* wood = Wood::Instance();
  engine::Camera* cam = Helper::MainCamera();
  if (!painter || !zones || !wood || !wood->mRenderer || !cam) return true;
  constexpr long kPassFrames = 170;  // one pass across a zone
  constexpr long kPasses = 2;        // there and back
  constexpr long kGapFrames = 12;    // after the next-zone press
  // Between zones the wipe runs and the painter waits for the next zone to show.
  if (m_PaintFrame == 0 && (zones->Stepping() || !painter->CanPaint())) {
    if (m_Held) Release();
    return false;
  }
  const int zone = zones->CurrentStencilIndex();
  const long f = m_PaintFrame++;
  if (f == 0) {
    // A colour per zone from the palette.
    if (PaintingView* view = PaintingView::Instance()) view->ColorButtonClick(zone % 3);
    // The brush on the middle zone, the spray again on the last.
    if (zone == 1 || zone == 2) {
      const size_t entry = zone == 1 ? 1 : 0;
      auto* list = engine::SceneManager::FindFirstActive<ScrollViewPaintBrush>();
      if (list && list->entries.size() > entry && list->entries[entry]->m_Button)
        list->entries[entry]->m_Button->onClick.Fire();  // as a tap on the entry would
    }
  }
  float vMin = 0, vMax = 0;
  const bool empty = !zones->ZoneSpan(zone, vMin, vMax);
  if (empty || f >= kPasses * kPassFrames) {
    if (m_Held) {
      Release();
      return false;
    }
    if (f < kPasses * kPassFrames + kGapFrames && !empty) return false;
    if (m_Record.zoneCoverage.size() <= static_cast<size_t>(zone)) m_Record.zoneCoverage.resize(zone + 1, 0);
    m_Record.zoneCoverage[static_cast<size_t>(zone)] = zones->ZoneCoverage(zone);
    if (zones->IsOnLastStep()) return true;
    zones->OnNextStepClicked();
    m_PaintFrame = 0;
    return false;
  }
  const float inset = std::min(0.04f, 0.25f * (vMax - vMin));
  const float lo = vMin + inset, hi = vMax - inset;
  const long pass = f / kPassFrames;
  const float t = static_cast<float>(f % kPassFrames) / static_cast<float>(kPassFrames - 1);
  const float v = pass % 2 == 0 ? lo + (hi - lo) * t : hi - (hi - lo) * t;
  const engine::Vector3 world = wood->mRenderer->transform().TransformPoint({0, v, 0});
  const engine::Vector3 screen = cam->WorldToScreenPoint(world);
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return true;
  if (!m_Held)
    Press({screen.x, screen.y});
  else
    m_Pointer = {screen.x, screen.y};
  return false;
}

void Autoplay::PickStencil() {
  StencilPanel* panel = StencilPanel::Instance();
  if (!panel || panel->buttons.empty()) return;
  // A different design each level; a locked one is opened with a video when one is offered.
  const size_t pick = static_cast<size_t>(m_LevelsDone) % panel->buttons.size();
  StencilPanelButton* b = panel->buttons[pick];
  if (!b || !b->button) return;
  b->button->onClick.Fire();  // as a tap on the design would
  StencilBuyView* buy = panel->buyVeiw;
  if (buy && buy->IsOpen()) {
    if (buy->RVwatch && buy->RVwatch->interactable)
      buy->RVwatch->onClick.Fire();
    else
      buy->CloseView();
  }
}

bool Autoplay::RevealStencil() {
  auto* control = engine::SceneManager::FindFirstActive<StencilControl>();
  if (!control || !StencilControl::IsStencilArtAB) return m_StateFrames > 100;
  if (m_StateFrames == 20) PickStencil();
  if (m_StateFrames < 40) return false;  // the video answers a frame later
  if (auto* art = dynamic_cast<StencilArtControl*>(control); art && !art->ChosenStencil().empty())
    m_Record.stencil = art->ChosenStencil();
  m_Record.stencilAngle = std::max(m_Record.stencilAngle, control->Angle());
  if (control->Angle() >= control->maxAngle || m_StateFrames > 1200) {
    if (m_Held) Release();
    return true;
  }
  // Sideways swipes across the middle of the screen, left to right.
  constexpr long kSwipe = 90, kGap = 6;
  const long f = m_StateFrames % (kSwipe + kGap);
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  if (f >= kSwipe) {
    if (m_Held) Release();
  } else {
    const float x = (0.15f + 0.7f * static_cast<float>(f) / kSwipe) * w;
    if (!m_Held)
      Press({x, 0.55f * h});
    else
      m_Pointer = {x, 0.55f * h};
  }
  return false;
}

void Autoplay::Drive(long /*frame*/) {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    engine::Input::SetPointer(m_Pointer, false);
    return;
  }
  const GameState s = gm->State();
  if (m_Fresh || s != m_Last) {
    OnState(s);
    m_Fresh = false;
    m_Last = s;
  }
  ++m_StateFrames;
  ++m_Record.frames;
  if (m_Record.frames > kStallFrames) {
    engine::Log::Error("autoplay: the level stalled in " + std::string(ToString(s)));
    Finish(false);
  }

  if (m_ContinueCooldown > 0) --m_ContinueCooldown;
  switch (s) {
    case GameState::START:
      // Between levels, as a player would: claim what was earned away, buy what is affordable.
      if (m_StateFrames == 5) m_Economy.OnLevelStart();
      if (m_StateFrames == 10) Continue();
      break;
    case GameState::CLIENT:
      // The order card is answered with its buttons (declining now and then); without a
      // card, the screen's own button, again now and then in case a tap was not taken.
      if (!m_Clients.Drive(m_StateFrames, m_LevelsDone, m_Pointer, m_Held) && m_StateFrames % 60 == 10) Continue();
      break;
    case GameState::TURNING:
      if (!m_CarvingDone) {
        Carve();
      } else {
        Release();
        if (m_StateFrames > 0 && !m_PendingContinue && m_ContinueCooldown == 0) Continue();
      }
      break;
    case GameState::SMOOTHING:
      // After the perfect-shape animation and the tool swap: one light pass of the sponge.
      if (m_StateFrames == 80) {
        m_Pass = kPasses - 1;
        m_SweepLeft = true;  // one sweep from the base to the top
        m_SweepX = 0.45f;
        m_Settled = false;
        m_CarvingDone = false;
      }
      if (m_StateFrames > 80 && !m_CarvingDone) {
        Carve();
      } else if (m_StateFrames > 80) {
        Release();
        if (!m_PendingContinue && m_ContinueCooldown == 0) Continue();
      }
      break;
    case GameState::PAINTING:
      if (m_StateFrames == 1) m_PaintFrame = 0;
      if (m_StateFrames > 90 && PaintStrokes() && !m_PendingContinue && m_ContinueCooldown == 0 && !m_Held) Continue();
      break;
    case GameState::STENCIL:
      if (RevealStencil() && !m_Held && !m_PendingContinue && m_ContinueCooldown == 0) Continue();
      break;
    case GameState::FINAL:
      // As a player would: a moment with the counted result (and a won level's confetti)
      // once the end screen offers its way on, then on.
      if (ScreenBot::Locate("FinalContinueButton") || ScreenBot::Locate("FinalRestartButton")) ++m_ResultFrames;
      if (m_StateFrames >= 100 && m_ResultFrames == kResultFrames) Continue();
      break;
    case GameState::NEXT: break;
  }
  ScreenBot::NoteScreens(m_Record.screens);
  // The offline pop-up comes up over the start screen: claim it first, as a player would.
  if (s == GameState::START && ScreenBot::Locate("OfflineClaimButton")) m_PendingContinue = true;
  if (m_Tapping) {
    // Lift the finger over the button: that is the tap.
    m_Tapping = false;
    m_Held = false;
  } else if (m_PendingContinue && m_ContinueCooldown == 0 && !m_Held) {
    // Go on the way a player does: find the screen's button and tap it.
    const char* name = ScreenBot::ButtonFor(static_cast<int>(s));
    if (auto at = name ? ScreenBot::Locate(name) : std::nullopt) {
      m_Pointer = *at;
      m_Held = true;
      m_Tapping = true;
      m_PendingContinue = false;
      m_ContinueCooldown = 30;  // the advert gate answers a frame later
    }
  }
  engine::Input::SetPointer(m_Pointer, m_Held);
}
