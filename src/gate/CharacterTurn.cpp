/*
 * Carries a queue of souls from its building to its end. CreateQueue makes the rules first, then
 * the souls and their cards, stands them in line and opens the rule panel. Each swipe then arrives
 * in moveOut, which compares its direction with the answer of `judge` for the head soul, adds
 * mistakes to GameHandler's count and moves the line up. A routine follows: delayer holds swipes
 * off through the pause and shows the next card, while delayEnd clears the lists and raises
 * QueueEnded, on which GameHandler moves the stage on.
 */
#include "CharacterTurn.h"

#include <algorithm>

#include "gate/AcceptIcons.h"
#include "gate/AcceptList.h"
#include "gate/GameHandler.h"
#include "gate/IdCardViewer.h"
#include "gate/Satan.h"
#include "gate/Shines.h"
#include "gate/Swipe.h"
#include "gate/TutorialHand.h"
#include "gate/VerdictLine.h"
#include "levels/LevelContent.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "registry/LinkManager.h"
#include "souls/CharacterBuilder.h"
#include "souls/DissolveCharacter.h"
#include "souls/Mounth.h"
#include "souls/WalkTo.h"
#include "sound/VolumeMaster.h"

namespace {
// Every list made in a run gets its own number, as an identity hash would. The count starts at a
// random place per run (the generator is seeded from the clock at launch), so two launches do not
// build the same first queues.
sg::Resettable<int64_t> identityCount{-1};
// A negative count means none has been drawn yet, so the first call picks the random start.
// Multiplying by an odd number modulo 2^32 keeps different counts different while scattering
// neighbouring ones.
uint32_t nextIdentity() {
  if (identityCount.get() < 0) identityCount = sg::Random::range(0, 1 << 30);
  identityCount = identityCount.get() + 1;
  return uint32_t(identityCount.get()) * 2654435761u;
}
// Keeps the low 32 bits of the product, as an overflowing 32-bit multiplication would; the seed
// can therefore be negative.
int wrapSeed(uint64_t product) { return static_cast<int>(static_cast<uint32_t>(product)); }
float signedOffset(float low, float high) {
  const float size = sg::Random::range(low, high);
  return sg::Random::range(0, 2) == 1 ? size : -size;
}
}  // namespace

const sg::ComponentType& CharacterTurn::staticType() {
  static const auto type =
      sg::ComponentType::of<CharacterTurn>("CharacterTurn", [](sg::Fields<CharacterTurn>& f) {
        f.field("tutorialHand", &CharacterTurn::tutorialHand);
        f.field("delay", &CharacterTurn::delay);
        f.field("waitingGap", &CharacterTurn::waitingGap);
        f.field("leaveSpeed", &CharacterTurn::leaveSpeed);
        f.field("leaveDelay", &CharacterTurn::leaveDelay);
        f.field("leaveFade", &CharacterTurn::leaveFade);
        f.observe("passers", [](const CharacterTurn& t) { return t.passers; });
        f.observe("next", [](const CharacterTurn& t) { return t.next; });
        f.observe("tutorialOn", [](const CharacterTurn& t) { return t.tutorialOn; });
        f.observe("newRules", [](const CharacterTurn& t) { return t.newRules; });
      });
  return type;
}

// Has to run before GameHandler::onCreated, which calls CreateQueue straight away: with `builder`
// still empty that call throws.
void CharacterTurn::onCreated() {
  builder = getComponent<CharacterBuilder>();
  Swipe::swipeDir.add(this, &CharacterTurn::moveOut);
}

CharacterProperties* CharacterTurn::head() const { return passers.empty() ? nullptr : passers.front().get(); }

void CharacterTurn::CreateQueue(int level, int stage) {
  clearOldPeople();
  const bool followsOn = judge && level == builtLevel_ && stage == builtStage_ + 1;
  // Copied before ConstructJugde replaces `judge`. Stage 2 after stage 1 of the same level has
  // rules to compare with; a new level or a repeated stage has none, so no rule counts as new.
  const std::optional<BigJudge> before = followsOn ? judge : std::nullopt;
  LevelContent::ConstructJugde(judge, level, stage);
  builtLevel_ = level;
  builtStage_ = stage;
  newRules = judge ? AcceptIcons::NewRules(*judge, before) : std::vector<std::string>{};
  CharacterBuilder* b = builder.get();
  if (!b) throw GameError("the queue controller has no CharacterBuilder on its object");
  passers = LevelContent::CounstructQueue(*b, level, stage);
  passersIdentity_ = nextIdentity();
  passers = LevelContent::ConstructIdCards(passers, *judge, level, stage);
  SetPassersToPoints(passers);
  EveryLookAtCam();
  SetIdCard();
  ShowAcceptList(false);
  UpdateUI();
  next = true;
  tutorialOn = level == 1 && (stage == 1 || stage == 2);
  TutorialShow();
}

void CharacterTurn::clearOldPeople() {
  sg::World& world = sg::World::current();
  // Found by tag rather than through `passers`, because moveOut has already taken the judged souls
  // off that list while they may still be walking away.
  for (sg::GameObject* soul : world.findAllWithTag("Player")) world.destroy(soul);
}

void CharacterTurn::SetPassersToPoints(const SoulList& souls) {
  points.clear();
  pointsIdentity_ = nextIdentity();
  for (size_t i = 0; i < souls.size(); ++i) {
    // Seeding for each place makes its offset depend only on the queue's number and the place, not
    // on how many random draws came before.
    sg::Random::seed(wrapSeed(uint64_t(passersIdentity_) * (i + 1)));
    const float x = i == 0 ? 0.0f : signedOffset(0.05f, 0.3f);
    // With a waitingGap of 1.8 the souls stand at depths 0, 1.8, 2.1 and 2.4; the head is exactly
    // in the middle.
    points.emplace_back(x, 0.0f, i == 0 ? 0.0f : waitingGap + 0.3f * float(i - 1));
    if (CharacterProperties* soul = souls[i].get()) soul->gameObject().setPosition(points.back());
  }
}

void CharacterTurn::EveryLookAtCam() {
  sg::GameObject* camera = sg::World::current().findWithTag("MainCamera");
  if (!camera) return;
  const glm::vec3 c = camera->position();
  for (size_t i = 0; i < passers.size(); ++i) {
    CharacterProperties* soul = passers[i].get();
    if (!soul) continue;
    // Aims at the camera's position on the ground, so that a soul turns towards it without tilting
    // back.
    soul->gameObject().lookAt({c.x, 0.0f, c.z});
    if (i > 0) soul->gameObject().rotateSelf({0.0f, float(sg::Random::range(-30, 30)), 0.0f});
  }
}

void CharacterTurn::SetIdCard() {
  CharacterProperties* soul = head();
  IdCardViewer* viewer = LinkManager::GetIdCardViewer();
  if (!soul || !viewer) return;
  viewer->SetTexts(*soul);
  viewer->ready = true;
}

// With false the rules spread open and readyOnclick is set, so a tap is passed on to the card.
void CharacterTurn::ShowAcceptList(bool show) {
  AcceptList* list = LinkManager::GetAcceptList();
  if (!list) return;
  list->View(show);
  list->readyOnclick = !show;
}

void CharacterTurn::UpdateUI() {
  if (AcceptList* list = LinkManager::GetAcceptList()) list->SetTexts(*judge);
  startRoutine(SetIconsUI());
}

// The icon row registers itself in its first run, which can come after the first queue is built,
// so this tries again every 0.05 seconds. SetIcons goes first because it clears the tags MarkNew
// sets.
sg::Routine CharacterTurn::SetIconsUI() {
  for (;;) {
    if (AcceptIcons* icons = LinkManager::acceptIcons->get()) {
      icons->SetIcons(*judge);
      icons->MarkNew(newRules);
      co_return;
    }
    co_await sg::waitSeconds(0.05);
  }
}

void CharacterTurn::ShowIdCard(bool show) {
  CharacterProperties* soul = head();
  IdCardViewer* viewer = LinkManager::GetIdCardViewer();
  if (!soul || !viewer) return;
  viewer->View(show, soul);
  viewer->ready = show;
}

void CharacterTurn::TutorialShow() {
  if (!tutorialOn) return;
  if (!LinkManager::tutorialHand->get()) LinkManager::tutorialHand = tutorialHand.get();
  TutorialHand* hand = LinkManager::tutorialHand->get();
  CharacterProperties* soul = head();
  if (hand && soul && judge) hand->ViewHand(judge->MakeJugde(soul->GetIdCard()));
}

void CharacterTurn::moveOut(int dir) {
  CharacterProperties* soul = head();
  // A swipe made during the pause or after the last soul is dropped, not kept for later.
  if (!next || !soul || !judge) return;
  const bool mayEnter = judge->MakeJugde(soul->GetIdCard());
  GameHandler* game = LinkManager::gameHandler->get();
  if (dir < 1) {
    if (Shines* shine = LinkManager::hellShine->get()) shine->View();
    soul->SetEmotion(Mounth::Bad);
    if (mayEnter) {
      Satan::View();
      if (game) ++game->mistakes;
    }
  } else {
    if (Shines* shine = LinkManager::heavenShine->get()) shine->View();
    soul->SetEmotion(Mounth::Great);
    if (!mayEnter) {
      Satan::View();
      if (game) ++game->mistakes;
    }
  }
  const bool right = dir < 1 ? !mayEnter : mayEnter;
  if (!right) mistakeMade.raise(VerdictLine::Reason(*judge, soul->GetIdCard(), dir >= 1));
  verdictGiven.raise(right);
  Leave(*soul, dir);
  // Everyone moves down one index, so passers[i] now belongs at points[i]. Of four souls three
  // remain and take places 0 to 2; `points` keeps its length and the last place stays empty.
  passers.erase(passers.begin());
  RandomingPoints();
  if (CharacterProperties* newHead = head()) newHead->MoveToPosition(points[0], false);
  for (size_t i = 1; i < passers.size() && i < points.size(); ++i)
    if (CharacterProperties* s = passers[i].get()) s->MoveToPosition(points[i], true);
  startRoutine(passers.empty() ? delayEnd() : delayer());
}

// The judged soul is seen going: to heaven on the right, up towards the light of the gate; to hell on
// the left, down through the ground into the glow. It fades out on the way and is gone with it. The
// paths stay within the picture of the narrowest screen for as long as the soul shows.
void CharacterTurn::Leave(CharacterProperties& soul, int dir) {
  const glm::vec3 exit = dir < 1 ? glm::vec3(-1.2f, -1.3f, 1.2f) : glm::vec3(1.1f, 1.5f, 3.6f);
  sg::GameObject& body = soul.gameObject();
  if (WalkTo* walk = body.getComponent<WalkTo>()) walk->speed = leaveSpeed;
  soul.MoveToPosition(exit, true);
  body.addComponent<Entity::DissolveCharacter>([&](Entity::DissolveCharacter& fade) {
    fade.solvingMode = Entity::DissolveCharacter::mode::Solve;
    // A leaveFade of 0.8 seconds gives a speed of 1.25. The lower bound of 0.01 prevents a
    // division by zero.
    fade.dissolveSpeed = 1.0f / std::max(leaveFade, 0.01f);
    fade.dissolveDelay = leaveDelay;
  });
}

// Only the sideways offsets of the waiting places change; place 0 stays in the middle and the
// depths are kept. Time counts in whole seconds here, so calls within the same second give the
// same offsets.
void CharacterTurn::RandomingPoints() {
  const uint64_t seconds = uint64_t(sg::Time::time());
  for (size_t index = 1; index < points.size(); ++index) {
    sg::Random::seed(wrapSeed(uint64_t(pointsIdentity_) * index * seconds));
    points[index].x = signedOffset(0.1f, 0.35f);
  }
}

sg::Routine CharacterTurn::delayer() {
  // Without this a second swipe during the pause would judge the new head before its card has been
  // shown.
  next = false;
  // moveOut has already erased the judged soul, so the card is handled for the next one.
  ShowIdCard(false);
  VolumeMaster::SetVolume(1.0f);
  co_await sg::waitSeconds(delay);
  pauseEnded.raise();
  next = true;
  ShowIdCard(true);
  for (Shines* shine : {LinkManager::heavenShine->get(), LinkManager::hellShine->get()})
    if (shine) shine->Leave();
  TutorialShow();
  VolumeMaster::SetVolume(0.6f);
}

// `next` is left alone here: `passers` is empty, so moveOut finds no head and ignores swipes.
sg::Routine CharacterTurn::delayEnd() {
  co_await sg::waitSeconds(delay);
  pauseEnded.raise();
  // Cleared before the announcement, or a listener that built a new queue at once would have it
  // wiped.
  ClearData();
  QueueEnded.raise();
}

void CharacterTurn::ClearData() {
  for (const auto& soul : passers)
    if (CharacterProperties* s = soul.get()) sg::World::current().destroy(&s->gameObject());
  passers.clear();
  points.clear();
}
