// Core Foundation strings: the constant strings of CFSTR.

#include <cstring>
#include <string>
#include <unordered_map>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

struct ConstantStrings
{
    std::mutex lock;
    std::unordered_map<std::string, id> strings;
};

ConstantStrings& TheConstantStrings()
{
    static ConstantStrings* strings = new ConstantStrings; // constant strings are never freed
    return *strings;
}

} // namespace

void MakeStringClasses(Classes& c)
{
    c.constantString = NewClass(c.object, "CFConstantString");
    class_addMethod(c.constantString, c.retain, objc_imp(ReturnSelf), "@@:");
    class_addMethod(c.constantString, c.release, objc_imp(DoNothing), "v@:");
    objc_registerClassPair(c.constantString);
}

} // namespace OrvexFoundation

using namespace OrvexFoundation;

extern "C" {

CFStringRef CFStringMakeConstantString(const char* text)
{
    if (text == nullptr)
        return nullptr;
    ConstantStrings& strings = TheConstantStrings();
    std::lock_guard<std::mutex> guard(strings.lock);
    id& slot = strings.strings[text];
    if (slot == nil)
    {
        const size_t length = std::strlen(text);
        slot = class_createInstance(TheClasses().constantString, length + 1);
        std::memcpy(object_getIndexedIvars(slot), text, length + 1);
    }
    return reinterpret_cast<CFStringRef>(slot);
}

const char* CFStringGetCStringPtr(CFStringRef string, uint32_t /*encoding*/)
{
    if (string == nullptr)
        return nullptr;
    return static_cast<const char*>(object_getIndexedIvars(AsId(string)));
}

} // extern "C"
