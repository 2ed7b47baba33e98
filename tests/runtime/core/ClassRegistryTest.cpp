/*
 * Exercises the table that turns names into display objects: registration during static
 * initialization, lookup by exact name, replacement, aliases and removal. The table is static and
 * outlives each test, so the names registered at run time are taken out again.
 */
#include <gtest/gtest.h>

#include "runtime/core/ClassRegistry.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

using namespace rt;

namespace {

class MainDocument : public Sprite {
public:
    // Counts constructions, which shows that create() builds a new object each time. The test
    // compares against an earlier reading, not against zero.
    static int made;
    MainDocument() { ++made; }
};
int MainDocument::made = 0;

}  // namespace

RT_REGISTER_CLASS("registry_test_main", MainDocument);

TEST(ClassRegistry, StaticRegistrationCreatesFreshInstances) {
    ASSERT_TRUE(ClassRegistry::has("registry_test_main"));
    int before = MainDocument::made;
    auto a = ClassRegistry::create("registry_test_main");
    auto b = ClassRegistry::createAs<MainDocument>("registry_test_main");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(MainDocument::made, before + 2);
    // The registered name is the class name callers see.
    EXPECT_EQ(a->className(), "registry_test_main");
    // A MainDocument is a Sprite but no Shape, so the typed call gives null instead of a wrongly
    // typed pointer.
    EXPECT_EQ(ClassRegistry::createAs<Shape>("registry_test_main"), nullptr);
}

TEST(ClassRegistry, UnknownNamesAndExactCase) {
    EXPECT_FALSE(ClassRegistry::has("Registry_Test_Main"));
    EXPECT_EQ(ClassRegistry::create("Registry_Test_Main"), nullptr);
    EXPECT_EQ(ClassRegistry::create(""), nullptr);
}

TEST(ClassRegistry, ReplaceAliasAndUnregister) {
    ClassRegistry::registerClass("registry_test_part", [] { return std::make_shared<Sprite>(); });
    // This factory calls create() itself, so the object passes through two names; the outer call
    // names it last and the alias wins.
    ClassRegistry::registerClass("registry_test_alias", [] { return ClassRegistry::create("registry_test_part"); });
    EXPECT_EQ(ClassRegistry::create("registry_test_alias")->className(), "registry_test_alias");
    ClassRegistry::registerClass("registry_test_part", [] { return std::shared_ptr<DisplayObject>(); });
    EXPECT_EQ(ClassRegistry::create("registry_test_part"), nullptr);  // a factory may give nothing
    ClassRegistry::unregisterClass("registry_test_part");
    ClassRegistry::unregisterClass("registry_test_alias");
    EXPECT_FALSE(ClassRegistry::has("registry_test_part"));
}
