/*
 * Feeds XML bodies with null member entries to the Deserialize of the composite constants,
 * functions and binary functions, and compares what is left with an object built directly. Each
 * case holds a factory for the object to read into, the body, and a factory for the expected
 * state. The loop reads first, then compares samples, a clone and the written text, because the
 * later steps depend on the members that the failed read left behind.
 */
#include "MathTestSupport.h"

#include "math/CBinaryFunctionComposition.h"
#include "math/CConstant.h"
#include "math/CBinaryFunctionProxy.h"
#include "math/CBinaryFunctionsCombination.h"
#include "math/CConstantComposition.h"
#include "math/CConstantsCombination.h"
#include "math/CFunctionProxy.h"
#include "math/CFunctionsCombination.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

#include <functional>
#include <memory>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
using Orvex::Serialization::ITypeSerializable;

// A stored member may say "isNull" true. The composites never hold a null member, so such an
// entry is refused like an unreadable one: the member takes its default, the read reports
// false, and the object stays safe to evaluate, clone and write.
TEST(NullMembers, AStoredNullMemberBecomesTheDefaultOfAFailedRead)
{
    // These texts select the class that a typed entry creates, so they must equal the registered
    // identifiers exactly, including letter case.
    const std::string kConstant = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
    const std::string kSquare = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
    const std::string kSum = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
    const std::string kDifference = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
    // The value 5 differs from the zero default, so a result shows whether the readable entry
    // beside a null one was still applied.
    auto constant = [&](const std::string& name) { return TypedEntry(name, kConstant, "<value>5</value>"); };

    struct Case
    {
        const char* name;
        // Returns a new object that the loop owns. The two proxy cases start from Square and Max
        // instead of defaults, so their null entry has to replace a member that is already there.
        std::function<ITypeSerializable*()> make;
        std::string body;
        // The object that the read should leave behind, built directly.
        std::function<ITypeSerializable*()> expected;
    };
    const Case cases[] = {
        {"constant composition: null function is the identity", [] { return new CConstantComposition; },
         NullEntry("function") + constant("constFunction"),
         [] {
             // Identity of 5 is 5, so the constant must be read even though the function entry
             // before it was refused.
             return new CConstantComposition(new TFunction<&FunctionsLibrary::Identity>, new CConstant(5.0f), true);
         }},
        {"constant composition: null constant is zero", [] { return new CConstantComposition; },
         TypedEntry("function", kSquare) + NullEntry("constFunction"),
         [] { return new CConstantComposition(new TFunction<&FunctionsLibrary::Square>, new CConstant(0.0f), true); }},
        {"constants combination: null operands are zero, null combine is Average",
         [] { return new CConstantsCombination; },
         NullEntry("func1") + constant("func2") + NullEntry("combineFunction"),
         [] {
             // The operands become 0 and 5 and Average gives 2.5, a value that needs both the zero
             // default and the Average default.
             return new CConstantsCombination(new CConstant(0.0f), new CConstant(5.0f),
                                              new TBinaryFunction<&FunctionsLibrary::Average>, true);
         }},
        {"function proxy: null is the identity",
         [] { return new CFunctionProxy(new TFunction<&FunctionsLibrary::Square>, true); }, NullEntry("value"),
         [] { return new CFunctionProxy; }},
        {"functions combination: null operand is the identity", [] { return new CFunctionsCombination; },
         NullEntry("func1") + TypedEntry("func2", kSquare) + TypedEntry("combineFunction", kDifference),
         [] {
             // Difference makes the operand order visible: for x = 2 the result is 2 - 4 = -2, and
             // swapped operands would give 2.
             return new CFunctionsCombination(new TFunction<&FunctionsLibrary::Identity>,
                                              new TFunction<&FunctionsLibrary::Square>,
                                              new TBinaryFunction<&FunctionsLibrary::Difference>, true);
         }},
        {"binary composition: null function is the identity, null binary function Average",
         [] { return new CBinaryFunctionComposition; }, NullEntry("function") + NullEntry("binaryFunction"),
         [] { return new CBinaryFunctionComposition; }},
        {"binary composition: null binary function under a square", [] { return new CBinaryFunctionComposition; },
         TypedEntry("function", kSquare) + NullEntry("binaryFunction"),
         [] {
             // Only the null member may fall back; the square that was read before it has to stay.
             return new CBinaryFunctionComposition(new TFunction<&FunctionsLibrary::Square>,
                                                   new TBinaryFunction<&FunctionsLibrary::Average>, true);
         }},
        {"binary proxy: null is Average",
         [] { return new CBinaryFunctionProxy(new TBinaryFunction<&FunctionsLibrary::Max>, true); }, NullEntry("value"),
         [] { return new CBinaryFunctionProxy; }},
        {"binary combination: null operands and combine are Average", [] { return new CBinaryFunctionsCombination; },
         NullEntry("func1") + TypedEntry("func2", kSum) + NullEntry("combineFunction"),
         [] {
             // For the arguments 2 and 10 the operands are 6 and 12, and their average is 9.
             return new CBinaryFunctionsCombination(new TBinaryFunction<&FunctionsLibrary::Average>,
                                                    new TBinaryFunction<&FunctionsLibrary::Sum>,
                                                    new TBinaryFunction<&FunctionsLibrary::Average>, true);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ITypeSerializable> object(c.make());
        std::unique_ptr<ITypeSerializable> expected(c.expected());
        // False reports the refused entry, yet the object is still used below: a failed read must
        // leave a complete state.
        EXPECT_FALSE(DeserializeFrom(*object, c.body));
        EXPECT_TRUE(SameSamples(*expected, *object));

        // Clone and write follow the members without testing them: both must be safe now.
        std::unique_ptr<ITypeSerializable> copy(CloneAny(*object));
        // CloneAny returns null for an object that is neither constant, function nor binary
        // function; the composites made here are each one of these, so the dereference holds.
        EXPECT_TRUE(SameSamples(*expected, *copy));
        const std::string written = Content(*object);
        EXPECT_EQ(std::string::npos, written.find("<isNull>1</isNull>")) << written;
        // Comparing the text also catches a wrong member class whose values merely agree on the
        // sample grid.
        EXPECT_EQ(Content(*expected), written);
    }
}
