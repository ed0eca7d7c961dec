#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gate/IdCardViewer.h"
#include "platform/EngineFixture.h"
#include "registry/LinkManager.h"

namespace {

class LinkManagerTest : public sg::testing::EngineTest {
 protected:
  // A viewer registers itself when created; the entry is then cleared so that lookups can be seen.
  IdCardViewer* viewerOn(const std::string& name, const std::string& tag) {
    sg::GameObject* o = world->create(name);
    o->setTag(tag);
    IdCardViewer* viewer = o->addComponent<IdCardViewer>();
    LinkManager::cardViewer = sg::Handle<IdCardViewer>();
    return viewer;
  }
};

TEST_F(LinkManagerTest, EntryOfADestroyedObjectReadsAsMissing) {
  IdCardViewer* viewer = viewerOn("Card", "Untagged");
  LinkManager::cardViewer = viewer;
  EXPECT_EQ(LinkManager::cardViewer->get(), viewer);

  sg::destroy(&viewer->gameObject());
  EXPECT_EQ(LinkManager::cardViewer->get(), viewer);  // still there until the end of the frame
  world->step();
  EXPECT_EQ(LinkManager::cardViewer->get(), nullptr);

  // A new object of the same role takes the entry over.
  IdCardViewer* next = viewerOn("Card", "Untagged");
  LinkManager::cardViewer = next;
  EXPECT_EQ(LinkManager::cardViewer->get(), next);
}

TEST_F(LinkManagerTest, MissingViewerIsLookedUpByTagAndStored) {
  viewerOn("Other", "Untagged");
  IdCardViewer* tagged = viewerOn("Card", "IdCard");
  EXPECT_EQ(LinkManager::GetIdCardViewer(), tagged);
  EXPECT_EQ(LinkManager::cardViewer->get(), tagged);

  // Once stored it is returned without another search.
  tagged->gameObject().setTag("Untagged");
  LinkManager::cardViewer = tagged;
  IdCardViewer* later = viewerOn("Card2", "IdCard");
  LinkManager::cardViewer = tagged;
  EXPECT_EQ(LinkManager::GetIdCardViewer(), tagged);

  // Gone with its object: the next call finds the object tagged now.
  sg::destroy(&tagged->gameObject());
  world->step();
  EXPECT_EQ(LinkManager::GetIdCardViewer(), later);
}

TEST_F(LinkManagerTest, NoViewerAnywhereGivesNull) {
  EXPECT_EQ(LinkManager::GetIdCardViewer(), nullptr);
  world->create("Card")->setTag("IdCard");  // tagged, but no viewer on it
  EXPECT_EQ(LinkManager::GetIdCardViewer(), nullptr);
}

TEST_F(LinkManagerTest, ResetPutsTheRegistryBackToLaunch) {
  LinkManager::cardViewer = viewerOn("Card", "Untagged");
  LinkManager::camPose = glm::vec3(1.0f, 0.0f, 2.0f);
  sg::StaticState::resetAll();
  EXPECT_TRUE(LinkManager::cardViewer->id().null());
  EXPECT_EQ(LinkManager::camPose.get(), glm::vec3(0.0f));
}

}  // namespace
