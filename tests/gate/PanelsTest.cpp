// The rule panel and the card panel taking turns on taps and buttons.
#include "gate/AcceptIcons.h"
#include "gate/AcceptList.h"
#include "gate/HintLine.h"
#include "gate/IdCardViewer.h"
#include "platform/EngineFixture.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "registry/LinkManager.h"
#include "rules/HaloJudge.h"
#include "rules/NoCrimeJudge.h"
#include "rules/NoHornsJudge.h"

namespace {

// Builds a bare rule panel and card panel from JSON, each naming the other as "bunded", and drives
// them with hand-made input frames and direct calls. Both animators start with Show false, which
// leaves the rules spread open and the card closed; from there a tap or the rule button swaps the
// two. The later tests add a button or a hint line and link it to the rule panel by hand.
class PanelsTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto t = parse(R"({"objects": [
      {"name": "Rules", "tag": "ListAccept", "components": [
        {"component": "Animator", "parameters": {"Show": false}},
        {"component": "AcceptList", "bunded": "Card", "view": "Rules/List", "animator": "Rules"}],
       "children": [{"name": "List", "components": [{"component": "Text"}]},
                    {"name": "Icons", "components": [{"component": "AcceptIcons", "spacing": 100, "icons": [
                        "Rules/Icons/No Horns", "Rules/Icons/No Tails", "Rules/Icons/Halos"]}],
                     "children": [{"name": "No Horns", "components": [{"component": "UiRect"}, {"component": "Image"}]},
                                  {"name": "No Tails", "components": [{"component": "UiRect"}, {"component": "Image"}]},
                                  {"name": "Halos", "components": [{"component": "UiRect"}, {"component": "Image"}]}]}]},
      {"name": "Card", "tag": "IdCard", "components": [
        {"component": "Animator", "parameters": {"Show": false}},
        {"component": "IdCardViewer", "bunded": "Rules", "animator": "Card"}]}]})");
    world->instantiate(*t);
    world->step();
    rules = LinkManager::acceptList->get();
    card = LinkManager::cardViewer->get();
    // The flag is static and no intro runs here to raise it, so it is set before each test; one
    // test lowers it.
    AcceptList::listening = true;
  }
  // Each press(true) reports the button as both held and newly down, even with no release in
  // between. Clearing the input afterwards keeps the press out of a later plain world->step().
  void press(bool down) {
    sg::InputFrame in;
    in.leftHeld = down;
    in.leftWentDown = down;
    stepWith(in);
    sg::Input::setFrame({});
  }
  bool cardOpen() { return card->Shown(); }
  bool rulesTucked() { return rules->Hidden(); }

  AcceptList* rules = nullptr;
  IdCardViewer* card = nullptr;
};

TEST_F(PanelsTest, RulesAreListedWithBulletsAndTheirIconsShown) {
  BigJudge judge;
  judge.AddJudge(std::make_shared<NoHornsJudge>());
  judge.AddJudge(std::make_shared<HaloJudge>());
  rules->SetTexts(judge);
  // The rules come in the order they were added, each on its own line, with a line break after the
  // last one too.
  EXPECT_EQ(world->findByPath("Rules/List")->getComponent<sg::Text>()->text,
            "\u2022 No Horns\n\u2022 Halos\n");
  LinkManager::acceptIcons->get()->SetIcons(judge);
  EXPECT_TRUE(world->findByPath("Rules/Icons/No Horns")->activeSelf());
  EXPECT_FALSE(world->findByPath("Rules/Icons/No Tails")->activeSelf());
  EXPECT_TRUE(world->findByPath("Rules/Icons/Halos")->activeSelf());
  auto x = [&](const char* path) {
    return world->findByPath(path)->getComponent<sg::UiRect>()->anchoredPosition.x;
  };
  // The spacing is 100, so two icons stand at -50 and 50. If the hidden No Tails kept its slot,
  // they would stand at -100 and 100.
  EXPECT_FLOAT_EQ(x("Rules/Icons/No Horns"), -50.0f) << "the two shown icons stand side by side, centred";
  EXPECT_FLOAT_EQ(x("Rules/Icons/Halos"), 50.0f);
  // This third rule has no icon in the scene. Were it counted, the row would be three wide and No
  // Horns would move to -100.
  judge.AddJudge(std::make_shared<NoCrimeJudge>());
  LinkManager::acceptIcons->get()->SetIcons(judge);
  EXPECT_FLOAT_EQ(x("Rules/Icons/No Horns"), -50.0f) << "a rule without an icon leaves no gap";
}

TEST_F(PanelsTest, ATapOpensTheCardAndTheRuleButtonTakesTurnsWithIt) {
  ASSERT_NE(rules, nullptr);
  ASSERT_NE(card, nullptr);
  press(true);
  EXPECT_TRUE(cardOpen());
  EXPECT_TRUE(rulesTucked());
  // A tap on the scene opens the card but does not toggle it; otherwise this second press would
  // close it again.
  press(true);  // a finger held down: the same state, frame after frame
  EXPECT_TRUE(cardOpen());
  rules->ButtonView();
  EXPECT_FALSE(cardOpen());
  EXPECT_FALSE(rulesTucked());
  press(true);
  EXPECT_TRUE(cardOpen()) << "after the rule button a tap brings the card back";
  EXPECT_TRUE(rulesTucked());
  // The first call spreads the rules and closes the card, the second undoes that, so the pair ends
  // where it began.
  rules->ButtonView();
  rules->ButtonView();
  EXPECT_TRUE(cardOpen()) << "the rule button pressed again brings the card back too";
  EXPECT_TRUE(rulesTucked());
}

TEST_F(PanelsTest, TapsAreIgnoredWhileNotListeningOrWhileThePanelIsDisabled) {
  AcceptList::listening = false;
  press(true);
  EXPECT_FALSE(cardOpen());
  // Listening is turned back on so that only the disabled panel can be what stops the next tap.
  AcceptList::listening = true;
  rules->setEnabled(false);  // as while the result popup is up
  press(true);
  EXPECT_FALSE(cardOpen());
  rules->ButtonView();
  EXPECT_FALSE(cardOpen()) << "the rule button is dead while the panel is disabled";
}

TEST_F(PanelsTest, TheRuleButtonCanBePressedOnlyWhileThePanelCanAnswerIt) {
  auto* button = world->create("RulesButton")->addComponent<sg::Button>();
  rules->ruleButton = button;
  // No frame runs between the change and the check, so the button has to follow within setEnabled
  // itself. The panel starts enabled, which makes the first false a real change.
  for (bool enabled : {false, true, false, true}) {  // the result popup comes up, goes, comes up again
    rules->setEnabled(enabled);
    EXPECT_EQ(button->interactable, enabled) << enabled;
  }
}

// View is called directly, without a tap, and only ready differs between the two calls.
TEST_F(PanelsTest, TheCardIgnoresViewWhileNotReady) {
  card->ready = false;
  card->View(true);
  EXPECT_FALSE(cardOpen());
  card->ready = true;
  card->View(true);
  EXPECT_TRUE(cardOpen());
}

TEST_F(PanelsTest, TheHintKeepsOutOfSightWhileTheRulesAreSpreadOpen) {
  // The open panel covers the hint's place: drawn together, the two overlapped.
  auto t = parse(R"({"objects": [
    {"name": "Hint", "components": [{"component": "Image"}, {"component": "HintLine"}],
     "children": [{"name": "Text", "components": [{"component": "Text", "text": "Tap: card"}]}]},
    {"name": "Lone hint", "components": [{"component": "Image"}, {"component": "HintLine"}]}]})");
  world->instantiate(*t);
  // Only this hint is given the rule panel; "Lone hint" keeps none, to show that the link is
  // optional.
  world->findByPath("Hint")->getComponent<HintLine>()->rules = rules;
  world->step();
  // Reads whether the picture is enabled, and checks on the way that the text agrees. The lone
  // hint has no text, so that check passes for it.
  auto drawn = [&](const char* path) {
    const sg::GameObject* hint = world->findByPath(path);
    const auto* text = hint->getComponentInChildren<sg::Text>();
    const bool image = hint->getComponent<sg::Image>()->enabled();
    EXPECT_TRUE(!text || text->enabled() == image) << "the picture and its text go together";
    return image;
  };
  ASSERT_FALSE(rulesTucked());
  EXPECT_FALSE(drawn("Hint"));
  EXPECT_TRUE(world->findByPath("Hint")->activeSelf()) << "out of sight, not gone: it still counts verdicts";
  EXPECT_TRUE(drawn("Lone hint")) << "without a rule panel the hint always shows";
  press(true);
  ASSERT_TRUE(rulesTucked());
  EXPECT_TRUE(drawn("Hint"));
  rules->ButtonView();
  // ButtonView runs no frame of its own, unlike press, so the hint needs this step to notice the
  // rules are back.
  world->step();
  EXPECT_FALSE(drawn("Hint")) << "the rule button brings the rules back over it";
}

TEST_F(PanelsTest, TheHintShowsOnlyWhenNothingItIsToldOfLiesOverItsPlace) {
  // The hint hangs from the top centre and takes up 200 to 280 below the canvas's top edge. Dim
  // starts inactive, and an inactive cover does not hide the hint.
  auto t = parse(R"({"objects": [{"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
    {"name": "Hint", "components": [
       {"component": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
        "anchoredPosition": [0, -200], "size": [600, 80]},
       {"component": "Image"}, {"component": "HintLine", "covers": ["Canvas/Splash", "Canvas/Dim"]}]},
    {"name": "Splash", "components": [{"component": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]},
    {"name": "Dim", "active": false, "components": [
       {"component": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}]}]}]})");
  world->instantiate(*t);
  // The rule panel, on the canvas: spread open over the hint's place.
  sg::GameObject& panel = rules->gameObject();
  panel.setParent(world->findByPath("Canvas"));
  auto* place = panel.addComponent<sg::UiRect>();
  place->anchorMin = place->anchorMax = place->pivot = {0.5f, 1.0f};
  place->size = {860, 600};
  // With its pivot at the top, the panel reaches from 250 to 850 below the edge and so overlaps
  // the hint between 250 and 280.
  place->anchoredPosition = {0, -250};
  world->findByPath("Canvas/Hint")->getComponent<HintLine>()->rules = rules;
  // Steps a frame first, so that the hint has seen whatever was just moved, destroyed or switched.
  auto drawn = [&] {
    world->step();
    return world->findByPath("Canvas/Hint")->getComponent<sg::Image>()->enabled();
  };
  // Hidden() turns true at once while the rectangle stays put, so the hint must go by where the
  // panel lies as well as by its state.
  press(true);  // tucks the rules away; they still lie where they were, about to slide
  ASSERT_TRUE(rulesTucked());
  EXPECT_FALSE(drawn()) << "the splash is over it";
  // The path stays in the hint's covers after its object is gone, and a missing cover must count
  // as no cover.
  world->destroy(world->findByPath("Canvas/Splash"));
  EXPECT_FALSE(drawn()) << "the rules still lie over its place";
  // The panel now spans from 200 above the top edge to 400 below it, still over the hint; at 700
  // its lower edge is 100 above the screen.
  place->anchoredPosition = {0, 200};  // sliding up: the panel's lower edge still crosses the hint
  EXPECT_FALSE(drawn());
  place->anchoredPosition = {0, 700};  // off the top
  EXPECT_TRUE(drawn());
  // The splash is gone and the panel is off the top, so the dim is the one thing left that can
  // hide the hint.
  world->findByPath("Canvas/Dim")->setActive(true);
  EXPECT_FALSE(drawn()) << "a popup's dim over it";
  world->findByPath("Canvas/Dim")->setActive(false);
  EXPECT_TRUE(drawn());
}

}  // namespace
