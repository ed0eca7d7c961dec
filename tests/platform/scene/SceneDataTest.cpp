// Scene and template files: loading, errors with their location, instantiation and scene switches.
#include "platform/EngineFixture.h"
#include "platform/HostileFiles.h"
#include "platform/ScratchFolder.h"
#include "platform/render/Camera.h"
#include "platform/scene/LoadContext.h"
#include "platform/ui/UiRect.h"

namespace sg::testing {
namespace {

using ::testing::HasSubstr;
using SceneData = EngineTest;

// Every string in `mentions` must occur somewhere in the message. Their order and the wording
// between them are left free, so a message can be rephrased as long as it still gives the place
// and the problem.
struct BadFile {
  std::string name;
  std::string json;
  std::vector<std::string> mentions;  // parts of the message: file, object path, field, problem
};

TEST_F(SceneData, ABadFileFailsWithItsLocation) {
  // The place is written in two ways. Errors met while the JSON text is being read, such as an
  // overflowing number or too deep nesting, give a position like objects[1] "B".components[0];
  // errors found in values that were read give the object's path, like 'A/B'. A new case has to
  // expect the form that belongs to its stage.
  const std::vector<BadFile> cases = {
      {"unknown type",
       R"({"objects": [{"name": "A", "components": [{"component": "Nope"}]}]})",
       {"bad.json", "object 'A'", "unknown component type \"Nope\""}},
      {"unknown field",
       R"({"objects": [{"name": "A", "children": [{"name": "B",
         "components": [{"component": "Recorder", "lable": "x"}]}]}]})",
       {"bad.json", "object 'A/B'", "Recorder.lable", "unknown field"}},
      {"wrong value type",
       R"({"objects": [{"name": "A", "components": [{"component": "Camera", "fieldOfView": "wide"}]}]})",
       {"object 'A'", "Camera.fieldOfView", "expected a number", "\"wide\""}},
      {"integer out of range",
       R"({"objects": [{"name": "A", "components": [{"component": "Camera", "depth": 3000000000}]}]})",
       {"Camera.depth", "32-bit integer"}},
      {"dangling reference",
       R"({"objects": [{"name": "A", "components": [{"component": "Recorder", "other": "A/Missing"}]}]})",
       {"object 'A'", "Recorder.other", "'A/Missing'", "not in this file"}},
      {"reference without the component",
       R"({"objects": [{"name": "A"},
         {"name": "B", "components": [{"component": "Recorder", "peer": "A"}]}]})",
       {"object 'B'", "Recorder.peer", "'A' has no Recorder"}},
      {"missing asset",
       R"({"objects": [{"name": "A", "components": [{"component": "Image", "sprite": "no/such"}]}]})",
       {"Image.sprite", "missing sprite", "no/such.png"}},
      {"missing template",
       R"({"objects": [{"name": "A", "components": [{"component": "AudioSource", "clip": "nothing"}]}]})",
       {"AudioSource.clip", "missing audio clip"}},
      {"bad vector",
       R"({"objects": [{"name": "A", "position": [1, 2]}]})",
       {"object 'A'", "\"position\"", "3 numbers"}},
      {"unknown object key",
       R"({"objects": [{"name": "A", "colour": 1}]})",
       {"object 'A'", "unknown key \"colour\""}},
      {"bad binding",
       R"({"objects": [{"name": "A", "components": [{"component": "UiRect"},
         {"component": "Button", "onClick": [{"target": "A", "component": "Camera", "method": "Zoom"}]}]}]})",
       {"Button.onClick", "[0]", "Camera has no operation \"Zoom\""}},
      {"not an object list", R"({"objects": {}})", {"bad.json", "\"objects\" must be an array"}},
      // Hostile files: numbers beyond any range, names no file system takes, nesting without end.
      {"number too big for a double",
       R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"component": "Camera", "depth": 1e400}]}]})",
       {"bad.json", "objects[1] \"B\".components[0] \"Camera\".depth", "number overflow", "1e400"}},
      {"integer too long for a double",
       R"({"objects": [{"name": "A", "position": [1, )" + std::string(400, '9') + R"(, 3]}]})",
       {"bad.json", "objects[0] \"A\".position[1]", "number overflow"}},
      {"number too big for a float",
       R"({"objects": [{"name": "A", "components": [{"component": "Camera", "fieldOfView": 1e300}]}]})",
       {"object 'A'", "Camera.fieldOfView", "within a float's range", "1e+300"}},
      {"position too big for a float",
       R"({"objects": [{"name": "A", "scale": [1, -1e39, 1]}]})",
       {"object 'A'", "\"scale\"", "within a float's range"}},
      {"sprite name longer than a file name may be",
       R"({"objects": [{"name": "A", "components": [{"component": "Image", "sprite": ")" +
           std::string(300, 's') + R"("}]}]})",
       {"object 'A'", "Image.sprite", "missing sprite", "longer than 255 bytes"}},
      {"clip name longer than a file name may be",
       R"({"objects": [{"name": "A", "components": [{"component": "AudioSource", "clip": "x/)" +
           std::string(256, 'c') + R"("}]}]})",
       {"object 'A'", "AudioSource.clip", "missing audio clip", "longer than 255 bytes"}},
      {"template name longer than a file name may be",
       R"({"objects": [{"name": "A", "template": ")" + std::string(300, 't') + R"("}]})",
       {"object under ''", "longer than 255 bytes"}},
      {"path longer than the system takes",
       R"({"objects": [{"name": "A", "components": [{"component": "Image", "sprite": ")" +
           [] {
             // Each folder name has 200 bytes, under the 255 a single name may have, so only the
             // whole path is too long: 40 * 201 + 1 = 8041 bytes, against the 4096 that Linux
             // takes.
             std::string deep;
             for (int i = 0; i < 40; ++i) deep += std::string(200, 'd') + "/";
             return deep + "x";
           }() +
           R"("}]}]})",
       {"object 'A'", "Image.sprite", "missing sprite", "File name too long"}},
      {"wrong children after a component's field",
       R"({"objects": [{"name": "A", "components": [{"component": "Recorder", "label": "x"}], "children": {}}]})",
       {"bad.json: object 'A': \"children\" must be an array"}},
      {"wrong children after a template's",
       R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C",
         "components": [{"component": "Camera"}]}]}], "children": 7}]})",
       {"bad.json: object 'A': \"children\" must be an array"}},
      {"objects nested without end",
       R"({"objects": [{"name": "A", "children": )" + std::string(50000, '[') + std::string(50000, ']') +
           "}]}",
       {"bad.json", "nested deeper than 100 levels", "objects[0] \"A\".children", "..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parse(c.json, "bad.json");
      // ADD_FAILURE records the failure without leaving the loop, so the remaining cases still
      // run. An exception other than SceneError is not caught here and ends the test as a failure.
      ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
      for (const auto& part : c.mentions) EXPECT_THAT(e.what(), HasSubstr(part));
    }
  }
}

// Nesting past the limit names the element that went too deep: the first child of the last object read.
TEST_F(SceneData, TheNestingLimitNamesTheObjectThatWentTooDeep) {
  std::string text = R"({"objects": [)";
  // Each object adds two levels, itself and its "children" array, on top of the two for the
  // outermost object and its "objects" array. Object Dk is thus at level 2k + 1 and its array at
  // 2k + 2: D49's array is level 100, the last one allowed, and the first child in it would be
  // level 101.
  for (int i = 1; i <= 60; ++i) text += R"({"name": "D)" + std::to_string(i) + R"(", "children": [)";
  // One pair more than there are objects, because the outermost object and its array need closing
  // too. The text is valid JSON, so depth is all that can be refused.
  for (int i = 0; i <= 60; ++i) text += "]}";
  try {
    parse(text, "deep.json");
    ADD_FAILURE() << "loaded";
  } catch (const SceneError& e) {
    // The child is given by its index, since its own name has not been read when the limit is met.
    EXPECT_THAT(e.what(), HasSubstr("\"D49\".children[0]: nested deeper than 100 levels"));
  }
}

// Integer fields take what their field can hold: nothing wraps round, and prices, counts, indices and
// enumerations stay within what they mean.
TEST_F(SceneData, IntegersOutsideTheirFieldsRangeAreRefusedWithTheirPlace) {
  struct Case {
    std::string component;
    std::string field;
    // Kept as JSON text, so that a number no 32-bit field could hold reaches the parser exactly as
    // written.
    std::string value;
    std::string expected;
  };
  // Some values would look valid if they were cut to 32 bits before the check: 4294967297 is 2^32
  // + 1 and would become 1, which solvingMode accepts. Others lie just one past an end, such as
  // 2147483648 and -2147483649 for depth. Both the type's range and the field's own narrower range
  // are covered.
  for (const Case& c : {
           Case{"Camera", "depth", "18446744073709551615",
                "expected a 32-bit integer, got 18446744073709551615"},
           Case{"Camera", "depth", "-2147483649", "expected a 32-bit integer"},
           Case{"Camera", "depth", "2147483648", "expected a 32-bit integer"},
           Case{"ClickAbleItem", "price", "18446744073709551615", "expected a 32-bit integer"},
           Case{"ClickAbleItem", "price", "-1", "expected an integer of at least 0, got -1"},
           Case{"ClickAbleItem", "type", "-1", "at least 0"},
           Case{"ClickAbleItem", "id", "-3", "at least 0"},
           Case{"Stuff", "cost", "-100", "at least 0"},
           Case{"ClickAbleDecore", "id", "-1", "at least 0"},
           Case{"EnableStuffChoice", "id", "-1", "at least 0"},
           Case{"MoneyCheat", "amount", "-5", "at least 0"},
           Case{"MoneyCheat", "code", "2", "expected an integer from 0 to 1, got 2"},
           Case{"PopUpMainTutorial", "clickCount", "-1", "at least 0"},
           Case{"HintLine", "goneAfter", "-1", "at least 0"},
           Case{"Star", "id", "-1", "at least 0"},
           Case{"SoundCue", "watch", "3", "from 0 to 2"},
           Case{"GodSetAnimation", "list", "-1", "from 0 to 2"},
           Case{"MoneyShower", "showMode", "2", "from 0 to 1"},
           Case{"DissolveCharacter", "solvingMode", "4294967297", "expected a 32-bit integer"},
           Case{"DissolveCharacter", "solvingMode", "2", "from 0 to 1"},
       }) {
    SCOPED_TRACE(c.component + "." + c.field + " " + c.value);
    // The component sits on a child, so the message has to give the full path 'A/B' and not just
    // the name of the object.
    const std::string text = R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
        {"component": ")" + c.component +
                             R"(", ")" + c.field + R"(": )" + c.value + "}]}]}]}";
    try {
      parse(text, "bad.json");
      ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
      EXPECT_THAT(e.what(), HasSubstr("bad.json: object 'A/B': field '" + c.component + "." + c.field + "'"));
      EXPECT_THAT(e.what(), HasSubstr(c.expected));
    }
  }
  // The ends of a range are in it.
  auto t = parse(R"({"objects": [{"name": "A", "components": [{"component": "ClickAbleItem", "price": 0},
      {"component": "SoundCue", "watch": 2}, {"component": "Camera", "depth": -2147483648}]}]})");
  // A refused value would have thrown out of parse() and failed the test before this line. The
  // three values are the lowest price, the highest watch and the lowest depth.
  EXPECT_EQ(t->objects().size(), 1u);
}

// Templates that copy templates multiply: a few kilobytes of them must not make millions of objects.
TEST_F(SceneData, AFileMakesAtMostAHundredThousandObjects) {
  const ScratchFolder root("sg-multiplied");
  // Each level holds ten copies of the one below: level k makes about 10^k objects.
  const auto chain = [&](int levels) {
    root.write("templates/t0.json", R"({"objects": [{"name": "Leaf"}]})");
    for (int k = 1; k <= levels; ++k) {
      std::string children;
      for (int i = 0; i < 10; ++i)
        children +=
            std::string(i ? ", " : "") + R"({"template": "templates/t)" + std::to_string(k - 1) + R"("})";
      root.write(
          "templates/t" + std::to_string(k) + ".json",
          R"({"objects": [{"name": "L)" + std::to_string(k) + R"(", "children": [)" + children + "]}]}");
    }
  };
  chain(4);
  // objects() counts the objects at every depth, not just the top ones: 1 + 10 + 100 + 1000 +
  // 10000 = 11111. This is well under the limit, so nested templates as such are accepted.
  EXPECT_EQ(TemplateCache(root.path()).get("templates/t4")->objects().size(), 11111u);
  // t6 would make 1111111 objects. Even t5, with 111111, is past the limit, but the message must
  // still name t6.json, the file that was asked for.
  chain(6);
  TemplateCache cache(root.path());
  try {
    cache.get("templates/t6");
    ADD_FAILURE() << "loaded";
  } catch (const SceneError& e) {
    EXPECT_THAT(e.what(), HasSubstr("t6.json"));
    EXPECT_THAT(e.what(), HasSubstr("more than 100000 objects"));
  }
}

// A template or scene file that is no file to read is refused naming it, before anything waits on it or
// reads it whole.
TEST_F(SceneData, AFolderAFifoADeviceOrAHugeFileIsNoTemplate) {
  const ScratchFolder root("sg-hostile-templates");
  // The targets get a folder of their own, apart from the root the cache reads, and are reached
  // only through links.
  const ScratchFolder elsewhere("sg-hostile-targets");
  TemplateCache cache(root.path());
  for (const HostileFile& f : hostileFiles(elsewhere)) {
    SCOPED_TRACE(f.name);
    // The cache is asked for a name without its extension, so the link has to carry ".json": a
    // target called x becomes templates/x.json and is requested as templates/x.
    const auto link = root.path() / "templates" / (f.path.filename().string() + ".json");
    std::filesystem::create_directories(link.parent_path());
    // create_symlink throws if the name is taken, so the targets need distinct file names.
    // create_directories accepts a folder that is already there, which lets it run on each pass.
    std::filesystem::create_symlink(f.path, link);
    // The message has to begin the reason after the link's path, the place where the template was
    // looked for, and not after the path of the target.
    EXPECT_THAT([&] { cache.get("templates/" + f.path.filename().string()); },
                ::testing::ThrowsMessage<SceneError>(
                    ::testing::AllOf(HasSubstr(link.string() + ": "), HasSubstr(f.reason))));
  }
}

TEST_F(SceneData, SyntaxErrorsAndMissingFilesNameTheFile) {
  const ScratchFolder root("sg-scenes");
  root.write("templates/broken.json", "{\"objects\": [ {\"name\": \"A\",, } ]}");
  TemplateCache cache(root.path());
  // The inner handler checks the message and then rethrows, because EXPECT_THROW has to see the
  // exception itself. Without the rethrow it would report that nothing was thrown.
  EXPECT_THROW(
      {
        try {
          cache.get("templates/broken");
        } catch (const SceneError& e) {
          EXPECT_THAT(e.what(), HasSubstr("broken.json"));
          EXPECT_THAT(e.what(), HasSubstr("syntax error"));
          throw;
        }
      },
      SceneError);
  // A name without a file and a name that climbs out of the root both end in a SceneError, the
  // same type as a syntax error, so callers have one type to catch.
  EXPECT_THROW(cache.get("templates/none"), SceneError);
  EXPECT_THROW(cache.get("../outside"), SceneError);
}

TEST_F(SceneData, AnObjectMayStartFromAnotherTemplate) {
  const ScratchFolder root("sg-nested");
  // "Seat/Cushion" is written with the template's own names. It has to be resolved within each
  // copy, or it would break as soon as a scene calls its copy something else, as "Left" does
  // below.
  root.write("templates/seat.json", R"({"objects": [{"name": "Seat", "tag": "Player",
      "components": [{"component": "Recorder", "label": "seat", "other": "Seat/Cushion"}],
      "children": [{"name": "Cushion", "position": [0, 1, 0]}]}]})");
  // This template contains itself, so copying it would never end. It is requested in the last
  // check, which expects a refusal.
  root.write("templates/self.json", R"({"objects": [{"name": "Loop", "template": "templates/self"}]})");
  TemplateCache cache(root.path());
  // "Left" replaces the template's name and position but gives no tag, so it keeps "Player". The
  // second object gives no name and is therefore found as "Seat".
  auto t = Template::parse(nlohmann::json::parse(R"({"objects": [
      {"name": "Left", "template": "templates/seat", "position": [-2, 0, 0],
       "children": [{"name": "Cushion", "components": [{"component": "Recorder", "label": "extra", "other": "Left/Cushion"}]}]},
      {"template": "templates/seat", "position": [2, 0, 0]},
      {"name": "Watcher", "components": [{"component": "Recorder", "other": "Left/Cushion"}]}]})"),
                           "scene.json", root.path(), cache);
  world->instantiate(*t);
  GameObject* left = world->findByPath("Left");
  GameObject* right = world->findByPath("Seat");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->tag(), "Player");
  EXPECT_FLOAT_EQ(left->position().x, -2.0f) << "the object's own keys apply on top";
  EXPECT_EQ(left->getComponent<Recorder>()->other.get(), left->child(0))
      << "inner references point at the copy";
  EXPECT_EQ(right->getComponent<Recorder>()->other.get(), right->child(0));
  // Two children of Left are called Cushion. A path without an index means the first of them,
  // which is the template's.
  EXPECT_EQ(world->findByPath("Watcher")->getComponent<Recorder>()->other.get(), left->child(0));
  ASSERT_EQ(left->childCount(), 2) << "children of the file come after the template's";
  // Children with equal names are not merged: the Cushion from the scene is added as a second
  // child and gets the index [1] in its path.
  EXPECT_EQ(left->child(1)->path(), "Left/Cushion[1]");
  EXPECT_THROW(cache.get("templates/self"), SceneError);
}

TEST_F(SceneData, InstancesGetTheirOwnReferencesAndCallbacksSeeACompleteTree) {
  auto t = parse(R"({"objects": [{"name": "Root", "components": [{"component": "Recorder", "label": "root",
      "other": "Root/Child", "peer": "Root/Child"}],
      "children": [{"name": "Child", "components": [{"component": "Recorder", "label": "child"}]}]}]})");
  std::vector<bool> peerSeen;
  GameObject* first = world->instantiate(*t);
  GameObject* second = world->instantiate(*t);
  Recorder* r1 = first->getComponent<Recorder>();
  Recorder* r2 = second->getComponent<Recorder>();
  EXPECT_EQ(r1->other.get(), first->child(0));
  EXPECT_EQ(r2->other.get(), second->child(0));
  // `other` and `peer` are given the same path in the file. The first refers to the object itself,
  // the second to the Recorder on it.
  EXPECT_EQ(r1->peer.get(), first->child(0)->getComponent<Recorder>());
  EXPECT_NE(r1->peer.get(), r2->peer.get());
  // Changing one instance shows whether the label was copied or shared; both the second instance
  // and the template must still read "root".
  r1->label = "changed";
  EXPECT_EQ(r2->label, "root") << "instances share nothing";
  EXPECT_EQ(t->objects().front()->getComponent<Recorder>()->label, "root") << "the template is untouched";
}

TEST_F(SceneData, LookupsByTagTypeChildrenAndAncestors) {
  auto t = parse(
      R"({"objects": [{"name": "Top", "tag": "Player", "components": [{"component": "Recorder", "label": "top"}],
      "children": [{"name": "Hidden", "active": false, "tag": "IdCard", "components": [{"component": "Camera"}]},
                   {"name": "Mid", "children": [{"name": "Leaf", "components": [{"component": "UiRect"}]}]}]}]})");
  GameObject* top = world->instantiate(*t);
  EXPECT_EQ(world->findWithTag("Player"), top);
  EXPECT_EQ(world->findWithTag("IdCard"), nullptr) << "inactive objects are not found by tag";
  // The only Camera is on the inactive child, so the plain search misses it. Passing true includes
  // inactive objects.
  EXPECT_EQ(top->getComponentInChildren<Camera>(), nullptr);
  EXPECT_NE(top->getComponentInChildren<Camera>(true), nullptr);
  GameObject* leaf = world->findByPath("Top/Mid/Leaf");
  ASSERT_NE(leaf, nullptr);
  // The search climbs past Mid, which has no Recorder, and ends at Top.
  EXPECT_EQ(leaf->getComponentInParent<Recorder>(), top->getComponent<Recorder>());
  EXPECT_EQ(world->findComponent<UiRect>(), leaf->getComponent<UiRect>());
  EXPECT_EQ(leaf->path(), "Top/Mid/Leaf");
}

TEST_F(SceneData, RepeatedSiblingNamesGetDistinctPaths) {
  auto t = parse(
      R"({"objects": [{"name": "Row", "children": [{"name": "Seat"}, {"name": "Seat"}, {"name": "Seat"}]},
                                 {"name": "Row", "components": [{"component": "Recorder", "other": "Row[1]"}]}]})");
  world->instantiate(*t);
  // The first of several equal names has no index, the second is [1] and the third [2].
  // findByPath() and path() must agree on this, and so must references in files: "Row[1]" below is
  // the second top-level Row, which refers to itself.
  ASSERT_NE(world->findByPath("Row/Seat[2]"), nullptr);
  EXPECT_EQ(world->findByPath("Row/Seat[2]")->path(), "Row/Seat[2]");
  GameObject* second = world->findByPath("Row[1]");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getComponent<Recorder>()->other.get(), second);
}

TEST_F(SceneData, ASceneSwitchReplacesEverythingButKeptObjectsAtTheEndOfTheFrame) {
  world->loadSceneNow(100);
  ASSERT_NE(world->findByPath("Counter"), nullptr);
  GameObject* music = world->create("Music");
  record(music, "music");
  world->keepAcrossLoads(music);
  // A handle turns false once its object is destroyed, which a plain pointer could not show. It is
  // used below to see exactly when the old scene goes.
  Handle<GameObject> counter(world->findByPath("Counter"));
  take();
  // The call only requests the switch: the old objects and the index 100 stay until step()
  // finishes the frame. Then Counter is gone, Music is kept and the new scene's Canvas/Play
  // exists.
  world->loadScene(0);
  EXPECT_TRUE(counter) << "the switch waits for the end of the frame";
  EXPECT_EQ(world->sceneIndex(), 100);
  world->step();
  EXPECT_FALSE(counter);
  EXPECT_EQ(world->sceneIndex(), 0);
  EXPECT_NE(world->findByPath("Music"), nullptr);
  EXPECT_NE(world->findByPath("Canvas/Play"), nullptr);
  // An index that names no scene is refused by the call itself, not later at the end of the frame,
  // so the error reaches whoever asked for it.
  EXPECT_THROW(world->loadScene(42), SceneError);
}

}  // namespace
}  // namespace sg::testing
