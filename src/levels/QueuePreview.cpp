/*
 * Builds one queue on the first run and lays it out once; nothing is updated afterwards. The steps
 * depend on each other: the rule set comes first because the cards are made from it, then the
 * souls, then their cards, and only then can verdicts and marks be written out. The souls and rule
 * labels are kept as members so that the observed fields can report them.
 */
#include "QueuePreview.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "LevelContent.h"
#include "platform/scene/Fields.h"
#include "rules/GameError.h"
#include "souls/CharacterBuilder.h"

const sg::ComponentType& QueuePreview::staticType() {
  static const auto type =
      sg::ComponentType::of<QueuePreview>("QueuePreview", [](sg::Fields<QueuePreview>& f) {
        f.field("level", &QueuePreview::level, sg::IntRange{1});
        f.field("stage", &QueuePreview::stage, sg::IntRange{1, 3});
        f.field("spacing", &QueuePreview::spacing);
        f.field("turn", &QueuePreview::turn);
        f.field("rulesText", &QueuePreview::rulesText);
        f.field("cardTexts", &QueuePreview::cardTexts);
        f.observe("rules", [](const QueuePreview& p) { return p.rules; });
        f.observe("souls", [](const QueuePreview& p) {
          std::vector<sg::Handle<sg::GameObject>> roots;
          // An empty entry in the list becomes an empty handle, so positions still match the
          // queue.
          for (const auto& soul : p.souls) roots.emplace_back(soul ? &soul->gameObject() : nullptr);
          return roots;
        });
      });
  return type;
}

void QueuePreview::onFirstRun() {
  CharacterBuilder* builder = getComponent<CharacterBuilder>();
  if (!builder)
    throw GameError("QueuePreview on '" + gameObject().path() + "' has no CharacterBuilder beside it");
  std::optional<BigJudge> judge;
  // `judge` starts empty, so a level and stage without a rule set fail here with a GameError,
  // before `*judge` is read below.
  LevelContent::ConstructJugde(judge, level, stage);
  souls = LevelContent::CounstructQueue(*builder, level, stage);
  souls = LevelContent::ConstructIdCards(souls, *judge, level, stage);

  std::string line = "Level " + std::to_string(level) + ", stage " + std::to_string(stage) + ":";
  for (const JudgePtr& rule : judge->GetJudges()) {
    rules.push_back(rule->ToString());
    // The label has just been pushed, so size 1 means the first rule, which follows the colon
    // after a space; later ones get a comma.
    line += (rules.size() == 1 ? " " : ", ") + rules.back();
  }
  if (sg::Text* text = rulesText.get()) text->text = line;

  // The camera looks along -z, so the head of the queue stands at the largest x: leftmost on screen,
  // above the first card text. A queue shorter than the row of texts keeps to its start.
  const float middle = 0.5f * float(std::max(souls.size(), cardTexts.size()) - 1);
  for (size_t i = 0; i < souls.size(); ++i) {
    CharacterProperties& soul = soulAt(souls, i);
    // With six souls, six texts and spacing 0.55, middle is 2.5 and x runs from 1.375 down to
    // -1.375. Four souls over six texts keep the same middle and end at -0.275.
    soul.gameObject().setPosition({(middle - float(i)) * spacing, 0.0f, 0.0f});
    soul.gameObject().setRotation(glm::quat(glm::radians(glm::vec3(0.0f, turn, 0.0f))));
    // Souls beyond the last text still stand in the row, only without a description.
    if (i < cardTexts.size())
      if (sg::Text* text = cardTexts[i].get())
        text->text = describe(soul.GetIdCard(), judge->MakeJugde(soul.GetIdCard()));
  }
}

std::string QueuePreview::describe(const IdCard& card, bool heaven) {
  std::string out = card.name();
  // First name and surname on their own lines, so narrow columns stay readable.
  if (const auto space = out.find(' '); space != std::string::npos) out[space] = '\n';
  // The verdict comes from the rules and the marks from the card, so a soul can read HEAVEN and
  // still list a mark that no rule in force forbids.
  out += heaven ? "\nHEAVEN" : "\nHELL";
  if (card.halo()) out += "\nhalo";
  if (card.horns()) out += "\nhorns";
  if (card.tail()) out += "\ntail";
  if (card.devilEyes()) out += "\ndevil eyes";
  if (card.crimes()) out += "\ncrimes";
  return out;
}
