// The answer to a press that can do nothing: a dying sideways shake that ends where it began, and a
// note shown for a moment; on a button, for every press the button refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/EngineFixture.h"
#include "platform/render/Refusal.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"

namespace sg {
namespace {

class RefusalTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* button = world->create("Button");
    rect = button->addComponent<UiRect>([](UiRect& r) { r.anchoredPosition = {40.0f, 7.0f}; });
    note = world->create("Note");
    note->setActive(false);
    refusal = button->addComponent<Refusal>([&](Refusal& r) {
      r.note = note;
      r.shake = 20.0f;
      r.shakeSeconds = 0.4f;
      r.noteSeconds = 1.0f;
    });
    world->step();
  }
  UiRect* rect = nullptr;
  GameObject* note = nullptr;
  Refusal* refusal = nullptr;
};

TEST_F(RefusalTest, ShakesWithinItsSwingThenRestsWhereItStoodAndTheNoteGoes) {
  refusal->Play();
  EXPECT_TRUE(note->activeSelf());
  float widest = 0.0f;
  for (int i = 0; i < 24; ++i) {  // 0.4 s at 60 frames a second
    world->step();
    widest = std::max(widest, std::abs(rect->anchoredPosition.x - 40.0f));
  }
  EXPECT_GT(widest, 5.0f) << "the press is answered with a visible shake";
  EXPECT_LE(widest, 20.0f);
  run(0.1);
  EXPECT_FALSE(refusal->shaking());
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 40.0f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 7.0f);
  EXPECT_TRUE(note->activeSelf());
  run(0.6);
  EXPECT_FALSE(note->activeSelf());
}

TEST_F(RefusalTest, PressesDuringAShakeOrAnEarlyDisableNeverMoveItsRestingPlace) {
  refusal->Play();
  run(0.1);
  refusal->Play();  // pressed again mid-swing
  run(0.2);
  refusal->gameObject().setActive(false);  // the screen goes mid-swing
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 40.0f);
  EXPECT_FALSE(note->activeSelf());
  refusal->gameObject().setActive(true);
  run(1.0);
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 40.0f);
}

TEST_F(RefusalTest, AnswersEveryPressItsButtonRefusesAndNoClick) {
  GameObject* o = world->create("Buy");
  o->addComponent<UiRect>();
  Button* button = o->addComponent<Button>();
  Refusal* answer = o->addComponent<Refusal>([&](Refusal& r) { r.note = note; });
  world->step();
  button->click();
  EXPECT_FALSE(answer->shaking());
  EXPECT_FALSE(note->activeSelf());
  button->refuse();
  EXPECT_TRUE(answer->shaking());
  EXPECT_TRUE(note->activeSelf());
}

}  // namespace
}  // namespace sg
