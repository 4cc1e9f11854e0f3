/*
 * Checks the doubly linked object list: appending keeps order, removal relinks neighbours and
 * destroys the removed object, unlisted or null objects are ignored, and clearing destroys every
 * object and then every effect in list order. Each test starts with four recording objects, o0 to
 * o3, whose destructors log their names, so the call log shows what was destroyed and in what
 * order.
 */
#include <gtest/gtest.h>

#include "app/object_list.h"
#include "app_test_objects.h"

using apptest::callLog;
using apptest::RecordingEffect;
using apptest::RecordingObject;

namespace {

class AppObjectList : public ::testing::Test {
  protected:
    void SetUp() override {
        // Empties what an earlier test may have left in the global lists before the four are
        // appended.
        clearObjectList();
        clearEffectList();
        for (int i = 0; i < 4; ++i) {
            objects[i] = new RecordingObject("o" + std::to_string(i));
            appendObject(objects[i]);
        }
        // Cleared so the log holds only what the test itself causes.
        callLog().clear();
    }
    void TearDown() override {
        clearObjectList();
        clearEffectList();
        callLog().clear();
    }

    // The names in list order, checking the back links on the way (the head's is null).
    std::string walk() {
        std::string names;
        ObjectListNode<SceneObject>* previous = nullptr;
        for (auto* node = objectList.head; node; node = node->next) {
            // Each prev must be the node walked just before, which catches a removal that relinked
            // next but not prev.
            EXPECT_EQ(node->prev, previous);
            names += static_cast<RecordingObject*>(node->object)->name + " ";
            previous = node;
        }
        return names;
    }

    RecordingObject* objects[4] = {};
};

} // namespace

TEST_F(AppObjectList, AppendKeepsInsertionOrder) {
    EXPECT_EQ(walk(), "o0 o1 o2 o3 ");
}

TEST_F(AppObjectList, RemovingHeadMiddleAndTailRelinksAndDestroys) {
    removeObject(objects[0]);
    EXPECT_EQ(walk(), "o1 o2 o3 ");
    EXPECT_EQ(objectList.head->object, objects[1]);
    removeObject(objects[2]);
    EXPECT_EQ(walk(), "o1 o3 ");
    removeObject(objects[3]);
    EXPECT_EQ(walk(), "o1 ");
    EXPECT_EQ(objectList.head->next, nullptr);
    EXPECT_EQ(callLog(),
              (std::vector<std::string>{"o0.destroyed", "o2.destroyed", "o3.destroyed"}));
    removeObject(objects[1]);
    // Removing the only node left empties the list.
    EXPECT_EQ(objectList.head, nullptr);
    // The list still works after it was emptied by removals.
    appendObject(new RecordingObject("again"));
    EXPECT_EQ(walk(), "again ");
}

TEST_F(AppObjectList, RemovingWhatIsNotListedChangesNothing) {
    // A stack object that was never listed: removing it must neither unlink nor delete anything.
    RecordingObject outsider("outsider");
    removeObject(&outsider);
    removeObject(nullptr);
    EXPECT_EQ(walk(), "o0 o1 o2 o3 ");
    EXPECT_TRUE(callLog().empty());
    clearObjectList();
    removeObject(&outsider); // an empty list
    EXPECT_EQ(objectList.head, nullptr);
    // Drops the four destructions clearObjectList logged above.
    callLog().clear();
}

TEST_F(AppObjectList, ClearingDestroysEverythingInOrder) {
    appendEffect(new RecordingEffect("e0"));
    appendEffect(new RecordingEffect("e1"));
    clearObjectList();
    clearEffectList();
    EXPECT_EQ(objectList.head, nullptr);
    EXPECT_EQ(effectList.head, nullptr);
    EXPECT_EQ(callLog(),
              (std::vector<std::string>{"o0.destroyed", "o1.destroyed", "o2.destroyed",
                                        "o3.destroyed", "e0.destroyed", "e1.destroyed"}));
    // Clearing empty lists is harmless.
    clearObjectList();
    clearEffectList();
}
