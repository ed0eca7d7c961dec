// The card photo: each layer rebuilt from the soul.
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "souls/CardPhoto.h"
#include "souls/EyesWink.h"
#include "souls/Face.h"
#include "souls/SoulFixture.h"

namespace soul_testing {
namespace {

// Builds a card with eight image layers and a CardPhoto that refers to them by path, so a layer's
// name here must match both the path in the component and the name passed to layer().
class Photo : public SoulTest {
 protected:
  void SetUp() override {
    SoulTest::SetUp();
    json layers = json::array();
    for (const char* name : {"Siluet", "Nose", "ShirtM", "ShirtF", "Hair", "Brows", "Eyes", "Mouth"})
      layers.push_back({{"name", name}, {"components", json::array({{{"component", "Image"}}})}});
    const json card = {
        {"objects",
         json::array({{{"name", "Photo"},
                       {"components", json::array({{{"component", "CardPhoto"},
                                                    {"siluets", {"t/sil_m", "t/sil_f"}},
                                                    {"noses", {"t/nose_m", "t/nose_f"}},
                                                    {"siluet", "Photo/Siluet"},
                                                    {"hair", "Photo/Hair"},
                                                    {"eyes", "Photo/Eyes"},
                                                    {"brows", "Photo/Brows"},
                                                    {"mounth", "Photo/Mouth"},
                                                    {"nose", "Photo/Nose"},
                                                    {"shirts", {"Photo/ShirtM", "Photo/ShirtF"}}}})},
                       {"children", layers}}})}};
    cardTemplate = load(card, "card.json");
    // The card is spawned after the base class has set up the world and the painter, and photo
    // points to a component that the world owns.
    world->instantiate(*cardTemplate);
    photo = world->findComponent<CardPhoto>();
  }
  sg::Image& layer(const std::string& name) {
    return *world->findByPath("Photo/" + name)->getComponent<sg::Image>();
  }

  std::shared_ptr<const sg::Template> cardTemplate;
  CardPhoto* photo = nullptr;
};

TEST_F(Photo, LayersFollowTheSoul) {
  for (Gender gender : {Gender::Male, Gender::Female}) {
    SCOPED_TRACE(gender == Gender::Male ? "male" : "female");
    CharacterProperties& soul = givenSoul(gender, Race::Afro, {1, 0, 0, 0, 0}, kFiveColors, true);
    // Set before the photo is taken, since SetPhoto has to pick up the mouth as it is at that
    // moment. Great is index 1 of the mouth list.
    soul.SetEmotion(Mounth::Great);
    photo->SetPhoto(soul);
    const bool male = gender == Gender::Male;
    EXPECT_EQ(layer("Siluet").sprite.name, male ? "t/sil_m" : "t/sil_f");
    EXPECT_EQ(layer("Siluet").color, kSkins[2]);
    EXPECT_EQ(layer("Nose").sprite.name, male ? "t/nose_m" : "t/nose_f");
    // The nose takes 85 percent of the skin's RGB with alpha left at 1: red 0.5 becomes 0.425.
    EXPECT_EQ(layer("Nose").color, glm::vec4(glm::vec3(kSkins[2]) * 0.85f, 1.0f));
    // Both shirt layers exist in the card, and the other gender's one has to be switched off, even
    // when the previous photo had switched it on.
    EXPECT_EQ(layer("ShirtM").enabled(), male);
    EXPECT_EQ(layer("ShirtF").enabled(), !male);
    // The shirt as painted: the jacket variant here, never the jacket.
    EXPECT_EQ(layer(male ? "ShirtM" : "ShirtF").color, kFiveColors[1]);
    EXPECT_EQ(layer("Hair").sprite.name, "t/hair");
    EXPECT_EQ(layer("Hair").color, kFiveColors[0]);
    EXPECT_EQ(layer("Brows").color, kFiveColors[0]);
    EXPECT_EQ(layer("Eyes").sprite.name, spriteOf(soul.face->eyes));
    EXPECT_EQ(layer("Mouth").sprite.name, Pictures::mouths(gender)[1]);
  }
}

TEST_F(Photo, ShowsTheOpenEyesWhileTheFigureBlinks) {
  CharacterProperties& soul = plainSoul(Gender::Male);
  const std::string open = spriteOf(soul.face->eyes);
  // One frame lets EyesWink run and note the open picture. The closed sprite is then set by hand,
  // which avoids waiting for a random blink.
  world->step();
  soul.face->eyes->sprite.name = "t/closed";
  photo->SetPhoto(soul);
  EXPECT_EQ(layer("Eyes").sprite.name, open);
}

TEST_F(Photo, NeverShowsDevilEyes) {
  struct Case {
    Gender gender;
    Race race;
    const std::vector<std::string>* eyes;
  };
  for (const Case& c : std::vector<Case>{{Gender::Male, Race::Euro, &Pictures::maleEyes},
                                         {Gender::Female, Race::Asian, &Pictures::asianEyes}}) {
    CharacterProperties& soul = plainSoul(c.gender, c.race);
    soul.SetIdCard(IdCard("", 0, c.gender, false, false, true, false, false));
    // The card puts devil eyes on the figure, so the photo needs ordinary eyes of that gender and
    // race from elsewhere. Several photos are taken because the pick may differ from one to the
    // next.
    for (int i = 0; i < 6; ++i) {
      photo->SetPhoto(soul);
      EXPECT_THAT(*c.eyes, ::testing::Contains(layer("Eyes").sprite.name));
    }
  }
}

}  // namespace
}  // namespace soul_testing
