/*
 * Pins the exact text that the function classes save, by comparing each object's serialized
 * content with a string built from class IDs and nested values. A single table drives the test:
 * every row pairs a ready-made object with its expected text, and one loop serializes and compares
 * them. Because whole strings are compared, an extra, missing or reordered entry fails just as a
 * wrong value does.
 */
#include "MathTestSupport.h"

#include "math/CBinaryFunctionComposition.h"
#include "math/CBinaryFunctionProxy.h"
#include "math/CBinaryFunctionsCombination.h"
#include "math/CConstant.h"
#include "math/CConstantComposition.h"
#include "math/CConstantFunction.h"
#include "math/CConstantsCombination.h"
#include "math/CFunctionProxy.h"
#include "math/CFunctionsComposition.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"
#include "math/TFunctionsOperation.h"

#include <memory>
#include <string>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
namespace FL = Orvex::Math::FunctionsLibrary;

namespace {

// The IDs are spelled out here instead of being taken from the classes, so a class whose ID
// changes fails the comparison, as streams saved earlier would no longer match it.
const std::string kIdentity = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
const std::string kSquare = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
const std::string kAverage = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
const std::string kSum = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
const std::string kConstant = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
const std::string kConstantFunction = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

} // namespace

TEST(MathSerializedForm, EachClassWritesItsNamedValuesAndTypedPointersOnly)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<Orvex::Serialization::ITypeSerializable> object;
        std::string expected;
    };
    // Built before the table because its slots are filled by separate calls. Slot 1 is left unset
    // on purpose: the expected text has item0, a null item1 and item2 under a count of 3, so a gap
    // keeps its position.
    auto composition = std::make_unique<CFunctionsComposition>(3, true);
    composition->SetFunction(0, new CConstantFunction(2.0f));
    composition->SetFunction(2, TFunction<&FL::Square>::GetInstance().Clone());

    // Rows made with a default constructor also pin the defaults: a proxy holds the identity
    // function, a binary proxy the average, and a constants combination averages two constants of
    // 0. A plain array is needed since the rows own their objects through unique_ptr and cannot be
    // copied, which an initializer list for a vector would require.
    Case cases[] = {
        {"a library function writes nothing", std::make_unique<TFunction<&FL::Square>>(), ""},
        {"a binary library function writes nothing", std::make_unique<TBinaryFunction<&FL::Sum>>(), ""},
        {"a constant writes its value", std::make_unique<CConstant>(2.5f), "<value>2.5</value>"},
        {"a constant composition",
         std::make_unique<CConstantComposition>(TFunction<&FL::Square>::GetInstance().Clone(), new CConstant(3.0f),
                                                true),
         TypedEntry("function", kSquare) + TypedEntry("constFunction", kConstant, "<value>3</value>")},
        {"a constants combination", std::make_unique<CConstantsCombination>(),
         TypedEntry("func1", kConstant, "<value>0</value>") + TypedEntry("func2", kConstant, "<value>0</value>") +
             TypedEntry("combineFunction", kAverage)},
        {"a proxy", std::make_unique<CFunctionProxy>(), TypedEntry("value", kIdentity)},
        {"a binary proxy", std::make_unique<CBinaryFunctionProxy>(), TypedEntry("value", kAverage)},
        {"a binary composition",
         std::make_unique<CBinaryFunctionComposition>(TFunction<&FL::Square>::GetInstance().Clone(),
                                                      TBinaryFunction<&FL::Sum>::GetInstance().Clone(), true),
         TypedEntry("function", kSquare) + TypedEntry("binaryFunction", kSum)},
        {"a binary combination", std::make_unique<CBinaryFunctionsCombination>(),
         TypedEntry("func1", kAverage) + TypedEntry("func2", kAverage) + TypedEntry("combineFunction", kAverage)},
        {"an aggregate writes every slot, a null one as null", std::move(composition),
         "<functions><itemCount>3</itemCount>" + TypedEntry("item0", kConstantFunction, "<value>2</value>") +
             NullEntry("item1") + TypedEntry("item2", kSquare) + "</functions>"},
        {"an empty operation writes a count of 0", std::make_unique<TFunctionsOperation<&FL::Sum>>(),
         "<functions><itemCount>0</itemCount></functions>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, Content(*c.object));
    }
}
