// The identity card as the player reads it, soul after soul, on the queues of each level and stage.
#include <algorithm>
#include <string>
#include <vector>

#include "gate/GateFixture.h"
#include "platform/ui/Text.h"
#include "rules/TextHandler.h"

namespace {

using IdCardViewerTest = gate_testing::GateTest;

bool listed(const auto& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// Every card reads the soul's name and its body's gender; the deed line is left out on level 1's first
// queue, holds the queue's scripted deed on its next two, and a drawn deed from then on: a bad one for
// a soul with crimes, unless the card carries its own.
TEST_F(IdCardViewerTest, TheCardReadsNameBodyGenderAndTheDeedLineOfItsStage) {
  enum class Deed { None, Scripted, Drawn };
  struct Case {
    int level, stage;
    Deed deed;
    std::vector<std::string> scripted;  // the full card of each soul (None) or its deed (Scripted)
  };
  const Case cases[] = {
      {1,
       1,
       Deed::None,
       {"\u2022 Barry Stewart\n\u2022 Male\n", "\u2022 Emily Hamphrey\n\u2022 Female\n",
        "\u2022 Doris Dutton\n\u2022 Female\n", "\u2022 Julian Sims\n\u2022 Male\n",
        "\u2022 Anthony Mathew\n\u2022 Male\n", "\u2022 Candice Cramer\n\u2022 Female\n"}},
      {1,
       2,
       Deed::Scripted,
       {"Worships Satan", "Loves cats", "Stole an icecream from a kid once", "Respects Americans", "Racist",
        "Was a criminal"}},
      {1,
       3,
       Deed::Scripted,
       {"Loves birds", "Respects Chinese", "Crazy feminist", "Likes drawing", "Vegetarian",
        "Was a criminal"}},
      {2, 1, Deed::Drawn, {}},
      {3, 3, Deed::Drawn, {}},
      {6, 2, Deed::Drawn, {}},
  };
  bool dataDisagreed = false;  // a card whose own gender is not its body's was read
  for (const Case& c : cases) {
    openGate({{"Level", c.level}});
    playIntro();
    if (c.stage != 1) {
      game().stage = c.stage;
      game().StartLevel();
    }
    tapScene();
    for (size_t i = 0; !turn().passers.empty(); ++i) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " stage " + std::to_string(c.stage) + " soul " +
                   std::to_string(i + 1));
      ASSERT_TRUE(cardOpen());
      const std::string text = component<sg::Text>("UI/Canvas/Card/Text").text;
      const IdCard card = head().GetIdCard();
      const bool male = head().gender == Gender::Male;
      dataDisagreed = dataDisagreed || card.gender() != head().gender;
      const std::string top = "\u2022 " + card.name() + "\n\u2022 " + (male ? "Male" : "Female") + "\n";
      ASSERT_TRUE(text.starts_with(top)) << text;
      const std::string firstName = card.name().substr(0, card.name().find(' '));
      EXPECT_TRUE(male ? listed(TextHandler::maleName, firstName)
                       : listed(TextHandler::femaleName, firstName))
          << firstName << " is not a first name for the body";
      const std::string deed = text.substr(top.size());
      switch (c.deed) {
        case Deed::None:
          EXPECT_EQ(text, c.scripted.at(i));
          break;
        case Deed::Scripted:
          EXPECT_EQ(deed, "\u2022 " + c.scripted.at(i));
          break;
        case Deed::Drawn:
          ASSERT_TRUE(deed.starts_with("\u2022 ")) << text;
          if (!card.customCriminal().empty()) {
            EXPECT_EQ(deed, "\u2022 " + card.customCriminal());
          } else {
            EXPECT_TRUE(card.crimes() ? listed(TextHandler::badActs, deed.substr(4))
                                      : listed(TextHandler::goodActs, deed.substr(4)))
                << deed << (card.crimes() ? " for a soul with crimes" : " for a soul without");
          }
          break;
      }
      judge(true);
    }
  }
  EXPECT_TRUE(dataDisagreed) << "no card tells whether the gender line follows the body";
}

}  // namespace
