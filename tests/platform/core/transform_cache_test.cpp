// World values kept between reads: after any change to an ancestor, the parent link or the
// object itself, every world read equals a fresh walk up the parents, and the world version
// tells exactly which objects may have moved.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "support/test_engine.h"

namespace platform::testing {
namespace {

// The local-to-world matrix computed from nothing but local values, the way a transform with
// no kept state would.
glm::mat4 freshWorld(const GameObject& o) {
    const Transform& t = o.transform();
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                        glm::scale(glm::mat4(1.0f), t.localScale());
    return o.parent() ? freshWorld(*o.parent()) * m : m;
}

glm::vec3 freshPosition(const GameObject& o) {
    const glm::vec3 local = o.transform().localPosition();
    return o.parent() ? glm::vec3(freshWorld(*o.parent()) * glm::vec4(local, 1.0f)) : local;
}

struct TransformCacheTest : ::testing::Test {
    TestEngine t;
    // a - b - c, and d - e: two trees to move parts between.
    std::map<std::string, GameObject*> objects;
    void SetUp() override {
        t.start("s", [this](Engine& e) {
            GameObject& a = e.createObject("a");
            GameObject& b = a.createChild("b");
            GameObject& c = b.createChild("c");
            GameObject& d = e.createObject("d");
            GameObject& e1 = d.createChild("e");
            objects = {{"a", &a}, {"b", &b}, {"c", &c}, {"d", &d}, {"e", &e1}};
            a.transform().setLocalPosition({1, 2, 3});
            a.transform().setLocalEulerAngles({10, 20, 30});
            b.transform().setLocalPosition({0, 1, 0});
            b.transform().setLocalScale({2, 2, 2});
            c.transform().setLocalPosition({0.5f, 0, 1});
            c.transform().setLocalEulerAngles({0, 45, 0});
            d.transform().setLocalPosition({-4, 0, 0});
            e1.transform().setLocalPosition({0, 0, 3});
        });
    }
    GameObject& at(const std::string& name) { return *objects.at(name); }
    std::map<std::string, uint64_t> versions() {
        std::map<std::string, uint64_t> v;
        for (auto& [name, o] : objects) v[name] = o->transform().worldVersion();
        return v;
    }
    void expectAllFresh() {
        for (auto& [name, o] : objects) {
            SCOPED_TRACE(name);
            // Exactly the same arithmetic as a fresh walk: bit for bit, not just close.
            EXPECT_EQ(o->transform().localToWorld(), freshWorld(*o));
            EXPECT_EQ(o->transform().position(), freshPosition(*o));
        }
    }
};

TEST_F(TransformCacheTest, WorldReadsMatchAFreshWalkAfterEveryKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(TransformCacheTest&)> change;
        std::vector<std::string> moved;  // whose world pose may have changed
    };
    const Case cases[] = {
        {"root moved", [](auto& f) { f.at("a").transform().setLocalPosition({5, 0, 0}); }, {"a", "b", "c"}},
        {"root turned", [](auto& f) { f.at("a").transform().setLocalEulerAngles({0, 90, 0}); }, {"a", "b", "c"}},
        {"middle scaled", [](auto& f) { f.at("b").transform().setLocalScale({1, 3, 1}); }, {"b", "c"}},
        {"leaf moved in world space", [](auto& f) { f.at("c").transform().setPosition({9, 9, 9}); }, {"c"}},
        {"middle re-parented to the other tree", [](auto& f) { f.at("b").setParent(&f.at("e")); }, {"b", "c"}},
        {"leaf made a root", [](auto& f) { f.at("c").setParent(nullptr); }, {"c"}},
        {"other root turned", [](auto& f) { f.at("d").transform().rotateAround({0, 0, 0}, {0, 1, 0}, 30); },
         {"d", "e", "b"}},  // b hangs below e by now
        {"nothing", [](auto&) {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectAllFresh();  // every world value is now kept
        const auto before = versions();
        EXPECT_EQ(versions(), before) << "reading changes nothing";
        c.change(*this);
        const auto after = versions();
        for (auto& [name, v] : before)
            EXPECT_EQ(after.at(name) != v,
                      std::find(c.moved.begin(), c.moved.end(), name) != c.moved.end())
                << name;
        expectAllFresh();
    }
}

TEST_F(TransformCacheTest, ChangesBetweenReadsAreAllSeen) {
    // Several changes at several depths with no read in between, then one read of the leaf.
    GameObject& c = at("c");
    expectAllFresh();
    const uint64_t leaf = c.transform().worldVersion();
    at("b").transform().setLocalPosition({0, 4, 0});  // the leaf goes stale here
    at("a").transform().setLocalScale({0.5f, 1, 1});  // and again, already stale
    c.transform().setLocalPosition({1, 1, 1});
    EXPECT_NE(c.transform().worldVersion(), leaf);
    expectAllFresh();
    // A change to a parent after the leaf was read again is seen as well.
    const uint64_t reread = c.transform().worldVersion();
    at("a").transform().setLocalPosition({0, 0, 0});
    EXPECT_NE(c.transform().worldVersion(), reread);
    expectAllFresh();
}

TEST_F(TransformCacheTest, ChildrenCreatedOrDestroyedUnderAKeptParent) {
    expectAllFresh();
    GameObject& late = at("c").createChild("late");
    late.transform().setLocalPosition({0, 0, 1});
    objects["late"] = &late;
    expectAllFresh();
    at("a").transform().setLocalPosition({3, 3, 3});
    expectAllFresh();
    // Destroying the middle of the chain takes its subtree; the rest keeps reading right.
    t.engine.destroy(at("b"));
    t.step();
    objects.erase("b");
    objects.erase("c");
    objects.erase("late");
    at("a").transform().setLocalEulerAngles({0, 0, 45});
    expectAllFresh();
}

}  // namespace
}  // namespace platform::testing
