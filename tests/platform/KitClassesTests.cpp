/*
 * Checks that a kit's class setup stops the process, with a message naming the kit, instead of
 * continuing after a clash or failed lookup.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Foundation.h"
#include "platform/foundation/KitClasses.h"

using OrvexFoundation::KitIvarOffset;
using OrvexFoundation::NewKitClass;

TEST(KitClassesDeathTest, ATakenClassNameOrAMissingVariableAbortsNamingTheKit)
{
    Class object = objc_getClass("NSObject");
    ASSERT_NE(Nil, object);
    EXPECT_GE(KitIvarOffset("Foundation", object, "_retainsBeyondFirst"), 0);

    // The statement runs in a child process, so this one survives.
    EXPECT_DEATH(NewKitClass("AppKit", object, "NSObject"), "AppKit: class name NSObject is already taken");
    EXPECT_DEATH(KitIvarOffset("Foundation", object, "_missing"),
                 "Foundation: class NSObject has no instance variable _missing");
}
