// Soul assembly: garment picks, the jacket and body-mesh rules, the shirt swap, failures before anything
// is taken, and the card shown on the body.
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "rules/GameError.h"
#include "souls/EyesWink.h"
#include "souls/Face.h"
#include "souls/Preset.h"
#include "souls/SoulFixture.h"
#include "souls/WalkTo.h"

namespace soul_testing {
namespace {

using Assembly = SoulTest;

// An empty handle gives a readable text, so a garment that was not taken fails a comparison
// instead of being dereferenced.
std::string nameOf(const sg::Handle<sg::GameObject>& o) { return o ? o->name() : "<none>"; }

TEST_F(Assembly, IndexedPicksTakeTheListedCandidatesAndPruneTheRest) {
  // The ids run in garment order. In the third case the ones, at the first, second and last place,
  // move hair, shirt and jacket to their second candidate, while the two zeros take the only pants
  // and boots.
  struct Case {
    Gender gender;
    std::vector<int> stuffId;
    std::string hair, shirt, jacket;
  };
  for (const Case& c : std::vector<Case>{{Gender::Male, {0, 0, 0, 0, 0}, "HairM0", "ShirtM0", "JacketM0"},
                                         {Gender::Female, {0, 0, 0, 0, 0}, "HairF0", "ShirtF0", "JacketF0"},
                                         {Gender::Male, {1, 1, 0, 0, 1}, "HairM1", "ShirtM1", "JacketM1"}}) {
    SCOPED_TRACE(c.hair);
    CharacterProperties& soul = givenSoul(c.gender, Race::Euro, c.stuffId, kFiveColors, false);
    const std::string g = genderLetter(c.gender);
    EXPECT_EQ(nameOf(soul.hair), c.hair);
    EXPECT_EQ(nameOf(soul.shirt), c.shirt);
    EXPECT_EQ(nameOf(soul.pants), "Pants" + g + "0");
    EXPECT_EQ(nameOf(soul.boots), "Boots" + g + "0");
    EXPECT_EQ(nameOf(soul.outfit), c.jacket);
    sg::GameObject& root = soul.gameObject();
    // Pruned objects have only been marked for destruction until now; the step removes them, so
    // the search below sees the final soul.
    world->step();
    // Only the picks of the soul's gender remain; both presets and every other candidate are gone.
    for (const char* gone :
         {"PresetM", "PresetF", "HairM0", "HairM1", "HairF0", "HairF1", "ShirtM0", "ShirtM1", "ShirtF0",
          "ShirtF1", "JacketM0", "JacketM1", "JacketF0", "JacketF1", "PantsM0", "PantsF0"}) {
      // The names of the picks are in the list too, so both outcomes are tested. In the first case
      // HairM0, ShirtM0, JacketM0 and PantsM0 must be found and the other twelve names must not.
      const bool kept = gone == c.hair || gone == c.shirt || gone == c.jacket || gone == "Pants" + g + "0";
      // A candidate can hang directly below the soul or below its Head, so both paths are tried
      // before it counts as gone.
      const sg::GameObject* found =
          root.find(gone) ? root.find(gone) : root.find(std::string("Head/") + gone);
      EXPECT_EQ(found != nullptr, kept) << gone;
    }
    sg::destroy(&root);
    world->step();
  }
}

TEST_F(Assembly, RandomPickFromASingleCandidateAlwaysTakesIt) {
  for (int i = 0; i < 12; ++i) {
    CharacterProperties& soul = randomSoul();
    const std::string g = genderLetter(soul.gender);
    EXPECT_EQ(nameOf(soul.pants), "Pants" + g + "0");
    EXPECT_EQ(nameOf(soul.boots), "Boots" + g + "0");
    // Hair has two candidates per gender, so only the prefix is certain. rfind with position 0
    // matches at the start of the name and nowhere else.
    EXPECT_TRUE(nameOf(soul.hair).rfind("Hair" + g, 0) == 0) << nameOf(soul.hair);
  }
}

// Which body mesh stays, and whether the shirt became its jacket variant, by gender and jacket.
TEST_F(Assembly, JacketDecidesBodyMeshAndShirtVariant) {
  // A man without a jacket is the one case that keeps Body0; the other three keep Body1.
  struct Case {
    Gender gender;
    bool outfit;
    std::string keptMesh, goneMesh;
  };
  for (const Case& c : std::vector<Case>{{Gender::Male, false, "Body0", "Body1"},
                                         {Gender::Male, true, "Body1", "Body0"},
                                         {Gender::Female, false, "Body1", "Body0"},
                                         {Gender::Female, true, "Body1", "Body0"}}) {
    SCOPED_TRACE(std::string(c.gender == Gender::Male ? "male" : "female") + (c.outfit ? ", jacket" : ""));
    CharacterProperties& soul = plainSoul(c.gender, Race::Euro, c.outfit);
    const std::string g = genderLetter(c.gender);
    sg::GameObject& root = soul.gameObject();
    // The jacket is picked whether or not it is worn. Without it the object is merely inactive, so
    // the handle stays valid.
    EXPECT_EQ(soul.outfit->activeSelf(), c.outfit);
    // Painted after the swap: the shirt colour is on whatever `shirt` is now; the jacket is painted
    // even when hidden.
    EXPECT_EQ(colorOf(soul.shirt), kFiveColors[1]);
    EXPECT_EQ(colorOf(soul.outfit), kFiveColors[4]);
    if (c.outfit) {
      // With a jacket the handle has moved on, for example from ShirtM0 to ShirtM0J, so later work
      // on the soul's shirt reaches the variant.
      EXPECT_EQ(nameOf(soul.shirt), "Shirt" + g + "0J");
      EXPECT_TRUE(soul.shirt->activeSelf());
    } else {
      EXPECT_EQ(nameOf(soul.shirt), "Shirt" + g + "0");
    }
    world->step();
    EXPECT_NE(root.find(c.keptMesh), nullptr);
    EXPECT_EQ(root.find(c.goneMesh), nullptr);
    // The original shirt goes when its variant takes over. The variant must outlive it, which the
    // search for the J name further down confirms.
    EXPECT_EQ(root.find("Shirt" + g + "0") != nullptr, !c.outfit);
    // The unpicked shirt's variant stays in the soul, hidden.
    ASSERT_NE(root.find("Shirt" + g + "1J"), nullptr);
    EXPECT_FALSE(root.find("Shirt" + g + "1J")->activeSelf());
    world->step();  // the kept shirt's dress first runs: its variant stays hidden unless worn
    EXPECT_EQ(root.find("Shirt" + g + "0J")->activeSelf(), c.outfit);
    sg::destroy(&root);
    world->step();
  }
}

TEST_F(Assembly, NoseOfTheOtherGenderGoes) {
  for (Gender gender : {Gender::Male, Gender::Female}) {
    sg::GameObject& root = plainSoul(gender).gameObject();
    world->step();
    // Both noses are looked up for each gender, so removing both or neither fails as well as
    // removing the wrong one.
    EXPECT_EQ(root.find("Head/NoseM") != nullptr, gender == Gender::Male);
    EXPECT_EQ(root.find("Head/NoseF") != nullptr, gender == Gender::Female);
    sg::destroy(&root);
    world->step();
  }
}

TEST_F(Assembly, RandomJacketComesUpBothWays) {
  int shown = 0;
  const int souls = 40;
  for (int i = 0; i < souls; ++i) shown += randomSoul().outfit->activeSelf() ? 1 : 0;
  // Between 6 and 34 jackets in 40 souls will do. The range leaves much room for chance but
  // catches a jacket that is nearly always or nearly never shown.
  EXPECT_GT(shown, 5);
  EXPECT_LT(shown, souls - 5);
}

// A failing creation leaves the partly assembled copy in the scene; the garment-index checks come before
// any garment is taken.
TEST_F(Assembly, FailuresNameTheFaultAndComeBeforeTheFaultyPick) {
  struct Case {
    std::string name;
    SoulShape shape;
    std::vector<int> stuffId;  // empty: a random soul
    std::string message;
    // Whether hair was already taken at the failure. Hair is picked before the shirt, so a soul
    // without shirts fails with its hair set, while a wrong id count or index fails with nothing
    // set.
    bool anyTaken;
  };
  SoulShape noShirts;
  noShirts.shirts = 0;
  // The two empty-list messages differ only in their capital letter, "Count it 0" for an indexed
  // pick and "count it 0" for a random one, so the exact comparison also shows which path failed.
  // Index 2 is the first one past the end, as there are two hairs.
  for (const Case& c : std::vector<Case>{
           {"four ids", {}, {0, 0, 0, 0}, "Id's count is not correct", false},
           {"six ids", {}, {0, 0, 0, 0, 0, 0}, "Id's count is not correct", false},
           {"index at the end", {}, {2, 0, 0, 0, 0}, "Id is out of range", false},
           {"indexed pick from an empty list", noShirts, {0, 0, 0, 0, 0}, "Count it 0", true},
           {"random pick from an empty list", noShirts, {}, "count it 0", true},
       }) {
    SCOPED_TRACE(c.name);
    useShape(c.shape);
    try {
      if (c.stuffId.empty()) {
        randomSoul();
      } else {
        givenSoul(Gender::Male, Race::Euro, c.stuffId, kFiveColors, true);
      }
      ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), c.message.c_str());
    }
    // The exception left the caller without a soul, so the partly built one is looked up in the
    // scene. This works because each round destroys its soul before the next one starts.
    CharacterProperties* soul = world->findComponent<CharacterProperties>();
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(bool(soul->hair), c.anyTaken);
    EXPECT_FALSE(soul->shirt);
    // Nothing was pruned: the presets still hold their lists.
    for (const auto& preset : soul->GenderPresets) EXPECT_FALSE(preset->destroyRequested());
    sg::destroy(&soul->gameObject());
    world->step();
  }
}

TEST_F(Assembly, NegativeIndexFailsAsTheListDoes) {
  // Only the type is checked here, unlike the table above, which compares the text. The index -1
  // lies before the list, while 2 in that table lies just past its end.
  EXPECT_THROW(givenSoul(Gender::Female, Race::Euro, {-1, 0, 0, 0, 0}, kFiveColors, false),
               std::out_of_range);
}

TEST_F(Assembly, WithoutTwoBodyMeshesOnlyLogsAndKeepsTheShirt) {
  SoulShape shape;
  shape.meshArray = false;
  useShape(shape);
  CharacterProperties& soul = plainSoul(Gender::Male, Race::Euro, true);
  // The text is compared as it is logged, spelling included, so changing the log call means
  // changing this line too.
  EXPECT_TRUE(logs.has(sg::log::Level::Warning, {"waring, no meshArray"}));
  // Even though a jacket was asked for, the swap to ShirtM0J does not happen. Painting still goes
  // on afterwards, and both body meshes stay because no choice between them was made.
  EXPECT_EQ(nameOf(soul.shirt), "ShirtM0");
  EXPECT_EQ(colorOf(soul.shirt), kFiveColors[1]);
  world->step();
  EXPECT_NE(soul.gameObject().find("Body0"), nullptr);
  EXPECT_NE(soul.gameObject().find("Body1"), nullptr);
}

TEST_F(Assembly, JacketOverAShirtWithoutVariantFailsClearly) {
  SoulShape shape;
  shape.dressOnShirts = false;
  useShape(shape);
  try {
    plainSoul(Gender::Male, Race::Euro, true);
    ADD_FAILURE() << "no failure";
  } catch (const GameError& e) {
    // The message has to name both the shirt and the component it lacks, so that the faulty
    // garment can be found; the rest of the wording is free.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("ShirtM0"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("ReplaceableDress"));
  }
}

TEST_F(Assembly, IdleAnimationSpeedIsDrawnAtCreation) {
  for (int i = 0; i < 10; ++i) {
    const float speed = randomSoul().getComponent<sg::Animator>()->speed;
    EXPECT_GE(speed, 0.6f);
    EXPECT_LE(speed, 1.2f);
  }
}

TEST_F(Assembly, RandomSoulsDrawGenderAndRaceWithinTheirRanges) {
  std::set<int> genders, races;
  for (int i = 0; i < 40; ++i) {
    CharacterProperties& soul = randomSoul();
    genders.insert(int(soul.gender));
    races.insert(int(soul.race));
  }
  // Comparing whole sets checks two things at once: no value outside the range turned up, and each
  // value inside it did. With even draws, 40 souls miss one of the three races about 3 times in 10
  // million.
  EXPECT_EQ(genders, (std::set<int>{0, 1}));
  EXPECT_EQ(races, (std::set<int>{0, 1, 2}));
}

// Souls reseed from identity numbers; those shift with the run's seed, so a new launch does not rebuild
// the souls of the last one, while a run repeated with one seed does.
TEST_F(Assembly, SoulsDependOnTheRunSeedNotOnlyOnInstanceNumbers) {
  const auto looks = [this](int runSeed) {
    // The restart comes first and the seed second, so nothing the restart does to the generator
    // can change the starting point of the run.
    restartWorld();
    sg::Random::seed(runSeed);
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) {
      CharacterProperties& soul = randomSoul();
      const glm::vec4 shirt = colorOf(soul.shirt);
      // Hair and race have few combinations, so two runs could agree on them by chance. The red
      // and green of the shirt as decimal text make such a match very unlikely.
      out.push_back(nameOf(soul.hair) + std::to_string(int(soul.race)) + std::to_string(shirt.r) +
                    std::to_string(shirt.g));
    }
    return out;
  };
  const auto first = looks(1);
  EXPECT_EQ(looks(1), first);
  EXPECT_NE(looks(2), first);
}

TEST_F(Assembly, CardMarksFollowEveryCallAndDevilEyesStay) {
  CharacterProperties& soul = plainSoul(Gender::Male);
  const auto marks = [&soul] {
    // The first card has horns, devil eyes and a halo, which shows the first two objects. The
    // second has only a tail, which shows the third and must hide the other two again.
    return std::vector<bool>{soul.misc[0]->activeSelf(), soul.misc[1]->activeSelf(),
                             soul.misc[2]->activeSelf()};
  };
  const std::string ordinary = spriteOf(soul.face->eyes);
  EXPECT_THAT(Pictures::maleEyes, ::testing::Contains(ordinary));

  soul.SetIdCard(IdCard("A", 30, Gender::Male, true, false, true, false, true));
  EXPECT_EQ(marks(), (std::vector<bool>{true, true, false}));
  const std::string devil = spriteOf(soul.face->eyes);
  EXPECT_THAT(Pictures::devilEyes, ::testing::Contains(devil));
  // The open-eye picture kept by EyesWink must be the devil one as well, not the ordinary one the
  // soul started with.
  EXPECT_EQ(soul.getComponent<EyesWink>()->open.name, devil);

  soul.SetIdCard(IdCard("B", 30, Gender::Male, false, true, false, false, false));
  EXPECT_EQ(marks(), (std::vector<bool>{false, false, true}));
  // The second card has no devil eyes, yet the picture stays: the marks in misc can be undone by a
  // later card, the eyes cannot.
  EXPECT_EQ(spriteOf(soul.face->eyes), devil);
  EXPECT_EQ(soul.GetIdCard().name(), "B");
}

TEST_F(Assembly, NameDeedAndDeedLineChangeOnlyTheStoredCard) {
  CharacterProperties& soul = plainSoul(Gender::Female, Race::Afro);
  soul.SetIdCard(IdCard("", 0, Gender::Female, false, false, false, true, true));
  // The eyes are read after the card is set and before the three setters, so any change found at
  // the end comes from the setters.
  const std::string eyes = spriteOf(soul.face->eyes);
  soul.SetName("Doris Dutton");
  soul.SetCrime("Racist");
  soul.ShowCrime(false);
  const IdCard card = soul.GetIdCard();
  EXPECT_EQ(card.name(), "Doris Dutton");
  EXPECT_EQ(card.customCriminal(), "Racist");
  EXPECT_FALSE(card.showCriminal());
  EXPECT_TRUE(card.crimes());
  EXPECT_TRUE(card.halo());
  EXPECT_TRUE(soul.misc[0]->activeSelf());
  EXPECT_EQ(spriteOf(soul.face->eyes), eyes);
}

TEST_F(Assembly, MoodPicksTheMouthOfTheSoulsGender) {
  for (Gender gender : {Gender::Male, Gender::Female}) {
    CharacterProperties& soul = plainSoul(gender);
    // The list is not in order of mood: entry 0 is the starting smile, 1 belongs to Great and 2 to
    // Bad.
    const auto& mouths = Pictures::mouths(gender);
    EXPECT_EQ(spriteOf(soul.face->mounth), mouths[0]);  // a new soul smiles
    soul.SetEmotion(Mounth::Bad);
    EXPECT_EQ(spriteOf(soul.face->mounth), mouths[2]);
    soul.SetEmotion(Mounth::Great);
    EXPECT_EQ(spriteOf(soul.face->mounth), mouths[1]);
  }
}

TEST_F(Assembly, BuilderFormsForwardToTheTemplate) {
  // Each longer form adds arguments to the one before, and the check after each call looks at
  // something the added arguments decide: the picked hair, the pants colour, the shown jacket.
  CharacterBuilder& b = builder();
  CharacterProperties& random = soulOn(b.CreateCharacter());
  EXPECT_TRUE(random.hair);
  CharacterProperties& given = soulOn(b.CreateCharacter(Gender::Female, Race::Asian, {1, 1, 0, 0, 1}));
  EXPECT_EQ(nameOf(given.hair), "HairF1");
  EXPECT_EQ(given.race, Race::Asian);
  CharacterProperties& colored =
      soulOn(b.CreateCharacter(Gender::Male, Race::Afro, {0, 0, 0, 0, 0}, kFiveColors));
  EXPECT_EQ(colorOf(colored.pants), kFiveColors[2]);
  CharacterProperties& dressed =
      soulOn(b.CreateCharacter(Gender::Male, Race::Afro, {0, 0, 0, 0, 0}, kFiveColors, true));
  EXPECT_TRUE(dressed.outfit->activeSelf());
}

TEST_F(Assembly, BuilderWithoutTemplateFailsClearly) {
  // A builder added in code has no template set, and it must report that as a GameError when asked
  // for a soul.
  CharacterBuilder* empty = world->create("Q")->addComponent<CharacterBuilder>();
  EXPECT_THROW(empty->CreateCharacter(), GameError);
}

}  // namespace
}  // namespace soul_testing
