#include "Scenes/GameplayScene.h"

#include "Analytics/AdsManager.h"
#include "Analytics/AnalyticsBootStrapper.h"
#include "Analytics/AnalyticsManager.h"
#include "Analytics/PelmarkIntegration.h"
#include "ClientOrder/ClientQueueScene.h"
#include "Finishing/PaintingManager.h"
#include "Finishing/SpongeMovement.h"
#include "Game/ABTestManager.h"
#include "Game/DebugKeys.h"
#include "Game/GameManager.h"
#include "Game/LevelManager.h"
#include "Lathe/AvatarManager.h"
#include "Lathe/AvatarMovement.h"
#include "Lathe/Branch.h"
#include "Lathe/Chisel.h"
#include "Lathe/ContactShadow.h"
#include "Lathe/CutterMoney.h"
#include "Lathe/CuttingParticles.h"
#include "Lathe/CylinderMesh.h"
#include "Lathe/DragReader.h"
#include "Lathe/HelperSprites.h"
#include "Lathe/PerfectShapeController.h"
#include "Lathe/Redo.h"
#include "Lathe/Rotator.h"
#include "Lathe/ShapeAnalys.h"
#include "Lathe/SilhouetteOutline.h"
#include "Lathe/SoftShapeShader.h"
#include "Lathe/ToolsOffScreen.h"
#include "Lathe/Wood.h"
#include "Lathe/WoodAnimations.h"
#include "Lathe/WoodPart.h"
#include "Lathe/WoodVisual.h"
#include "Scenes/EconomyScene.h"
#include "Scenes/LevelHud.h"
#include "Scenes/PaintingScene.h"
#include "Scenes/SceneLayout.h"
#include "Scenes/ScreensBuild.h"
#include "Scenes/ShapeLibrary.h"
#include "Scenes/SilhouetteRig.h"
#include "Scenes/ToolModels.h"
#include "Scenes/Workshop.h"
#include "UI/MenusManager.h"
#include "UI/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/Camera.h"
#include "engine/scene/CameraRig.h"

namespace Scenes {
namespace L = Layout;
using engine::Vector3;

namespace {

// Hands back two cameras: the main one as the return value and the silhouette one through the
// reference parameter. The caller's pointer is null until this has run, so it must come before
// anything that stores the silhouette camera, such as GameManager's reference.
engine::Camera* MakeCameras(engine::Scene& s, engine::Camera*& silhouette) {
  auto* mainObj = s.CreateObject("Main Camera");
  mainObj->transform().setPosition(L::kMainCameraPosition);
  mainObj->transform().setRotation(L::TopDown());
  auto* main = mainObj->AddComponent<engine::Camera>();
  main->orthographic = true;
  main->orthographicSize = L::kMainCameraSize;
  // The view looks straight down, so these planes bound height: whatever is less than 0.1 or more
  // than 20 below the camera is cut off.
  main->nearClipPlane = 0.1f;
  main->farClipPlane = 20;
  main->backgroundColor = {0.93f, 0.86f, 0.74f, 1};
  main->edgeAntialiasing = true;
  // The brain eases the camera from rig to rig; each screen makes its rig live.
  auto* brain = mainObj->AddComponent<engine::CameraBrain>();
  brain->defaultBlendTime = 0.8f;
  brain->defaultBlendEase = engine::EaseType::InOutCubic;

  silhouette = MakeSilhouetteCamera(s);
  return main;
}

// A soft shadow on the lathe under `owner`, drawn see-through after the opaque scene and
// off the piece layer, so the silhouette camera never sees it.
ContactShadow* AddContactShadow(engine::GameObject& owner) {
  // The shadow is a child of the owner and so moves with it. The mesh filter gets no mesh here,
  // and the caller must still fill in the returned component: a piece to follow, or a fixed shape
  // with its axes and depth.
  auto* obj = owner.scene().CreateObject("ContactShadow", &owner.transform());
  obj->setLayer(0);
  obj->AddComponent<engine::MeshFilter>();
  obj->AddComponent<engine::MeshRenderer>()->setMaterial(std::make_shared<engine::Material>(SoftShapeShader::Get()));
  return obj->AddComponent<ContactShadow>();
}

// The tools hover 0.2 above the piece's axis; their shadows fall on the same plane as the
// piece's, 0.55 below it, a little further from the light.
constexpr float kToolShadowDepth = 0.75f;
// A world-space shift, the same for chisel and sponge, so both shadows fall to the same side
// however the tool is turned.
constexpr Vector3 kToolShadowOffset{0.04f, 0, 0.07f};
constexpr float kToolShadowBlur = 0.035f;

// Splits the piece over two objects. Rotator and WoodVisual go on the object that carries the
// mesh, while Wood goes on the object of the MeshDeform. Wood keeps pointers to both sides, and
// later steps reach the Rotator through it, so these fields must be set before the piece is handed
// on.
Wood* MakePiece(engine::Scene& s) {
  MeshDeform* def = MakeLathePiece(s);
  engine::GameObject& meshObj = def->meshFilter->gameObject();
  auto* renderer = meshObj.GetComponent<engine::MeshRenderer>();
  auto* rotator = meshObj.AddComponent<Rotator>();
  auto* visual = meshObj.AddComponent<WoodVisual>();
  visual->m_Renderer = renderer;
  visual->m_Rotator = rotator;
  auto* wood = def->gameObject().AddComponent<Wood>();
  wood->meshDef = def;
  wood->m_MeshTr = &meshObj.transform();
  wood->mRenderer = renderer;
  wood->m_Rotator = rotator;
  // In the piece's own frame (it turns with the piece's poses): along its axis (local y),
  // across its radius (local x), below it along local -z.
  auto* shadow = AddContactShadow(def->gameObject());
  shadow->piece = def;
  shadow->edgeOnly = true;
  return wood;
}

// Twigs left on the blank, sticking out towards the tool; the chisel knocks them off.
void MakeBranches(engine::Scene& s, Wood& wood) {
  // One mesh and one material are shared by the three twigs, so changing either here changes them
  // together.
  auto twig = std::make_shared<engine::Mesh>();
  engine::BuildCylinder(*twig, 2, 8, 0.5f, 1.0f);
  twig->RecalculateNormals();
  auto bark = std::make_shared<engine::Material>("Standard");
  bark->SetColor("_Color", {0.36f, 0.24f, 0.14f, 1});
  bark->state.cull = engine::CullMode::Off;
  const float xs[] = {-0.32f, 0.06f, 0.36f};
  for (float x : xs) {
    auto* obj = s.CreateObject("Branch", &wood.transform());
    // The root sits inside the wood: a cut that deep beside it knocks the twig off.
    obj->transform().setPosition({x, 0.02f, -0.3f});
    // Local z points up and local y points out of the wood towards -z, leaning away from the
    // middle. At x = -0.32 the lean is 0.25 * -0.32 = -0.08, and at x = 0.36 it is 0.09, so the
    // outer twigs spread apart.
    obj->transform().setRotation(engine::Quaternion::LookRotation({0, 1, 0}, {0.25f * x, 0, -1}));
    // The flattened z scale is inherited by the twig mesh below, which divides by the same 0.03:
    // 0.03 * (0.028 / 0.03) = 0.028, equal to its x scale, so the twig stays round. Change both
    // numbers together.
    obj->transform().setLocalScale({1, 1, 0.03f});
    auto* meshObj = s.CreateObject("Twig", &obj->transform());
    // The offset along y equals the y scale, so the mesh is pushed outwards by as much as it is
    // stretched and its inner end stays near the branch's root.
    meshObj->transform().setLocalPosition({0, 0.16f, 0});
    meshObj->transform().setLocalScale({0.028f, 0.16f, 0.028f / 0.03f});
    meshObj->AddComponent<engine::MeshFilter>()->mesh = twig;
    meshObj->AddComponent<engine::MeshRenderer>()->setMaterial(bark);
    obj->AddComponent<engine::Rigidbody>();
    obj->AddComponent<Branch>()->m_EjectData.margin = 0.06f;
  }
}

// Makes the single falling piece that WoodManager is given. The body sits on the parent and the
// mesh on a child, reached through meshTrans. The child has no mesh or material yet, so the object
// starts inactive.
WoodPart* MakeFallingPart(engine::Scene& s) {
  auto* obj = s.CreateObject("WoodPart");
  obj->AddComponent<engine::Rigidbody>();
  auto* meshObj = s.CreateObject("WoodPartMesh", &obj->transform());
  meshObj->AddComponent<engine::MeshFilter>();
  meshObj->AddComponent<engine::MeshRenderer>();
  auto* part = obj->AddComponent<WoodPart>();
  part->meshTrans = &meshObj->transform();
  obj->SetActive(false);
  return part;
}

// The chisel's edge: full depth at its centre, rounding off towards its ends.
engine::AnimationCurve ChiselEdge() {
  // The ends rise from 0.35 with a slope of 2.6, twice the straight-line slope of (1 - 0.35) / 0.5
  // = 1.3, and the centre is flat. Depth is therefore gained quickly near the ends and levels off
  // towards the middle. The two halves mirror each other; keep them so or the tool cuts lopsided.
  return engine::AnimationCurve({{0, 0.35f, 0, 2.6f}, {0.5f, 1, 0, 0}, {1, 0.35f, -2.6f, 0}});
}

// Returns a name with a function that dresses an empty object as a chisel. The function captures
// nothing, so the name does not change the look. Parts are made before the components that point
// at them: the head before the movement uses it, and the movement before the particles, avatar and
// money components take it.
engine::Prefab ChiselLook(const char* name) {
  return {name, [](engine::GameObject& g) {
            g.transform().setPosition(L::kChiselStart);
            auto* headObj = g.scene().CreateObject("Head", &g.transform());
            // World extents: 0.06 along the axis (x), 0.16 deep (z).
            headObj->transform().setLocalScale({0.06f, 0.06f, 0.16f});
            auto* chisel = g.AddComponent<Chisel>();
            chisel->curve = ChiselEdge();
            auto* move = g.AddComponent<AvatarMovement>();
            move->head = &headObj->transform();
            // Chips: curled shavings thrown up off the piece, falling back under gravity.
            auto* chipsObj = g.scene().CreateObject("Chips", &g.transform());
            auto* chips = chipsObj->AddComponent<engine::ParticleSystem>();
            // With no start on awake and a rate of zero the system throws nothing by itself; chips
            // appear only when they are asked for.
            chips->playOnAwake = false;
            chips->rateOverTime = 0;
            // World space leaves flying chips where they were thrown; in local space they would be
            // dragged along with the moving tool.
            chips->simulationSpace = engine::ParticleSimulationSpace::World;
            chips->shape = engine::ParticleShape::Sphere;
            chips->shapeRadius = 0.02f;
            chips->startSpeed = {0.6f, 1.6f};
            chips->startLifetime = {0.35f, 0.8f};
            chips->startSize = {0.04f, 0.08f};
            chips->startRotation = {0, 360};
            chips->gravityModifier = 0.6f;
            chips->maxParticles = 300;
            chips->sprite = engine::ParticleSprite::Chip;
            auto* cutFx = g.AddComponent<CuttingParticles>();
            cutFx->chips = chips;
            cutFx->Watch(*move);
            g.AddComponent<Avatar>()->movement = move;
            g.AddComponent<CutterMoney>()->m_CutterMovement = move;
            // The shadow hangs under the attached model, not the tool's root, so its outline is
            // measured in the model's frame. The points are pairs of position along the axis and
            // half-width, listed from the handle's end forwards. The near-step from -0.24 to -0.23
            // is where the handle gives way to the blade.
            auto* shadow = AddContactShadow(*AttachChiselModel(g));
            // The chisel's outline from its handle's end to its edge (along +z).
            shadow->shape = {
                {-0.80f, 0.034f}, {-0.76f, 0.056f}, {-0.66f, 0.062f},           {-0.5f, 0.052f},
                {-0.32f, 0.046f}, {-0.24f, 0.046f}, {-0.23f, kChiselWidth / 2}, {kChiselReach, kChiselWidth / 2}};
            shadow->axis = {0, 0, 1};
            shadow->side = {1, 0, 0};
            shadow->down = {0, -1, 0};
            shadow->depth = kToolShadowDepth;
            shadow->worldOffset = kToolShadowOffset;
            shadow->blur = kToolShadowBlur;
          }};
}

// Builds the sponge in the same way as the chisel, with a wide roller instead of an edge. Body and
// head are siblings under the root, and both are handed to the size controller, which needs the
// visible body and the contact area to agree.
engine::Prefab SpongeLook(const char* name) {
  return {name, [](engine::GameObject& g) {
            g.transform().setPosition(L::kChiselStart);
            auto* body = g.scene().CreateObject("Body", &g.transform());
            body->transform().setLocalScale({0.175f, 0.12f, 0.12f});
            auto* roller = g.scene().CreateObject("Roller", &body->transform());
            AttachSpongeModel(*body);
            // Attached to the root instead of the body, so the body's scale does not distort it.
            // The shape reaches 0.08 along x and 0.055 across, a little inside the body's half
            // sizes of 0.0875 and 0.06.
            auto* shadow = AddContactShadow(g);
            shadow->shape = {{-0.08f, 0.055f}, {0.08f, 0.055f}};
            shadow->axis = {1, 0, 0};
            shadow->side = {0, 0, 1};
            shadow->down = {0, -1, 0};
            shadow->depth = kToolShadowDepth;
            shadow->worldOffset = kToolShadowOffset;
            shadow->blur = kToolShadowBlur;
            auto* headObj = g.scene().CreateObject("Head", &g.transform());
            headObj->transform().setLocalScale({0.175f, 0.12f, 0.06f});  // contact at the body's front face
            auto* sponge = g.AddComponent<SpongeMovement>();
            sponge->head = &headObj->transform();
            sponge->rotationTrans = &roller->transform();
            // The sponge presses evenly across its width.
            sponge->curve = engine::AnimationCurve({{0, 0.8f, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.8f, 0, 0}});
            auto* size = g.AddComponent<SpongeSizeController>();
            size->sponge = sponge;
            size->mesh = &body->transform();
            size->meshHead = &headObj->transform();
            // The starting width of 0.175 lies inside this range; keep it there if either number
            // changes.
            size->sizeRange = {0.1f, 0.4f};
            g.AddComponent<Avatar>()->movement = sponge;
          }};
}

// Drawn over the piece without hiding it: see-through, both faces, after the opaque scene.
std::shared_ptr<engine::Material> OverlayMaterial(const char* shader, engine::Color color) {
  auto mat = std::make_shared<engine::Material>(shader);
  mat->SetColor("_Color", color);
  mat->state.transparent = true;
  mat->state.cull = engine::CullMode::Off;
  // Without depth writes the overlay leaves the depth buffer alone, so its clear areas cannot
  // block see-through things drawn after it.
  mat->state.depthWrite = false;
  mat->state.renderQueue = engine::RenderQueue::kTransparent;
  return mat;
}

// Makes a flat square with its own material, tinted white so that a texture keeps its own colours.
// Sorting order 10 is shared with the outlines.
engine::MeshRenderer* MakeOverlay(engine::Scene& s, const char* name, Vector3 position, engine::Quaternion rotation,
                                  float size) {
  auto* obj = s.CreateObject(name);
  obj->transform().setPosition(position);
  obj->transform().setRotation(rotation);
  obj->AddComponent<engine::MeshFilter>()->mesh = SilhouetteOutline::GroundQuad(size, size);
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  r->setMaterial(OverlayMaterial("Sprites/Default", engine::Color::White()));
  r->sortingOrder = 10;
  return r;
}

// Makes an outline object whose mesh filter is still empty. Each call creates its own material, so
// the target outline and the final shape can have different colours.
engine::MeshRenderer* MakeOutline(engine::Scene& s, const char* name, Vector3 position, engine::Quaternion rotation,
                                  engine::Color color) {
  auto* obj = s.CreateObject(name);
  obj->transform().setPosition(position);
  obj->transform().setRotation(rotation);
  obj->AddComponent<engine::MeshFilter>();
  auto* r = obj->AddComponent<engine::MeshRenderer>();
  // Vertex alpha carries the line's soft edges.
  auto mat = std::make_shared<engine::Material>(SoftShapeShader::Get());
  mat->SetColor("_Color", color);
  r->setMaterial(mat);
  r->sortingOrder = 10;
  return r;
}

void MakeTargetDisplay(engine::Scene& s, engine::Camera* view) {
  auto* helper = s.CreateObject("HelperSprites")->AddComponent<HelperSprites>();
  helper->outlineSize = 2 * L::kSilhouetteCameraSize;
  helper->viewCamera = view;
  // The outline over the piece sits at the silhouette camera's x; the piece's height runs
  // along world -x from its position and its radius along z.
  helper->profilePlacement.origin = {L::kPiecePosition.x - L::kSilhouetteCameraPosition.x, 0, 0};
  helper->profilePlacement.axis = {-1, 0, 0};
  helper->profilePlacement.radial = {0, 0, 1};
  helper->profilePlacement.from = CylinderRingHeight(0, L::kPieceRings);
  helper->profilePlacement.to = CylinderRingHeight(L::kPieceRings - 1, L::kPieceRings);
  // Exactly over the silhouette camera's view, so the outline sits on the target radii.
  helper->shape = MakeOutline(s, "TargetOutline", {L::kSilhouetteCameraPosition.x, 0.56f, 0}, engine::Quaternion(),
                              {1, 1, 1, 0.92f});
  // The finished piece stands upright: the outline turns with it (its x along -z).
  helper->finalShape = MakeOutline(s, "FinalShape", {0, 1.16f, 0.3f},
                                   engine::Quaternion::LookRotation({1, 0, 0}, {0, 1, 0}), {1, 0.84f, 0.35f, 1});
  // Shown by the helper once the level is completed. The counter-testing scene keeps the
  // shapes as authored at its start, so it must not begin on screen over the piece.
  helper->finalShape->gameObject().SetActive(false);
  // The counter version's guide while carving: under the money counter, over the lathe's
  // headstock, clear of the piece and of the interface.
  helper->minimapRenderer = MakeOverlay(s, "MinimapShape", {-0.5f, 1.5f, 0.45f}, engine::Quaternion(), 0.35f);
  helper->minimap = &helper->minimapRenderer->gameObject();
}

}  // namespace

// The order matters where one step takes the result of another. Cameras come before GameManager,
// the piece before branches, workshop and WoodManager, and Redo before the HUD that fills in its
// references.
void BuildGameplay(engine::Scene& s, bool counterTesting) {
  BuildEconomy(s);
  engine::Camera* silhouette = nullptr;
  engine::Camera* mainCamera = MakeCameras(s, silhouette);

  auto* gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->reference.SiloueteCam = silhouette;
  gm->shapes = ShapeLibrary::LoadLevelShapes();
  auto* level = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
  level->maxReward = 100;
  MakeClientQueue(s);

  s.CreateObject("DragArea")->AddComponent<DragArea>();
  s.CreateObject("DragReader")->AddComponent<DragReader>();

  Wood* wood = MakePiece(s);
  MakeBranches(s, *wood);
  DressWorkshop(s, *wood);
  auto* woodManager = s.CreateObject("WoodManager")->AddComponent<WoodManager>();
  woodManager->InitialWood = wood;
  woodManager->woodPart = MakeFallingPart(s);
  // This is the same Rotator that Wood holds, so both control one spin.
  woodManager->rotator = wood->m_Rotator;

  auto* poses = s.CreateObject("WoodAnimations")->AddComponent<WoodAnimations>();
  // The poses move the transform that carries Wood, while the Rotator sits on the mesh's object.
  poses->mesh = &wood->transform();
  poses->speed = 1.2f;
  // The painting pose keeps the lathe rotation and only lifts the piece by 0.4 and shifts it by
  // 0.15 in z; the order pose is exactly the lathe position.
  poses->paintingPose = {L::kPiecePosition + Vector3{0, 0.4f, 0.15f}, L::PieceRotation()};
  // Shown upright for the finished piece: its axis along the screen's height.
  poses->finalPose = {{0, 0.6f, -0.2f}, engine::Quaternion::LookRotation({0, 1, 0}, {0, 0, 1})};
  poses->orderPose = {L::kPiecePosition, L::PieceRotation()};

  auto* analys = s.CreateObject("ShapeAnalys")->AddComponent<ShapeAnalys>();
  analys->lostWoodTreshold = 0.01f;
  analys->autoPerfectShapeTreshold = 0.75f;
  s.CreateObject("PerfectShapeController")->AddComponent<PerfectShapeController>();
  // Only the numbers are set here. The button, group, particles and holder are filled in by
  // BuildLevelHud, which is why it receives this object.
  auto* redo = s.CreateObject("Redo")->AddComponent<Redo>();
  redo->m_MinimumError = 5;
  redo->m_MaximumError = 60;
  redo->m_MinimumDepth = 0.1f;
  redo->m_Margin = 2;
  BuildLevelHud(s, *redo);
  BuildPainting(s);

  auto* tools = s.CreateObject("Tools");
  auto* chisels = s.CreateObject("ChiselManager", &tools->transform())->AddComponent<AvatarManager>();
  chisels->m_Type = EAvatarType::CHISEL;
  chisels->header = "CHISELS";
  // The templates are a list, so another chisel is added by listing another prefab here.
  chisels->avatarTemplates = {ChiselLook("Chisel")};
  auto* sponges = s.CreateObject("SpongeManager", &tools->transform())->AddComponent<AvatarManager>();
  sponges->m_Type = EAvatarType::SPOONGE;
  sponges->header = "SPONGES";
  sponges->avatarTemplates = {SpongeLook("Sponge")};
  // Created before the control below, which keeps a pointer to it and to both managers.
  auto* swap = tools->AddComponent<SwapAnimation>();
  swap->startPos = L::kToolOffstage;
  swap->speed = 2;
  auto* control = tools->AddComponent<AvatarManagersControl>();
  control->avatarsManager = {chisels, sponges};
  control->swapAnim = swap;
  tools->AddComponent<ToolsOffScreen>();
  MakeTargetDisplay(s, mainCamera);
  s.CreateObject("PelmarkIntegration")->AddComponent<PelmarkIntegration>();
  BuildScreens(s, MakeCameraRigs(s));
  auto* soundObj = s.CreateObject("SoundManager");
  // Already on the object when SoundManager is added, and silent until something plays it.
  soundObj->AddComponent<engine::AudioSource>()->playOnAwake = false;
  soundObj->AddComponent<SoundManager>();
  s.CreateObject("DebugKeys")->AddComponent<DebugKeys>();
  (void)counterTesting;
}

// Sets up the services that come before the level. The loader is added last, so the objects for
// tests, ads and analytics already exist when it is created.
void BuildBootstrap(engine::Scene& s) {
  s.CreateObject("ABTestManager")->AddComponent<ABTestManager>();
  auto* ads = s.CreateObject("AdsManager")->AddComponent<Ingame::AdsManager>();
  ads->m_AdFrequencyData = Ingame::AdFrequencyData::Load("Data/AdFrequencyData.json");
  // The result is not kept; the call only makes sure the manager has been asked for before the
  // boot strapper is added.
  AnalyticsManager::Get();
  s.CreateObject("AnalyticsBootStrapper")->AddComponent<AnalyticsBootStrapper>();
  s.CreateObject("GameplaySceneLoader")->AddComponent<GameplaySceneLoader>();
}

}  // namespace Scenes
