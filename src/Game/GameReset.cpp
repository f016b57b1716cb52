/*
 * Returns the game's static fields to their starting values and empties its class-wide events,
 * while some classes are asked to reset themselves. Nothing registers itself here, so a new static
 * field or event has to be added by hand or it carries over into the next start.
 */
#include "Game/GameReset.h"

#include "Analytics/AnalyticsFacade.h"
#include "Analytics/PelmarkIntegration.h"
#include "Analytics/RVNextLevelButton.h"
#include "ClientOrder/ClientManager.h"
#include "ClientOrder/ClientOfferManager.h"
#include "ClientOrder/ClientTimerManager.h"
#include "ClientOrder/NotorietyManager.h"
#include "Finishing/StencilQuad.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Game/StartupAdjusters.h"
#include "Lathe/AvatarManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/Branch.h"
#include "Lathe/DragReader.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/ShapeAnalys.h"
#include "Lathe/Wood.h"
#include "Lathe/WoodPart.h"
#include "Lathe/WoodVisual.h"
#include "TandryPackages/Tech/BinaryPrefs.h"
#include "TandryPackages/Tool/Vibrations.h"
#include "UI/MenusManager.h"

void ResetGameState() {
  // Covers the events in GameEvents; the level-completed event lives in LevelEvents and is cleared
  // separately below.
  GameManager::ClearEvents();
  // Left above 0, this would make the next GameManager::Start announce the main menu as a return
  // from a finished level.
  GameManager::s_GamesPlayed = 0;
  GameManager::s_Restarted = false;
  CoresController::IsCoresAB = false;
  PelmarkIntegration::isGameEnter = true;
  PelmarkIntegration::isBannerDisplayed = false;
  AnalyticsFacade::ResetForTests();
  ShapeAnalys::Accuracy = 0;
  TandryPackages::Tech::BinaryPrefs::ResetForTests();
  TandryPackages::Tool::Vibrations::ResetForTests();

  // Clearing drops the subscriptions themselves. A LevelManager still alive would stop hearing
  // about results, because it subscribes just once, when it awakes.
  LevelManager::EventOnLevelCompleted.Clear();
  ShapeAnalys::EventOnLevelFailed.Clear();
  ShapeAnalys::EventOnLevelCompleted.Clear();
  PerfectShapeController::EventOnOvercarving.Clear();
  PerfectShapeController::EventOnPerfectShape.Clear();
  NotorietyManager::EventOnNotorietyChange.Clear();
  ClientOfferManager::ClearEvents();
  ClientManager::ClearEvents();
  ClientManager::m_LastClientType = EClientType::NONE;
  ClientTimerManager::EventOnClientTimerEnd.Clear();
  ClientTimerManager::EventOnTimerTick.Clear();
  ClientTimerManager::m_TimerDuration = 0;
  MenusManager::EventOnFade.Clear();
  RVNextLevelButton::OnNextLevelComplete.Clear();
  RVClaimButton::EventOnClaimWatched.Clear();
  AvatarMovement::EventOnIntersection.Clear();
  AvatarMovement::EventOnNoIntersection.Clear();
  SwapAnimation::EventOnSwap.Clear();
  DragReader::EventOnPointerDown.Clear();
  DragReader::EventOnPointerUp.Clear();
  DragReader::EventOnDragCamSpace.Clear();
  DragReader::EventOnDragScreenSpace.Clear();
  Branch::EventOnEject.Clear();
  WoodVisual::OnTresholdStepReached.Clear();
  StencilQuad::EventOnMovingFinish.Clear();
  StencilQuad::OnAnimationFinished.Clear();
  Wood::EventOnIntersectionSound.Clear();
  WoodManager::OnWoodChanged.Clear();
  WoodPart::OnDrop.Clear();
}
