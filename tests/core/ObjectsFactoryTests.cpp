/*
 * Tests a registry that maps a pair of texts, class identifier and interface identifier, to a
 * factory making new objects. Registration objects fill it during static initialisation, so the
 * tests find their classes already present. Lookup compares the texts exactly, and an unknown pair
 * gives null. Results arrive as void pointers, so the caller has to cast to the type named by the
 * interface identifier it passed, and then owns the object. The registry is shared by the whole
 * program, so a registration made in one test stays for the others.
 */
#include "RegistryTestClasses.h"

#include "core/CObjectsFactory.h"
#include "core/TObjectFactory.h"
#include "core/TObjectRegistration.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <memory>
#include <string>

using Orvex::Runtime::CObjectsFactory;
using Orvex::Runtime::IObjectFactory;
using Orvex::Runtime::TObjectFactory;

// Initialised from a literal, so it is set before any registration object's constructor runs,
// whatever the order of the source files.
char const* const CRegistrySquare::ClassID = "{2F4E6D8C-1A3B-4c5d-9e7f-0A2B4C6D8E0F}";

namespace {

// Registered here as well as in RegistryTestClasses.cpp: whichever file's initialisers run
// first builds the registry.
Orvex::Runtime::TObjectRegistration<CRegistrySquare, IRegistryShape> squareRegistration;

CObjectsFactory& Registry() { return CObjectsFactory::GetInstance(); }

// Only valid with the identifier of IRegistryShape: a void pointer must be cast back to the type
// it was made from. Null passes through as an empty pointer.
std::unique_ptr<IRegistryShape> CreateShape(char const* classId, char const* interfaceId)
{
    return std::unique_ptr<IRegistryShape>(static_cast<IRegistryShape*>(Registry().CreateObject(classId, interfaceId)));
}

} // namespace

TEST(CObjectsFactory, CreatesARegisteredClassAsItsInterfaceAndAsItself)
{
    auto circle = CreateShape(CRegistryCircle::ClassID, IRegistryShape::InterfaceID);
    ASSERT_NE(circle, nullptr);
    EXPECT_STREQ(circle->Name(), "circle");
    auto square = CreateShape(CRegistrySquare::ClassID, IRegistryShape::InterfaceID);
    ASSERT_NE(square, nullptr);
    EXPECT_STREQ(square->Name(), "square");

    // Asked for under its own identifier, the class comes back as itself, so the cast names the
    // class and not the interface.
    std::unique_ptr<CRegistryCircle> concrete(
        static_cast<CRegistryCircle*>(Registry().CreateObject(CRegistryCircle::ClassID, CRegistryCircle::ClassID)));
    ASSERT_NE(concrete, nullptr);
    EXPECT_STREQ(concrete->Name(), "circle");
    // Both objects are still alive, so different addresses prove that they are different objects.
    EXPECT_NE(static_cast<IRegistryShape*>(concrete.get()), circle.get()) << "not a new object";
}

TEST(CObjectsFactory, FindsOnlyTheExactPairOfIdentifierTexts)
{
    struct Row
    {
        char const* what;
        char const* classId;
        char const* interfaceId;
    };
    // These strings own the text that the rows point to through c_str, so they have to outlive the
    // loop.
    std::string const circle = CRegistryCircle::ClassID;
    std::string upperGroup = circle; // the lower-case group "48a7" in upper case
    upperGroup.replace(upperGroup.find("48a7"), 4, "48A7");
    // Starts after the opening brace and takes two characters fewer, which drops both braces.
    std::string const noBraces = circle.substr(1, circle.size() - 2);
    std::string const interfaceLower = "{1c0e7a52-6b3d-4f8a-9e21-d4c5b6a7f809}";
    std::string const trailingSpace = circle + " ";
    // Starting from registered identifiers, the first rows change a small detail of the text, the
    // later ones the pairing. Null and empty texts must find nothing rather than fail.
    Row const rows[] = {
        {"a group's letter case changed", upperGroup.c_str(), IRegistryShape::InterfaceID},
        {"braces left out", noBraces.c_str(), IRegistryShape::InterfaceID},
        {"interface text in lower case", CRegistryCircle::ClassID, interfaceLower.c_str()},
        {"trailing character", trailingSpace.c_str(), IRegistryShape::InterfaceID},
        {"an interface the class is not registered under", CRegistryCircle::ClassID, IRegistryOther::InterfaceID},
        {"an interface identifier as class", IRegistryShape::InterfaceID, IRegistryShape::InterfaceID},
        {"no class text", nullptr, IRegistryShape::InterfaceID},
        {"no interface text", CRegistryCircle::ClassID, nullptr},
        {"empty texts", "", ""},
    };
    for (Row const& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Registry().CreateObject(row.classId, row.interfaceId), nullptr);
    }
}

TEST(CObjectsFactory, CreatesByClassIdAloneOnlyTheClassAsItself)
{
    // A lookup by class identifier alone succeeds only for a class registered as itself, which is
    // why the interface's identifier finds nothing below.
    std::unique_ptr<CRegistryBuffer> buffer(
        static_cast<CRegistryBuffer*>(Registry().CreateObjectById(CRegistryBuffer::ClassID)));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->size, 0) << "the factory product is the class's own factory state";

    std::unique_ptr<CRegistryCircle> circle(
        static_cast<CRegistryCircle*>(Registry().CreateObjectById(CRegistryCircle::ClassID)));
    EXPECT_NE(circle, nullptr);
    EXPECT_EQ(Registry().CreateObjectById(IRegistryShape::InterfaceID), nullptr);
    EXPECT_EQ(Registry().CreateObject(CRegistryBuffer::ClassID, IRegistryShape::InterfaceID), nullptr)
        << "a class registered as itself only was found under an interface";
}

TEST(CObjectsFactory, SecondRegistrationOfAKeyIsRefusedAndTheFirstFactoryStays)
{
    // Makes nothing and counts the requests, so a call that reaches it can be told from a lookup
    // that found no factory.
    class CCountingFactory : public IObjectFactory
    {
    public:
        void* CreateObject(char const*, char const*) override
        {
            ++calls;
            return nullptr;
        }
        void* CreateObjectById(char const* id) override { return CreateObject(id, id); }
        int calls = 0;
    };
    static CCountingFactory intruder; // the registry keeps the pointer for the module's life

    // Both keys of the circle are taken. The circle made afterwards and the count of 0 show that
    // the earlier factory still answers.
    EXPECT_FALSE(Registry().Register(CRegistryCircle::ClassID, IRegistryShape::InterfaceID, &intruder));
    EXPECT_FALSE(Registry().Register(CRegistryCircle::ClassID, CRegistryCircle::ClassID, &intruder));
    auto circle = CreateShape(CRegistryCircle::ClassID, IRegistryShape::InterfaceID);
    ASSERT_NE(circle, nullptr);
    EXPECT_STREQ(circle->Name(), "circle");
    EXPECT_EQ(intruder.calls, 0);

    // A new key is accepted, and the registry asks that factory, which may still refuse.
    char const* const freshClass = "{00000000-1111-4222-a333-444444444444}";
    EXPECT_TRUE(Registry().Register(freshClass, IRegistryShape::InterfaceID, &intruder));
    // Null alone would also fit a missing entry; the count of 1 shows that the factory was asked.
    EXPECT_EQ(Registry().CreateObject(freshClass, IRegistryShape::InterfaceID), nullptr);
    EXPECT_EQ(intruder.calls, 1);
}

TEST(TObjectFactory, RefusesAPairThatIsNotItsOwn)
{
    // With one template argument the factory serves the class under its own identifier; with two,
    // only under the interface's. Asking asShape by class identifier alone therefore fails.
    TObjectFactory<CRegistryCircle, IRegistryShape> asShape;
    TObjectFactory<CRegistryCircle> asItself;
    EXPECT_EQ(asShape.CreateObjectById(CRegistryCircle::ClassID), nullptr);
    EXPECT_EQ(asShape.CreateObject(CRegistrySquare::ClassID, IRegistryShape::InterfaceID), nullptr);
    EXPECT_EQ(asItself.CreateObject(CRegistryCircle::ClassID, IRegistryShape::InterfaceID), nullptr);

    std::unique_ptr<IRegistryShape> shape(
        static_cast<IRegistryShape*>(asShape.CreateObject(CRegistryCircle::ClassID, IRegistryShape::InterfaceID)));
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(shape->Name(), "circle");
}

// A module carries its own copy of the core: its registration runs when it is loaded and
// fills its own registry, which the loading program does not share.
TEST(CObjectsFactory, RegistrationSurvivesLinkingIntoALoadedModule)
{
    char const* const moduleClass = "{7B1D52A0-93E4-4c1f-A6D2-0F5E8C3B9A71}";
    // RTLD_NOW resolves symbols during loading, so a missing function fails here and not at a
    // later call. RTLD_LOCAL keeps the module's symbols out of the lookup for modules loaded
    // later.
    void* module = dlopen(ORVEX_REGISTRY_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using TCreates = int (*)(char const*);
    // Nothing checks this type against the exported function, so the two have to be kept the same
    // by hand.
    auto creates = reinterpret_cast<TCreates>(dlsym(module, "OrvexRegistryModuleCreates"));
    ASSERT_NE(creates, nullptr) << dlerror();

    // The module knows its own class but not the program's circle, and the program does not know
    // the module's class: neither registry sees the other.
    EXPECT_EQ(creates(moduleClass), 1);
    EXPECT_EQ(creates(CRegistryCircle::ClassID), 0) << "the module shares the program's registry";
    EXPECT_EQ(Registry().CreateObjectById(moduleClass), nullptr);
    // The creates pointer leads into the module and must not be called after this.
    EXPECT_EQ(dlclose(module), 0);
}
