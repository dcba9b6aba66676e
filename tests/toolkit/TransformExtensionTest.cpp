/*
 * Checks the search for a descendant by name: a direct child is preferred over a deeper match
 * found in an earlier branch, and a name found nowhere below the parent gives null.
 */
#include "toolkit/TransformExtension.h"

#include <gtest/gtest.h>

#include "engine/Element.h"

namespace tells {
namespace {

TEST(TransformExtensionTest, DirectChildWinsOverADeeperElementOfTheSameName) {
    Element parent("Entry");
    auto& first = parent.CreateChild("First");
    auto& deep = first.CreateChild("Inner").CreateChild("X");
    auto& second = parent.CreateChild("X");
    EXPECT_EQ(TransformExtension::FindDeepChild(parent, "X"), &second);
    // With the direct match renamed, only First/Inner/X is left to find.
    second.SetName("Other");
    EXPECT_EQ(TransformExtension::FindDeepChild(parent, "X"), &deep);
    EXPECT_EQ(TransformExtension::FindDeepChild(parent, "Missing"), nullptr);
    EXPECT_EQ(TransformExtension::FindDeepChild(parent, "Entry"), nullptr)
        << "the parent itself is not searched";
}

}  // namespace
}  // namespace tells
