/*
 * Pins how the library templates hand out objects: repeated GetInstance calls return one object,
 * while Clone returns a separate object of the same dynamic type and type identifier, which the
 * caller deletes.
 */
#include "MathTestSupport.h"

#include "math/TBinaryFunction.h"
#include "math/TFunction.h"

#include <memory>

using namespace Orvex::Math;
namespace FL = Orvex::Math::FunctionsLibrary;

TEST(LibraryObjects, SharedInstancesAreOneObjectEachAndClonesAreTheirOwn)
{
    TFunction<& FL::NormLog1>& normLog = TFunction<&FL::NormLog1>::GetInstance();
    EXPECT_EQ(&normLog, &TFunction<&FL::NormLog1>::GetInstance());
    TBinaryFunction<& FL::Average>& average = TBinaryFunction<&FL::Average>::GetInstance();
    EXPECT_EQ(&average, &TBinaryFunction<&FL::Average>::GetInstance());
    {
        std::unique_ptr<IFunction> clone(normLog.Clone());
        std::unique_ptr<IBinaryFunction> binaryClone(average.Clone());
        // The cast gives both sides the IFunction address.
        EXPECT_NE(static_cast<IFunction*>(&normLog), clone.get());
        EXPECT_NE(nullptr, dynamic_cast<TFunction<&FL::NormLog1>*>(clone.get()));
        EXPECT_NE(nullptr, dynamic_cast<TBinaryFunction<&FL::Average>*>(binaryClone.get()));
        EXPECT_STREQ(normLog.GetTypeID(), clone->GetTypeID());
    }
    EXPECT_EQ(FL::NormLog1(0.5f), normLog.Evaluate(0.5f));
    // (2 + 4) / 2 is exactly 3, so plain equality suffices.
    EXPECT_EQ(3.0f, average.Evaluate(2.0f, 4.0f));
}
