/*
 * Checks that the math classes can be created through the object registry and survive a trip
 * through XML text. Registrations builds a table of identifiers, and the check stored in a row
 * already knows the concrete class and interface types, so one loop can run rows of unrelated
 * classes. CheckRegistration creates the object by class and by interface, tries the other
 * interfaces, and then saves and restores a sample. A last test covers how exactly the identifiers
 * must match.
 */
#include "MathTestSupport.h"

#include "core/CObjectsFactory.h"
#include "math/CBinaryFunctionComposition.h"
#include "math/CBinaryFunctionProxy.h"
#include "math/CBinaryFunctionsCombination.h"
#include "math/CConstant.h"
#include "math/CConstantBinaryFunction.h"
#include "math/CConstantComposition.h"
#include "math/CConstantFunction.h"
#include "math/CConstantsCombination.h"
#include "math/CFunctionProxy.h"
#include "math/CFunctionsCombination.h"
#include "math/CFunctionsComposition.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"
#include "math/TFunctionsOperation.h"

#include <functional>
#include <memory>
#include <string>

using namespace Orvex::Math;
using namespace Orvex::Math::Testing;
using Orvex::Runtime::CObjectsFactory;
using Orvex::Serialization::ITypeSerializable;
namespace FL = Orvex::Math::FunctionsLibrary;

namespace {

// CheckRegistration walks these three interface identifiers to find the ones a class must be
// refused under, so a further interface has to be added to its loop too.
const char* const kConstant = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
const char* const kFunction = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
const char* const kBinary = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

// One registered class: its identifiers as the registration table gives them, how to check
// what the registry creates, and a sample object whose state is worth saving.
struct Registration
{
    std::string name;
    // Both identifiers are kept as pointers, not copies, so they must point to text that outlives
    // the row, such as string literals.
    const char* classId;
    const char* interfaceId;
    // Receives the row as an argument instead of capturing it, because rows are copied into the
    // vector and a captured address would not follow the copy.
    std::function<void(const Registration&)> check;
};

template <class C, class I>
void CheckRegistration(const Registration& row, const std::function<I*()>& makeSample)
{
    CObjectsFactory& registry = CObjectsFactory::GetInstance();

    // The cast is not checked at run time, so the template arguments of a row must agree with its
    // class and interface identifiers.
    std::unique_ptr<C> asItself(static_cast<C*>(registry.CreateObjectById(row.classId)));
    ASSERT_NE(nullptr, asItself);
    EXPECT_STREQ(row.classId, asItself->GetTypeID());

    std::unique_ptr<I> asInterface(static_cast<I*>(registry.CreateObject(row.classId, row.interfaceId)));
    ASSERT_NE(nullptr, asInterface);
    EXPECT_STREQ(row.classId, asInterface->GetTypeID());
    // The type identifier is just text that the object reports; the dynamic cast confirms that the
    // object behind the interface really is a C.
    EXPECT_NE(nullptr, dynamic_cast<C*>(asInterface.get()));

    for (const char* other : {kConstant, kFunction, kBinary})
    {
        // Compares the text and not the pointers, so an identifier with equal text at another
        // address is skipped as well. Two refusals remain per class.
        if (std::strcmp(other, row.interfaceId) == 0)
            continue;
        EXPECT_EQ(nullptr, registry.CreateObject(row.classId, other)) << "created as " << other;
    }

    // The sample goes out as a typed pointer into XML text and comes back through the
    // registry as the interface, evaluating exactly like the original.
    std::unique_ptr<I> sample(makeSample ? makeSample() : asInterface->Clone());
    // RoundTrip gives a new object that belongs to the caller, or null when writing, loading or
    // reading fails.
    std::unique_ptr<I> restored(RoundTrip<I>(sample.get()));
    ASSERT_NE(nullptr, restored);
    EXPECT_STREQ(row.classId, restored->GetTypeID());
    EXPECT_NE(nullptr, dynamic_cast<C*>(restored.get()));
    // Values must agree bit for bit, except that two NaN results count as equal.
    EXPECT_TRUE(SameSamples(*sample, *restored));
}

template <class C, class I>
Registration Row(const char* name, const char* classId, const char* interfaceId, std::function<I*()> makeSample = {})
{
    return {name, classId, interfaceId,
            [makeSample](const Registration& row) { CheckRegistration<C, I>(row, makeSample); }};
}

// The function itself is the template argument, so each one gives a separate class that needs its
// own identifier. No sample factory is passed, and the check clones the created object.
template <float (*F)(float)>
Registration Unary(const char* name, const char* classId)
{
    return Row<TFunction<F>, IFunction>(name, classId, kFunction);
}

// The two-argument counterpart, registered under the binary function interface.
template <float (*F)(float, float)>
Registration Binary(const char* name, const char* classId)
{
    return Row<TBinaryFunction<F>, IBinaryFunction>(name, classId, kBinary);
}

// Returns a new clone and not the GetInstance object itself, so a composite built from it never
// holds, or deletes, the one instance that others use.
IFunction* Shared(IFunction& f) { return f.Clone(); }
IBinaryFunction* Shared(IBinaryFunction& f) { return f.Clone(); }

// Entries [1, x, null, x * x] of an operation or composition.
template <class TAggregate>
IFunction* SampleAggregate()
{
    TAggregate* aggregate = new TAggregate(4, true);
    aggregate->SetFunction(0, new CConstantFunction(1.5f));
    aggregate->SetFunction(1, Shared(TFunction<&FL::Identity>::GetInstance()));
    // Going from index 1 to 3 leaves index 2 unset within a size of 4, so the stream has to carry
    // an empty entry between filled ones.
    aggregate->SetFunction(3, Shared(TFunction<&FL::Square>::GetInstance()));
    return aggregate;
}

// Holds one row per class. The composites and the constant classes bring a sample with chosen
// members or values, because a default object would look the same after a restore that lost its
// state.
std::vector<Registration> Registrations()
{
    return {
        Row<CBinaryFunctionComposition, IBinaryFunction>(
            "CBinaryFunctionComposition", "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}", kBinary,
            [] {
                // These differ from the identity and Average that a failed read falls back to, so
                // lost members would change the samples.
                return new CBinaryFunctionComposition(Shared(TFunction<&FL::Abs>::GetInstance()),
                                                      Shared(TBinaryFunction<&FL::Difference>::GetInstance()), true);
            }),
        Binary<&FL::Average>("Average", "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
        Binary<&FL::Max>("Max", "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
        Binary<&FL::Min>("Min", "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
        Binary<&FL::Sum>("Sum", "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
        Binary<&FL::Difference>("Difference", "{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
        Binary<&FL::Product>("Product", "{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
        Binary<&FL::Power>("Power", "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
        Binary<&FL::Division>("Division", "{B5669294-5F80-4c67-B405-5D4B61363532}"),
        Binary<&FL::Module>("Module", "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
        Binary<&FL::Distance>("Distance", "{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
        Binary<&FL::Equality>("Equality", "{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
        Binary<&FL::NotEqual>("NotEqual", "{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
        Binary<&FL::LowerThan>("LowerThan", "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
        Binary<&FL::LowerThanEqual>("LowerThanEqual", "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
        Binary<&FL::GreaterThan>("GreaterThan", "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
        Binary<&FL::GreaterThanEqual>("GreaterThanEqual", "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
        Binary<&FL::And>("And", "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
        Binary<&FL::Or>("Or", "{31547569-62DE-4f2d-817B-E272ACD7E188}"),
        Binary<&FL::X>("X", "{665E9CCB-3130-40d1-A010-CF45501EF826}"),
        Binary<&FL::Y>("Y", "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),
        Row<CBinaryFunctionProxy, IBinaryFunction>(
            "CBinaryFunctionProxy", "{3F409A8F-20F5-4531-80DA-99441215C125}", kBinary,
            [] { return new CBinaryFunctionProxy(Shared(TBinaryFunction<&FL::Max>::GetInstance()), true); }),
        Row<CBinaryFunctionsCombination, IBinaryFunction>(
            "CBinaryFunctionsCombination", "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}", kBinary,
            [] {
                // The middle operand carries a number while the others have no state, so the
                // nested content of a member has to be saved as well.
                return new CBinaryFunctionsCombination(Shared(TBinaryFunction<&FL::X>::GetInstance()),
                                                       new CConstantBinaryFunction(2.0f),
                                                       Shared(TBinaryFunction<&FL::Power>::GetInstance()), true);
            }),
        Row<CConstant, IConstant>("CConstant", "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}", kConstant,
                                  [] { return new CConstant(2.5f); }),
        Row<CConstantBinaryFunction, IBinaryFunction>("CConstantBinaryFunction",
                                                      "{D21815E0-885C-4996-B493-90E08E953055}", kBinary,
                                                      [] { return new CConstantBinaryFunction(-0.125f); }),
        Row<CConstantComposition, IConstant>(
            "CConstantComposition", "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}", kConstant,
            [] {
                // The square of 3 is 9, whereas falling back to the identity and zero would give
                // 0.
                return new CConstantComposition(Shared(TFunction<&FL::Square>::GetInstance()), new CConstant(3.0f),
                                                true);
            }),
        Row<CConstantFunction, IFunction>("CConstantFunction", "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", kFunction,
                                          [] { return new CConstantFunction(-1.5f); }),
        Row<CConstantsCombination, IConstant>(
            "CConstantsCombination", "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}", kConstant,
            [] {
                // Power of 2 and 5 is 32 one way round and 25 the other, so swapped operands would
                // be noticed.
                return new CConstantsCombination(new CConstant(2.0f), new CConstant(5.0f),
                                                 Shared(TBinaryFunction<&FL::Power>::GetInstance()), true);
            }),
        Unary<&FL::Identity>("Identity", "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"),
        Unary<&FL::Negate>("Negate", "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
        Unary<&FL::Square>("Square", "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),
        Unary<&FL::SquareRoot>("SquareRoot", "{9BA5267D-D300-4315-8C25-BDF46423F139}"),
        Unary<&FL::Exp>("Exp", "{40211AEA-B310-4254-BE94-B7E5B99CE707}"),
        Unary<&FL::Log>("Log", "{7367BBAB-A156-48b9-A512-4F1912C56839}"),
        Unary<&FL::NormExp>("NormExp", "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),
        Unary<&FL::NormLog>("NormLog", "{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
        Unary<&FL::NormExp1>("NormExp1", "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"),
        Unary<&FL::NormLog1>("NormLog1", "{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
        Unary<&FL::NormExp2>("NormExp2", "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"),
        Unary<&FL::NormLog2>("NormLog2", "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
        Unary<&FL::NormExp3>("NormExp3", "{F9CA1474-22AE-400b-AFC8-D9A077738A81}"),
        Unary<&FL::NormLog3>("NormLog3", "{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
        Unary<&FL::TodB>("TodB", "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),
        Unary<&FL::FromdB>("FromdB", "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
        Unary<&FL::Not>("Not", "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),
        Unary<&FL::Cos>("Cos", "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
        Unary<&FL::Sin>("Sin", "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),
        Unary<&FL::Tan>("Tan", "{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
        Unary<&FL::Cosh>("Cosh", "{83C7C189-D7BB-4b92-899F-892D82545E44}"),
        Unary<&FL::Sinh>("Sinh", "{07429AE8-D018-4df8-B2F3-C9534773818F}"),
        Unary<&FL::Tanh>("Tanh", "{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),
        Unary<&FL::Floor>("Floor", "{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
        Unary<&FL::Ceil>("Ceil", "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),
        Unary<&FL::Round>("Round", "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
        Unary<&FL::Abs>("Abs", "{7D162F87-5903-4052-9DE6-1A40211A5812}"),
        Row<CFunctionProxy, IFunction>(
            "CFunctionProxy", "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}", kFunction,
            [] { return new CFunctionProxy(Shared(TFunction<&FL::Negate>::GetInstance()), true); }),
        Row<CFunctionsCombination, IFunction>(
            "CFunctionsCombination", "{FA439331-DF20-4e00-8922-1FEEE83F9B39}", kFunction,
            [] {
                // For x = 2 this is 4 - 3 = 1; with the operands exchanged it would be -1.
                return new CFunctionsCombination(Shared(TFunction<&FL::Square>::GetInstance()),
                                                 new CConstantFunction(3.0f),
                                                 Shared(TBinaryFunction<&FL::Difference>::GetInstance()), true);
            }),
        Row<CFunctionsComposition, IFunction>("CFunctionsComposition", "{C6B18AB7-10C4-46c3-975E-91255060ECA9}",
                                              kFunction, &SampleAggregate<CFunctionsComposition>),
        Row<TFunctionsOperation<&FL::Difference>, IFunction>("Difference operation",
                                                             "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}", kFunction,
                                                             &SampleAggregate<TFunctionsOperation<&FL::Difference>>),
        Row<TFunctionsOperation<&FL::Product>, IFunction>("Product operation", "{3D5E106B-C306-476c-8817-24E755168A5C}",
                                                          kFunction,
                                                          &SampleAggregate<TFunctionsOperation<&FL::Product>>),
        Row<TFunctionsOperation<&FL::Division>, IFunction>("Division operation",
                                                           "{41B8F3B2-540C-4c85-B874-FFA435C71129}", kFunction,
                                                           &SampleAggregate<TFunctionsOperation<&FL::Division>>),
        Row<TFunctionsOperation<&FL::Sum>, IFunction>("Sum operation", "{B8280134-87FF-44ae-809E-1B645160B214}",
                                                      kFunction, &SampleAggregate<TFunctionsOperation<&FL::Sum>>),
    };
}

} // namespace

TEST(MathRegistration, EveryClassIsCreatedByClassAndByItsInterfaceAndRoundTripsThroughXml)
{
    const std::vector<Registration> rows = Registrations();
    // The table has 20 binary library functions, 27 unary ones and 15 other classes. Adding or
    // removing a row means changing this number too.
    EXPECT_EQ(62u, rows.size());
    for (const Registration& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The row is handed to its own check, which takes the identifiers from it.
        row.check(row);
    }
}

TEST(MathRegistration, IdentifiersAreMatchedExactlyWithTheirLetterCase)
{
    // The identity can be created under this interface with its exact identifier, as its row in
    // the table requires, so the null results here come from the spelling alone.
    CObjectsFactory& registry = CObjectsFactory::GetInstance();
    // The identity's lower-case group 44f2 written in upper case, and without braces.
    EXPECT_EQ(nullptr, registry.CreateObject("{83A9F6B1-2360-44F2-9EA2-C0A75A47A554}", kFunction));
    // The braces are part of the key, so the same digits without them find nothing.
    EXPECT_EQ(nullptr, registry.CreateObject("83A9F6B1-2360-44f2-9EA2-C0A75A47A554", kFunction));
    // An interface identifier names no class.
    EXPECT_EQ(nullptr, registry.CreateObjectById(kFunction));
}
