/*
 * Builds a small scene around a turned piece and checks which look it takes for a level, which
 * sound it announces on a cut, when its collider appears and what becomes of its paint canvas.
 * Build assembles the scene through the test base's Load and hands back the piece. The tests then
 * call the piece directly or fire the static events of AvatarMovement and GameManager that it
 * reacts to. Those events reach all living pieces at once, so what a test hears depends on which
 * pieces still exist.
 */
#include "Lathe/Wood.h"

#include "Lathe/AvatarMovement.h"
#include "Lathe/CylinderMesh.h"
#include "Scenes/WoodLooks.h"
#include "support/TestWorld.h"

namespace {

class WoodTest : public TestWorld {
 protected:
  Wood* Build() {
    Wood* wood = nullptr;
    Load([&](engine::Scene& s) {
      s.CreateObject("GM")->AddComponent<GameManager>();
      auto* obj = s.CreateObject("Wood");
      auto* mesh = s.CreateObject("Mesh", &obj->transform());
      mesh->AddComponent<engine::MeshFilter>()->mesh = BuildCylinderMesh({8, 12});
      auto* r = mesh->AddComponent<engine::MeshRenderer>();
      auto* def = obj->AddComponent<MeshDeform>();
      def->meshFilter = mesh->GetComponent<engine::MeshFilter>();
      def->maxDifference = 0.01f;
      wood = obj->AddComponent<Wood>();
      wood->mRenderer = r;
      wood->newWoodMaterials = Scenes::MakeWoodLooks();
      // Both lists hold the same looks, so a lookup by name and a lookup by level work on one set.
      wood->materials = wood->newWoodMaterials;
      s.CreateObject("WM")->AddComponent<WoodManager>()->InitialWood = wood;
    });
    return wood;
  }
};

TEST_F(WoodTest, TwoLevelsShareALookAndTheListWraps) {
  const size_t looks = Scenes::MakeWoodLooks().size();
  ASSERT_GE(looks, 2u);
  // With 3 looks, levels 0, 1, 2, 3 and 6 expect looks 0, 0, 1, 1 and 0, since 6 / 2 = 3 and 3 % 3
  // wraps to the first.
  for (int level : {0, 1, 2, 3, static_cast<int>(2 * looks)}) {
    SCOPED_TRACE(level);
    engine::Settings::SetInt("Level", level);
    Wood* wood = Build();
    const size_t expected = static_cast<size_t>(level / 2) % looks;
    // Compared by address: the result must point into the piece's own list, and an equal copy
    // would not pass.
    EXPECT_EQ(wood->GetWoodMaterial(), &wood->newWoodMaterials[expected]);
    EXPECT_EQ(wood->Material(), wood->newWoodMaterials[expected].baseMat);
  }
}

TEST_F(WoodTest, MaterialByNameFallsBackToSomeLook) {
  Wood* wood = Build();
  const auto& first = wood->materials.front().baseMat;
  EXPECT_EQ(wood->GetMaterial(first->name), first);
  EXPECT_NE(wood->GetMaterial("no such look"), nullptr);
}

TEST_F(WoodTest, CutSoundFollowsTheLookAndPaintingAddsACollider) {
  Wood* wood = Build();
  wood->m_WoodSoundDatas = WoodSoundDatas::Default();
  // Stays null until a sound is announced, which lets the assert below tell silence from a wrong
  // type.
  const WoodSoundData* heard = nullptr;
  engine::ScopedSubscription listen =
      Wood::EventOnIntersectionSound.Subscribe([&](const WoodSoundData* d) { heard = d; });
  AvatarMovement::EventOnIntersection.Fire({0, 0, 0}, false);
  ASSERT_NE(heard, nullptr);
  EXPECT_EQ(heard->type, wood->GetWoodMaterial()->type);
  GameManager::EventOnPainting.Fire();
  EXPECT_NE(wood->m_Collider, nullptr);
  EXPECT_TRUE(wood->m_Collider->enabled());
}

TEST_F(WoodTest, DestroyingOnePieceLeavesTheOthersCuttingSound) {
  Wood* first = Build();
  first->m_WoodSoundDatas = WoodSoundDatas::Default();
  // A second piece beside it, as a boss level has; it goes away with its object.
  auto* other = engine::SceneManager::Active()->CreateObject("Other");
  auto* otherMesh = engine::SceneManager::Active()->CreateObject("OtherMesh", &other->transform());
  otherMesh->AddComponent<engine::MeshFilter>()->mesh = BuildCylinderMesh({8, 12});
  other->AddComponent<MeshDeform>()->meshFilter = otherMesh->GetComponent<engine::MeshFilter>();
  other->AddComponent<Wood>();
  int heard = 0;
  engine::ScopedSubscription listen =
      Wood::EventOnIntersectionSound.Subscribe([&](const WoodSoundData* d) { heard += d != nullptr; });

  engine::SceneManager::Active()->Destroy(other);
  // The frame lets the destruction take effect before the cut is fired.
  Step();
  AvatarMovement::EventOnIntersection.Fire({0, 0, 0}, false);
  EXPECT_EQ(heard, 1);  // the remaining piece still sounds, the destroyed one no longer does
}

}  // namespace

namespace {

TEST_F(WoodTest, PaintedCanvasIsKeptAsAPictureAndTheCanvasHandedBackClear) {
  Wood* wood = Build();
  auto canvas = engine::Texture::Create(4, 4, {200, 10, 10, 255});
  wood->ReplaceTexture(canvas);
  auto handedBack = wood->RenderTextureTo2D();
  EXPECT_EQ(handedBack, canvas);
  EXPECT_EQ(canvas->GetImage().GetPixel(1, 1).a, 0);
  auto kept = wood->Material()->GetTexturePtr("_VarnishMap");
  // The kept picture has to be a texture of its own, because the canvas has been wiped and sharing
  // it would lose the paint.
  ASSERT_NE(kept, canvas);
  EXPECT_EQ(kept->GetImage().GetPixel(1, 1), (engine::Color32{200, 10, 10, 255}));
}

}  // namespace
