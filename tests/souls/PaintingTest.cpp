// Painting: skin, mouth and eyes of a new soul, the two random garment schemes and their bounds, the
// eyebrows matching the hair, the per-soul reseeding, given colours, and the fixed palette.
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/HsvTesting.h"
#include "platform/core/Random.h"
#include "souls/ColorsBase.h"
#include "souls/Face.h"
#include "souls/SoulFixture.h"

namespace soul_testing {
namespace {

using Painting = SoulTest;
using sg::testing::rgbToHsv;
using ::testing::Contains;

TEST_F(Painting, NewSoulGetsSkinOfItsRaceSmileAndEyesOfItsKind) {
  struct Case {
    Gender gender;
    Race race;
    const std::vector<std::string>* eyes;
  };
  // Asian appears with both genders because its eye list does not depend on gender, unlike those
  // of the other two races.
  for (const Case& c : std::vector<Case>{{Gender::Male, Race::Euro, &Pictures::maleEyes},
                                         {Gender::Female, Race::Afro, &Pictures::femaleEyes},
                                         {Gender::Male, Race::Asian, &Pictures::asianEyes},
                                         {Gender::Female, Race::Asian, &Pictures::asianEyes}}) {
    CharacterProperties& soul = plainSoul(c.gender, c.race);
    // The race's number is the index into kSkins, so reordering either one breaks this. Afro, for
    // example, is 2.
    for (const auto& part : soul.bodyParts) EXPECT_EQ(colorOf(part), kSkins[size_t(c.race)]);
    EXPECT_EQ(spriteOf(soul.face->mounth), Pictures::mouths(c.gender)[0]);
    EXPECT_THAT(*c.eyes, Contains(spriteOf(soul.face->eyes)));
  }
}

TEST_F(Painting, RandomColoursComeInTwoSchemesWithinTheirBounds) {
  int twoTone = 0, threeColour = 0;
  // Which scheme a soul gets is random, so the loop paints 40 and sorts them by what it finds; the
  // last two checks need at least six of each.
  for (int i = 0; i < 40; ++i) {
    CharacterProperties& soul = randomSoul();
    const glm::vec4 hair = colorOf(soul.hair), shirt = colorOf(soul.shirt), trousers = colorOf(soul.pants),
                    boots = colorOf(soul.boots), jacket = colorOf(soul.outfit);
    // Hair and eyebrows share one bright colour.
    EXPECT_EQ(colorOf(soul.brows[0]), hair);
    EXPECT_NEAR(rgbToHsv(hair).y, 0.73f, 1e-4f);
    EXPECT_NEAR(rgbToHsv(hair).z, 1.0f, 1e-6f);
    EXPECT_EQ(hair.a, 1.0f);
    for (const glm::vec4& c : {shirt, boots, jacket}) {
      EXPECT_NEAR(rgbToHsv(c).z, 1.0f, 1e-6f);
      EXPECT_GE(rgbToHsv(c).y, 0.68f - 1e-4f);
      EXPECT_LE(rgbToHsv(c).y, 0.73f + 1e-4f);
      EXPECT_EQ(c.a, 1.0f);
    }
    // Trousers at 0.8 times the shirt mark the two-tone scheme. The shirt's brightness is 1, so
    // these trousers have brightness 0.8 and cannot be taken for those of the other scheme, whose
    // brightness is 1. The comparison is exact, so the factor must be applied in the same way as
    // here.
    if (trousers == glm::vec4(0.8f * shirt.r, 0.8f * shirt.g, 0.8f * shirt.b, 1.0f)) {
      ++twoTone;
      EXPECT_EQ(jacket, boots);
    } else {
      ++threeColour;
      EXPECT_EQ(boots, shirt);
      EXPECT_NEAR(rgbToHsv(trousers).z, 1.0f, 1e-6f);
      EXPECT_NE(jacket, shirt);
    }
  }
  EXPECT_GT(twoTone, 5);
  EXPECT_GT(threeColour, 5);
}

// The garment colours come from the soul's own seed: repainting one soul gives its shirt the same
// colour whatever the generator did meanwhile, and two souls of one frame differ.
TEST_F(Painting, GarmentColoursAreReseededPerSoul) {
  CharacterProperties& a = randomSoul();
  CharacterProperties& b = randomSoul();
  EXPECT_NE(colorOf(a.shirt), colorOf(b.shirt));
  const glm::vec4 first = colorOf(a.shirt);
  // Moves the generator to a state unrelated to the soul. If PaintStuff drew from it without
  // reseeding, the shirt would be expected to change.
  sg::Random::seed(12345);
  painter->PaintStuff(a);
  EXPECT_EQ(colorOf(a.shirt), first);
}

TEST_F(Painting, GivenColoursGoToTheirSlotsAndTheEyebrowsTakeTheHairs) {
  CharacterProperties& soul = plainSoul(Gender::Male, Race::Euro, true);
  // The slots run hair, shirt, trousers, boots, jacket; the eyebrows have none of their own and
  // follow slot 0.
  EXPECT_EQ(colorOf(soul.hair), kFiveColors[0]);
  EXPECT_EQ(colorOf(soul.brows[0]), kFiveColors[0]);
  EXPECT_EQ(colorOf(soul.shirt), kFiveColors[1]);
  EXPECT_EQ(colorOf(soul.pants), kFiveColors[2]);
  EXPECT_EQ(colorOf(soul.boots), kFiveColors[3]);
  EXPECT_EQ(colorOf(soul.outfit), kFiveColors[4]);
}

TEST_F(Painting, TooFewColoursFailAfterPaintingTheSlotsBefore) {
  CharacterProperties& soul = plainSoul(Gender::Female);
  const std::vector<glm::vec4> three{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  // Three colours fill hair, shirt and trousers, then the missing fourth throws. Nothing is rolled
  // back, so the boots keep the colour from plainSoul.
  EXPECT_THROW(painter->PaintStuff(soul, three), std::out_of_range);
  EXPECT_EQ(colorOf(soul.hair), three[0]);
  EXPECT_EQ(colorOf(soul.pants), three[2]);
  EXPECT_EQ(colorOf(soul.boots), kFiveColors[3]);
}

TEST_F(Painting, CardEyesAreOrdinaryAndAsianForBothGenders) {
  // Repeated because a pick that varies between calls must stay inside its list each time.
  for (int i = 0; i < 20; ++i) {
    EXPECT_THAT(Pictures::asianEyes, Contains(painter->GetEyesForCard(Gender::Male, Race::Asian).name));
    EXPECT_THAT(Pictures::asianEyes, Contains(painter->GetEyesForCard(Gender::Female, Race::Asian).name));
    EXPECT_THAT(Pictures::maleEyes, Contains(painter->GetEyesForCard(Gender::Male, Race::Afro).name));
    EXPECT_THAT(Pictures::femaleEyes, Contains(painter->GetEyesForCard(Gender::Female, Race::Euro).name));
    EXPECT_THAT(Pictures::devilEyes, Contains(painter->GetEvilEyes().name));
  }
}

TEST_F(Painting, OutOfRangeRaceOrMoodFails) {
  // There are three skins and three mouths per gender, so 3 is the first index past the end of
  // both.
  EXPECT_THROW(painter->GetSkin(Race(3)), std::out_of_range);
  CharacterProperties& soul = plainSoul(Gender::Male);
  EXPECT_THROW(painter->SetMounth(*soul.face->mounth.get(), Mounth(3), Gender::Male), std::out_of_range);
}

TEST_F(Painting, PaletteFollowsItsHsvDefinition) {
  struct Case {
    const char* name;
    glm::vec4 color;
    glm::vec3 rgb;
  };
  // The expected values are written out in RGB. Red, for example, with value 1 and saturation 0.73
  // has its lower channels at 1 - 0.73 = 0.27.
  for (const Case& c : std::vector<Case>{{"white", ColorsBase::white, {1.0f, 0.9942f, 0.9890f}},
                                         {"black", ColorsBase::black, {0.0633f, 0.0635f, 0.0640f}},
                                         {"gray", ColorsBase::gray, {1.0f, 0.8411f, 0.7f}},
                                         {"red", ColorsBase::red, {1.0f, 0.27f, 0.27f}},
                                         {"orange", ColorsBase::orange, {1.0f, 0.6686f, 0.27f}},
                                         {"yellow", ColorsBase::yellow, {1.0f, 0.8832f, 0.27f}},
                                         {"lightYellow", ColorsBase::lightYellow, {1.0f, 0.9168f, 0.48f}},
                                         {"green", ColorsBase::green, {0.7576f, 1.0f, 0.27f}},
                                         {"blue", ColorsBase::blue, {0.27f, 0.3868f, 1.0f}},
                                         {"purple", ColorsBase::purple, {0.6845f, 0.333f, 0.9f}},
                                         {"brown", ColorsBase::brown, {0.24f, 0.1766f, 0.0816f}}}) {
    SCOPED_TRACE(c.name);
    // Channels rounded to four decimals may each be off by 0.00005, which over three channels
    // makes a distance of up to 0.000087; the tolerance of 0.0002 leaves room for that and for
    // float rounding.
    EXPECT_NEAR(glm::distance(glm::vec3(c.color), c.rgb), 0.0f, 2e-4f);
    EXPECT_EQ(c.color.a, 1.0f);
  }
}

}  // namespace
}  // namespace soul_testing
