/*
 * Checks that saved-state identifiers still lead to the right classes in the object registry. Each
 * table row pairs the identifiers of a class with a check built for its C++ type, and the first
 * test walks the rows, runs the checks and verifies the totals. A check creates objects through
 * the registry by class identifier, and by interface identifier where the row has one, then asks
 * each object for its own identifier. The second test covers the interface identifiers themselves,
 * which must match the C++ interfaces and must not create anything. The tests walk the table
 * rather than the registry, so a newly registered class is covered only once it has a row.
 */
#include "audio/plugin/CMIDICCSetting.h"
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
#include "math/CSweptCurvesFunction.h"
#include "math/CSweptValues.h"
#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"
#include "math/TBinaryFunction.h"
#include "math/TFunction.h"
#include "math/TFunctionsOperation.h"
#include "serialization/CDataBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

// Every class the module registers, with the identifiers under which saved state names it.
// This test links every folder that holds a registered class; a class that lands in a higher
// folder moves the test there.

using namespace Orvex::Math;
using Orvex::Runtime::CObjectsFactory;
namespace FL = Orvex::Math::FunctionsLibrary;

namespace {

// The tests compare these texts with EXPECT_STREQ, which is case-sensitive, so the mixed upper and
// lower case in the identifiers must be kept exactly as it is.
const char* const kConstant = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
const char* const kFunction = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
const char* const kBinary = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
// The checks walk this array to try the interfaces a class must not be found under. Its entries
// are the same pointers that InterfaceText returns, and Entry relies on that when it compares
// addresses. A new interface has to be added both here and in InterfaceText.
const char* const kInterfaces[] = {kConstant, kFunction, kBinary};

// One row of the table. The rows share this plain type although each tests a different class,
// because the class is fixed inside the check when the row is built. The check receives its own
// row as an argument, so its lambda captures nothing and cannot hold a pointer to a row that has
// been copied or moved.
struct SRegistered
{
    // Used only to label failures; no lookup depends on it.
    std::string name;
    std::string classId;
    // One of the three constants above, not a copy of its text, because Entry compares it by
    // address.
    const char* interfaceId; // null for a class created only as itself
    std::function<void(const SRegistered&)> check;
};

// Maps an interface type to its identifier at compile time. The last return takes everything that
// is neither IConstant nor IFunction, so a fourth interface type would silently be given the
// binary function identifier unless it gets a case of its own.
template <class I>
const char* InterfaceText()
{
    if (std::is_same_v<I, IConstant>)
        return kConstant;
    if (std::is_same_v<I, IFunction>)
        return kFunction;
    return kBinary;
}

// Created by its class identifier as the concrete class, it reports that identifier.
template <class C>
void CheckAsItself(const SRegistered& row)
{
    CObjectsFactory& registry = CObjectsFactory::GetInstance();
    // Ties the text written in the table to the constant in the class. Changing either one alone
    // fails here, which guards the identifiers that saved state depends on.
    EXPECT_STREQ(row.classId.c_str(), C::ClassID);
    // The test owns what the registry creates, and the unique_ptr deletes it. The cast is
    // unchecked, so the row's template argument has to be the class that the identifier is
    // registered for.
    std::unique_ptr<C> asItself(static_cast<C*>(registry.CreateObjectById(row.classId.c_str())));
    // A failed ASSERT returns from this function only. The calling lambda carries on with its
    // interface checks, and the test goes on to the following rows.
    ASSERT_NE(nullptr, asItself);
    EXPECT_STREQ(row.classId.c_str(), asItself->GetTypeID());
    // Passes the class identifier in the interface position too: a class is also registered under
    // itself, which is the one registration that AsItselfOnly rows have.
    std::unique_ptr<C> again(static_cast<C*>(registry.CreateObject(row.classId.c_str(), row.classId.c_str())));
    ASSERT_NE(nullptr, again);
    // Both objects are still alive here, so different addresses prove they are separate objects.
    // Had the first been freed already, the second could have been given the same address.
    EXPECT_NE(asItself.get(), again.get()) << "each request gives a new object";
}

// Created as its interface it reports its identifier too, and it is found under no other
// interface.
template <class C, class I>
SRegistered Entry(const char* name, const char* classId)
{
    return {name, classId, InterfaceText<I>(), [](const SRegistered& row) {
                CheckAsItself<C>(row);
                CObjectsFactory& registry = CObjectsFactory::GetInstance();
                std::unique_ptr<I> asInterface(
                    static_cast<I*>(registry.CreateObject(row.classId.c_str(), row.interfaceId)));
                ASSERT_NE(nullptr, asInterface);
                EXPECT_STREQ(row.classId.c_str(), asInterface->GetTypeID());
                // The reported identifier is only a text, so this confirms that the object behind
                // the interface really is a C or derives from it.
                EXPECT_NE(nullptr, dynamic_cast<C*>(asInterface.get()));
                for (const char* other : kInterfaces)
                {
                    // Compares addresses, not texts, which works because both sides come from the
                    // same three constants. For a function row it skips kFunction and tries
                    // kConstant and kBinary, and both must give null.
                    if (other != row.interfaceId)
                    {
                        EXPECT_EQ(nullptr, registry.CreateObject(row.classId.c_str(), other)) << other;
                    }
                }
            }};
}

// For classes that implement none of the three math interfaces. The null interface identifier
// makes the test count one registration instead of two, and since there is no interface to skip,
// every entry of kInterfaces must be refused.
template <class C>
SRegistered AsItselfOnly(const char* name, const char* classId)
{
    return {name, classId, nullptr, [](const SRegistered& row) {
                CheckAsItself<C>(row);
                for (const char* other : kInterfaces)
                {
                    EXPECT_EQ(nullptr, CObjectsFactory::GetInstance().CreateObject(row.classId.c_str(), other))
                        << other;
                }
            }};
}

// Builds the 66 rows: 64 through Entry and two, CDataBuffer and CMIDICCSetting, through
// AsItselfOnly. Adding or removing a row means changing the expected totals in the test below as
// well. The identifiers are written out rather than taken from ClassID, since otherwise the
// comparison in CheckAsItself would compare the constant with itself.
std::vector<SRegistered> RegistrationTable()
{
    // Each function pointer used as a template argument makes a separate class with its own
    // identifier. The same library function can therefore appear twice: Sum, Difference, Product
    // and Division are listed once under TBinaryFunction, as binary functions, and once under
    // TFunctionsOperation, as functions, with different identifiers.
    return {
        Entry<CBinaryFunctionComposition, IBinaryFunction>("CBinaryFunctionComposition",
                                                           "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}"),
        Entry<TBinaryFunction<&FL::Average>, IBinaryFunction>("TBinaryFunction<&FL::Average>",
                                                              "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}"),
        Entry<TBinaryFunction<&FL::Max>, IBinaryFunction>("TBinaryFunction<&FL::Max>",
                                                          "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}"),
        Entry<TBinaryFunction<&FL::Min>, IBinaryFunction>("TBinaryFunction<&FL::Min>",
                                                          "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}"),
        Entry<TBinaryFunction<&FL::Sum>, IBinaryFunction>("TBinaryFunction<&FL::Sum>",
                                                          "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}"),
        Entry<TBinaryFunction<&FL::Difference>, IBinaryFunction>("TBinaryFunction<&FL::Difference>",
                                                                 "{B32E9916-D75D-4a9f-B240-C07B49A87E16}"),
        Entry<TBinaryFunction<&FL::Product>, IBinaryFunction>("TBinaryFunction<&FL::Product>",
                                                              "{6CD1764A-CCA1-4872-B522-E5D286388A08}"),
        Entry<TBinaryFunction<&FL::Power>, IBinaryFunction>("TBinaryFunction<&FL::Power>",
                                                            "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}"),
        Entry<TBinaryFunction<&FL::Division>, IBinaryFunction>("TBinaryFunction<&FL::Division>",
                                                               "{B5669294-5F80-4c67-B405-5D4B61363532}"),
        Entry<TBinaryFunction<&FL::Module>, IBinaryFunction>("TBinaryFunction<&FL::Module>",
                                                             "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}"),
        Entry<TBinaryFunction<&FL::Distance>, IBinaryFunction>("TBinaryFunction<&FL::Distance>",
                                                               "{9704DD1D-629D-45ea-AB62-D54657D47EC9}"),
        Entry<TBinaryFunction<&FL::Equality>, IBinaryFunction>("TBinaryFunction<&FL::Equality>",
                                                               "{63B8D979-D152-438a-87B6-B48231AA2B6E}"),
        Entry<TBinaryFunction<&FL::NotEqual>, IBinaryFunction>("TBinaryFunction<&FL::NotEqual>",
                                                               "{BA4B3571-18B4-41af-90BE-C43889CFB186}"),
        Entry<TBinaryFunction<&FL::LowerThan>, IBinaryFunction>("TBinaryFunction<&FL::LowerThan>",
                                                                "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}"),
        Entry<TBinaryFunction<&FL::LowerThanEqual>, IBinaryFunction>("TBinaryFunction<&FL::LowerThanEqual>",
                                                                     "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}"),
        Entry<TBinaryFunction<&FL::GreaterThan>, IBinaryFunction>("TBinaryFunction<&FL::GreaterThan>",
                                                                  "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}"),
        Entry<TBinaryFunction<&FL::GreaterThanEqual>, IBinaryFunction>("TBinaryFunction<&FL::GreaterThanEqual>",
                                                                       "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}"),
        Entry<TBinaryFunction<&FL::And>, IBinaryFunction>("TBinaryFunction<&FL::And>",
                                                          "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}"),
        Entry<TBinaryFunction<&FL::Or>, IBinaryFunction>("TBinaryFunction<&FL::Or>",
                                                         "{31547569-62DE-4f2d-817B-E272ACD7E188}"),
        Entry<TBinaryFunction<&FL::X>, IBinaryFunction>("TBinaryFunction<&FL::X>",
                                                        "{665E9CCB-3130-40d1-A010-CF45501EF826}"),
        Entry<TBinaryFunction<&FL::Y>, IBinaryFunction>("TBinaryFunction<&FL::Y>",
                                                        "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}"),
        Entry<CBinaryFunctionProxy, IBinaryFunction>("CBinaryFunctionProxy", "{3F409A8F-20F5-4531-80DA-99441215C125}"),
        Entry<CBinaryFunctionsCombination, IBinaryFunction>("CBinaryFunctionsCombination",
                                                            "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}"),
        Entry<CConstant, IConstant>("CConstant", "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}"),
        Entry<CConstantBinaryFunction, IBinaryFunction>("CConstantBinaryFunction",
                                                        "{D21815E0-885C-4996-B493-90E08E953055}"),
        Entry<CConstantComposition, IConstant>("CConstantComposition", "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}"),
        Entry<CConstantFunction, IFunction>("CConstantFunction", "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}"),
        Entry<CConstantsCombination, IConstant>("CConstantsCombination", "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}"),
        AsItselfOnly<Orvex::Serialization::CDataBuffer>("CDataBuffer", "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}"),
        Entry<TFunction<&FL::Identity>, IFunction>("TFunction<&FL::Identity>",
                                                   "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}"),
        Entry<TFunction<&FL::Negate>, IFunction>("TFunction<&FL::Negate>", "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}"),
        Entry<TFunction<&FL::Square>, IFunction>("TFunction<&FL::Square>", "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}"),
        Entry<TFunction<&FL::SquareRoot>, IFunction>("TFunction<&FL::SquareRoot>",
                                                     "{9BA5267D-D300-4315-8C25-BDF46423F139}"),
        Entry<TFunction<&FL::Exp>, IFunction>("TFunction<&FL::Exp>", "{40211AEA-B310-4254-BE94-B7E5B99CE707}"),
        Entry<TFunction<&FL::Log>, IFunction>("TFunction<&FL::Log>", "{7367BBAB-A156-48b9-A512-4F1912C56839}"),
        Entry<TFunction<&FL::NormExp>, IFunction>("TFunction<&FL::NormExp>", "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}"),
        Entry<TFunction<&FL::NormLog>, IFunction>("TFunction<&FL::NormLog>", "{94E073D9-BACD-49be-B08C-A70980F5E84E}"),
        Entry<TFunction<&FL::NormExp1>, IFunction>("TFunction<&FL::NormExp1>",
                                                   "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}"),
        Entry<TFunction<&FL::NormLog1>, IFunction>("TFunction<&FL::NormLog1>",
                                                   "{10DF14BD-357A-4458-905B-369AD2FD8B21}"),
        Entry<TFunction<&FL::NormExp2>, IFunction>("TFunction<&FL::NormExp2>",
                                                   "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}"),
        Entry<TFunction<&FL::NormLog2>, IFunction>("TFunction<&FL::NormLog2>",
                                                   "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}"),
        Entry<TFunction<&FL::NormExp3>, IFunction>("TFunction<&FL::NormExp3>",
                                                   "{F9CA1474-22AE-400b-AFC8-D9A077738A81}"),
        Entry<TFunction<&FL::NormLog3>, IFunction>("TFunction<&FL::NormLog3>",
                                                   "{7F4CF089-3DF2-40e4-83F3-736603B40160}"),
        Entry<TFunction<&FL::TodB>, IFunction>("TFunction<&FL::TodB>", "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}"),
        Entry<TFunction<&FL::FromdB>, IFunction>("TFunction<&FL::FromdB>", "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}"),
        Entry<TFunction<&FL::Not>, IFunction>("TFunction<&FL::Not>", "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}"),
        Entry<TFunction<&FL::Cos>, IFunction>("TFunction<&FL::Cos>", "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}"),
        Entry<TFunction<&FL::Sin>, IFunction>("TFunction<&FL::Sin>", "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}"),
        Entry<TFunction<&FL::Tan>, IFunction>("TFunction<&FL::Tan>", "{4E0F4888-B561-4e5a-9563-315B667D1E18}"),
        Entry<TFunction<&FL::Cosh>, IFunction>("TFunction<&FL::Cosh>", "{83C7C189-D7BB-4b92-899F-892D82545E44}"),
        Entry<TFunction<&FL::Sinh>, IFunction>("TFunction<&FL::Sinh>", "{07429AE8-D018-4df8-B2F3-C9534773818F}"),
        Entry<TFunction<&FL::Tanh>, IFunction>("TFunction<&FL::Tanh>", "{37350F24-0D6A-43ac-BAF2-EC78838DA237}"),
        Entry<TFunction<&FL::Floor>, IFunction>("TFunction<&FL::Floor>", "{D40F8690-718C-4618-8C0F-0557C0DE4093}"),
        Entry<TFunction<&FL::Ceil>, IFunction>("TFunction<&FL::Ceil>", "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}"),
        Entry<TFunction<&FL::Round>, IFunction>("TFunction<&FL::Round>", "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}"),
        Entry<TFunction<&FL::Abs>, IFunction>("TFunction<&FL::Abs>", "{7D162F87-5903-4052-9DE6-1A40211A5812}"),
        Entry<CFunctionProxy, IFunction>("CFunctionProxy", "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}"),
        Entry<CFunctionsCombination, IFunction>("CFunctionsCombination", "{FA439331-DF20-4e00-8922-1FEEE83F9B39}"),
        Entry<CFunctionsComposition, IFunction>("CFunctionsComposition", "{C6B18AB7-10C4-46c3-975E-91255060ECA9}"),
        Entry<TFunctionsOperation<&FL::Difference>, IFunction>("TFunctionsOperation<&FL::Difference>",
                                                               "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}"),
        Entry<TFunctionsOperation<&FL::Product>, IFunction>("TFunctionsOperation<&FL::Product>",
                                                            "{3D5E106B-C306-476c-8817-24E755168A5C}"),
        Entry<TFunctionsOperation<&FL::Division>, IFunction>("TFunctionsOperation<&FL::Division>",
                                                             "{41B8F3B2-540C-4c85-B874-FFA435C71129}"),
        Entry<TFunctionsOperation<&FL::Sum>, IFunction>("TFunctionsOperation<&FL::Sum>",
                                                        "{B8280134-87FF-44ae-809E-1B645160B214}"),
        AsItselfOnly<Orvex::Audio::Plugin::CMIDICCSetting>("CMIDICCSetting", "{F6541269-6409-4db8-B203-22D1BA7AD106}"),
        Entry<CSweptCurvesFunction, IBinaryFunction>("CSweptCurvesFunction", "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}"),
        Entry<CSweptValues, IFunction>("CSweptValues", "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}"),
    };
}

} // namespace

// Runs every row's check, then verifies the size of the table, so that a row lost or doubled by an
// edit is noticed even when the remaining rows pass.
TEST(RegistrationTable, EveryRegisteredClassIsCreatedByItsClassAndByItsInterfaceAndReportsItsOwnClass)
{
    const std::vector<SRegistered> table = RegistrationTable();
    int registrations = 0;
    std::set<std::string> classIds;
    for (const SRegistered& row : table)
    {
        // Adds the class name to failures reported inside the check, whose own lines are shared by
        // all rows.
        SCOPED_TRACE(row.name);
        row.check(row);
        // The set drops duplicates, so an identifier listed twice would leave it smaller than the
        // table.
        classIds.insert(row.classId);
        // A class with an interface counts twice, once as itself and once under the interface.
        // With 64 such rows and two without, that gives 64 * 2 + 2 = 130.
        registrations += row.interfaceId != nullptr ? 2 : 1;
    }
    EXPECT_EQ(66u, table.size());
    EXPECT_EQ(66u, classIds.size()) << "no class identifier is listed twice";
    EXPECT_EQ(130, registrations);
}

// Checks the three constants against the interfaces they stand for. The table checks use the
// constants only, so this is what ties them to the InterfaceID of each C++ type.
TEST(RegistrationTable, InterfacesCarryTheirIdentifierTextsAndNameNoClass)
{
    EXPECT_STREQ(kConstant, IConstant::InterfaceID);
    EXPECT_STREQ(kFunction, IFunction::InterfaceID);
    EXPECT_STREQ(kBinary, IBinaryFunction::InterfaceID);
    for (const char* id : kInterfaces)
    {
        SCOPED_TRACE(id);
        // An interface identifier is valid only as the second argument of CreateObject; used as a
        // class identifier it must find nothing.
        EXPECT_EQ(nullptr, CObjectsFactory::GetInstance().CreateObjectById(id));
        for (const char* other : kInterfaces)
        {
            // Tries all nine pairs, including an interface paired with itself. That last case
            // matters because a class does answer to its own identifier in both positions, and an
            // interface must not.
            EXPECT_EQ(nullptr, CObjectsFactory::GetInstance().CreateObject(id, other));
        }
    }
}
