/*
 * Turns the live game state into lines of text and puts them on disk when they differ from the
 * last text written. Update samples by frame number, asks Describe for the text, writes it to a
 * temporary file and renames that over the target. m_Last changes only after the rename succeeds,
 * so a failed attempt is repeated at the next sampled frame. Describe adds the carving or painting
 * points only in the level states they belong to.
 */
#include "ScreenMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "Finishing/StencilControl.h"
#include "Finishing/StencilTextureManager.h"
#include "Game/GameManager.h"
#include "Lathe/AvatarManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/Helper.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/Wood.h"
#include "UI/MenusManager.h"
#include "UI/ScreenKeys.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr long kEveryFrames = 2;
constexpr int kCutSamples = 11;

// Appends one line with whole pixels, flipping y from bottom-up to top-down: on a screen 960 high,
// y = 100 is written as 860. Points that are not finite are dropped, because rounding them to an
// integer has no defined result.
void AddPoint(std::string& out, const char* what, engine::Vector3 screen) {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  char line[96];
  std::snprintf(line, sizeof line, "%s %d %d\n", what, static_cast<int>(std::lround(screen.x)),
                static_cast<int>(std::lround(static_cast<float>(engine::Screen::height()) - screen.y)));
  out += line;
}

// Where the tool's head must sit, along the piece, to cut exactly to the target there.
void AddCarving(std::string& out) {
  AvatarManagersControl* control = AvatarManagersControl::Instance();
  AvatarManager* manager = control ? control->ActiveManager() : nullptr;
  Avatar* look = manager ? manager->GetAvatar() : nullptr;
  PerfectShapeController* perfect = PerfectShapeController::Instance();
  Wood* wood = Wood::Instance();
  engine::Camera* cam = Helper::MainCamera();
  if (!look || !look->movement || !perfect || !wood || !wood->meshDef || !cam || perfect->PerfectLoops.empty()) return;
  AvatarMovement& tool = *look->movement;
  const MeshDeform& def = *wood->meshDef;
  const engine::Vector3 head = tool.HeadPosition();
  AddPoint(out, "tool", cam->WorldToScreenPoint(head));
  // The rotated scale can have negative components, so fabs is applied wherever it is used as a
  // size. Its x part is the head's width along the piece and its z part scales the depth of the
  // cutting curve.
  const engine::Vector3 size = tool.head->rotation() * tool.head->lossyScale();
  const float halfHeight = std::fabs(size.x) * 0.5f;
  const engine::Matrix4x4 toLocal = def.transform().worldToLocalMatrix();
  const float pieceZ = def.transform().position().z;
  for (int k = 0; k < kCutSamples; ++k) {
    // Samples run from -0.5 to 0.5 in steps of 0.1, so k = 3 gives x = -0.2. The world x is then
    // turned into the piece's local y, the axis along which its loops are placed.
    const float x = -0.5f + static_cast<float>(k) / (kCutSamples - 1);
    const float centreY = toLocal.MultiplyPoint3x4({x, 0, 0}).y;
    float centre = 0;
    for (int r = 0; r < def.LoopCount(); ++r) {
      const float y = def.Loops[static_cast<size_t>(r)].y;
      if (y < centreY - halfHeight || y > centreY + halfHeight) continue;
      // Position across the head for the curve: 0 at its lower edge, 0.5 at its centre, 1 at its
      // upper edge.
      const float t = 0.5f + (y - centreY) / (2 * halfHeight);
      // The head covers several loops at once, so the one that needs the greatest distance
      // decides. With targets 0.30 and 0.40 and a curve depth of 0.20 at both, the centre stays
      // 0.60 away; using 0.50 would cut the second loop too deep.
      centre = std::max(centre,
                        perfect->PerfectLoops[static_cast<size_t>(r)] + std::fabs(size.z) * tool.Curve().Evaluate(t));
    }
    // Still zero means that no loop under the head asked for a distance, so there is no cut to
    // report at this sample.
    if (centre == 0) continue;
    AddPoint(out, "cut", cam->WorldToScreenPoint({x, head.y, pieceZ - centre}));
  }
}

// The ends of the zone being painted, along the piece's surface.
void AddPainting(std::string& out) {
  StencilTextureManager* zones = StencilTextureManager::Instance();
  Wood* wood = Wood::Instance();
  engine::Camera* cam = Helper::MainCamera();
  if (!zones || !wood || !wood->mRenderer || !cam) return;
  float vMin = 0, vMax = 0;
  if (!zones->ZoneSpan(zones->CurrentStencilIndex(), vMin, vMax)) return;
  // Keeps both points inside the zone without letting them cross. A span of 0.4 is inset by 0.04,
  // while a span of 0.08 is inset by 0.02, which leaves at least half the zone between them.
  const float inset = std::min(0.04f, 0.25f * (vMax - vMin));
  AddPoint(out, "zone", cam->WorldToScreenPoint(wood->mRenderer->transform().TransformPoint({0, vMin + inset, 0})));
  AddPoint(out, "zone", cam->WorldToScreenPoint(wood->mRenderer->transform().TransformPoint({0, vMax - inset, 0})));
  out += zones->IsOnLastStep() ? "laststep 1\n" : "laststep 0\n";
}

}  // namespace

std::string ScreenMap::Describe() {
  std::string out;
  GameManager* gm = GameManager::Instance();
  const GameState state = gm ? gm->State() : GameState::START;
  if (gm) {
    out.append("state ").append(ToString(state)).append("\n");
    out.append("level ").append(std::to_string(gm->Level())).append("\n");
  }
  if (MenusManager* menus = MenusManager::Instance()) {
    out.append("menu ").append(ToString(menus->CurrentState())).append("\n");
    if (menus->IsFading()) out += "fading\n";
  }
  engine::Scene* scene = engine::SceneManager::Active();
  if (!scene) return out;
  // The persistent scene holds what stays over level loads, the advert panel among them.
  std::vector<engine::ui::Button*> buttons;
  scene->FindAll(buttons);
  engine::SceneManager::Persistent().FindAll(buttons);
  for (engine::ui::Button* b : buttons) {
    if (!ScreenKeys::Pressable(b)) continue;
    const engine::Rect r = engine::ui::WorldRectOf(b->gameObject());
    if (r.width <= 0 || r.height <= 0) continue;
    std::string name = b->gameObject().name();
    // Fields are separated by spaces, so a name must not contain one: "Play Now" becomes
    // "Play_Now".
    std::replace(name.begin(), name.end(), ' ', '_');
    AddPoint(out, ("button " + name).c_str(), {r.x + r.width / 2, r.y + r.height / 2, 0});
  }
  if (gm && (state == GameState::TURNING || state == GameState::SMOOTHING)) AddCarving(out);
  if (gm && state == GameState::PAINTING) AddPainting(out);
  // The casts drop the fraction, so 12.9 is written as 12 and movement within one degree does not
  // cause a rewrite.
  if (auto* stencil = engine::SceneManager::FindFirstActive<StencilControl>(); stencil && state == GameState::STENCIL)
    out.append("reveal ")
        .append(std::to_string(static_cast<int>(stencil->Angle())))
        .append(" ")
        .append(std::to_string(static_cast<int>(stencil->maxAngle)))
        .append("\n");
  return out;
}

void ScreenMap::Update(long frame) {
  if (frame % kEveryFrames != 0) return;
  std::string now = Describe();
  // The frame number is left out of this comparison; with it, every sample would count as a
  // change.
  if (now == m_Last) return;
  const std::string temp = m_Path + ".part";
  {
    std::ofstream file(temp, std::ios::trunc);
    file << "frame " << frame << '\n' << now;
    if (!file) {
      if (!m_WarnedOnce) engine::Log::Error("--screen-map: cannot write " + temp);
      m_WarnedOnce = true;
      return;
    }
  }
  // The block above has closed the stream by now, so its buffered text is handed over before the
  // file takes the target's name.
  std::error_code error;
  std::filesystem::rename(temp, m_Path, error);
  if (error) {
    // The flag is shared with the write failure above, so one object logs one error in its
    // lifetime however often either step fails.
    if (!m_WarnedOnce) engine::Log::Error("--screen-map: cannot replace " + m_Path + ": " + error.message());
    m_WarnedOnce = true;
    return;
  }
  m_Last = std::move(now);
}
