/*
 * Presents a finished queue's result and pays for it. The object is hidden by scale and not
 * deactivated, so the first run can note the laid-out scale that Show later restores. Show closes
 * the card, tucks the rules away and disables both components before it fills in the result; Hide
 * enables them again but reopens neither, so the two calls belong in pairs.
 */
#include "PopUpWon.h"

#include "gate/AcceptList.h"
#include "gate/IdCardViewer.h"
#include "gate/LevelText.h"
#include "gate/QueueText.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "registry/LinkManager.h"
#include "wallet/Money.h"

const sg::ComponentType& PopUpWon::staticType() {
  static const auto type = sg::ComponentType::of<PopUpWon>("PopUpWon", [](sg::Fields<PopUpWon>& f) {
    f.field("queueText", &PopUpWon::queueText);
    f.field("levelText", &PopUpWon::levelText);
    f.field("money", &PopUpWon::money);
    f.field("StarActive", &PopUpWon::StarActive);
    f.field("StarDisable", &PopUpWon::StarDisable);
    f.field("stars", &PopUpWon::stars);
    f.field("dim", &PopUpWon::dim);
    f.field("mistakesText", &PopUpWon::mistakesText);
    f.observe("originalScale", [](const PopUpWon& p) { return p.originalScale; });
  });
  return type;
}

void PopUpWon::onFirstRun() {
  LinkManager::popupWon = sg::Handle<PopUpWon>(this);
  // Must be noted before the next line sets the scale to zero, or Show would bring the popup up at
  // no size.
  originalScale = gameObject().localScale();
  gameObject().setLocalScale(glm::vec3(0.0f));
  showDim(false);
}

void PopUpWon::showDim(bool shown) {
  if (sg::GameObject* d = dim.get()) d->setActive(shown);
}

void PopUpWon::HideOther() {
  if (IdCardViewer* card = LinkManager::GetIdCardViewer()) {
    card->View(false);
    card->setEnabled(false);
  }
  // View(true) tucks the rules away; it does not open them.
  if (AcceptList* rules = LinkManager::acceptList->get()) {
    rules->View(true);
    rules->setEnabled(false);
  }
}

std::string PopUpWon::MistakesText(int mistakes) {
  if (mistakes <= 0) return "No mistakes";
  return std::to_string(mistakes) + (mistakes == 1 ? " mistake" : " mistakes");
}

// Each call pays, so it belongs once to each finished queue. Two stars light the first two images,
// dim the rest, show "20" and pay 20 cash along with the star count of 2.
void PopUpWon::Show(int level, int queue, int starCount, int mistakes) {
  HideOther();
  gameObject().setLocalScale(originalScale);
  showDim(true);
  if (LevelText* t = levelText.get()) t->SetLevel(level);
  if (QueueText* t = queueText.get()) t->SetStage(queue);
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->sprite = int(i) < starCount ? StarActive : StarDisable;
  if (sg::Text* t = mistakesText.get()) t->text = MistakesText(mistakes);
  if (sg::Text* t = money.get()) t->text = std::to_string(starCount * 10);
  Money::Pay(starCount * 10, starCount);
}

void PopUpWon::Hide() {
  if (AcceptList* rules = LinkManager::acceptList->get()) rules->setEnabled(true);
  if (IdCardViewer* card = LinkManager::GetIdCardViewer()) card->setEnabled(true);
  gameObject().setLocalScale(glm::vec3(0.0f));
  showDim(false);
}
