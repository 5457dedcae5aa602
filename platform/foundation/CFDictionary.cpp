// CFDictionary: a list of entries in the extra bytes of a runtime object.

#include "platform/foundation/CFDictionary.h"

#include <cstdio>
#include <new>
#include <utility>
#include <vector>

#include "platform/foundation/FoundationPrivate.h"

namespace OrvexFoundation {
namespace {

// Keeps the entries as key and value pairs in a plain vector, which a lookup scans from the front
// with the dictionary's own equality callback. The C functions unwrap the runtime object to a
// Dictionary and work on it through Find and Set, so retaining and replacing are decided in one
// place. The callbacks are copied at creation and stay in use until the destructor gives back what
// Set retained.
const void* RetainWithCF(CFAllocatorRef, const void* value) { return CFRetain(value); }
void ReleaseWithCF(CFAllocatorRef, const void* value) { CFRelease(value); }

// The pointer test makes two nulls equal here, which CFEqual alone would deny.
Boolean EqualAsCFTypes(const void* a, const void* b) { return a == b || CFEqual(a, b); }

struct Dictionary
{
    static constexpr const char* kClassName = "CFDictionary";
    CFDictionaryKeyCallBacks keys{};
    CFDictionaryValueCallBacks values{};
    bool isMutable = false;
    std::vector<std::pair<const void*, const void*>> entries;

    // Balances Set: each entry owns one retain of its key and one of its value, as far as the
    // callbacks exist.
    ~Dictionary()
    {
        for (auto& entry : entries)
        {
            if (keys.release)
                keys.release(nullptr, entry.first);
            if (values.release)
                values.release(nullptr, entry.second);
        }
    }

    // The stored key is the callback's first argument. The returned pointer is good only until the
    // next Set, because appending can move the vector's storage.
    std::pair<const void*, const void*>* Find(const void* key)
    {
        for (auto& entry : entries)
            if (keys.equal ? keys.equal(entry.first, key) : entry.first == key)
                return &entry;
        return nullptr;
    }

    void Set(const void* key, const void* value)
    {
        // If the old and the new value are one object with a single reference, releasing first
        // would destroy it. What the callback returns is stored, so it may substitute another
        // pointer.
        if (values.retain)
            value = values.retain(nullptr, value);
        if (auto* entry = Find(key))
        {
            // The key already stored stays and the passed one is not retained: setting (k1, a) and
            // then (k2, b) with equal keys leaves the one entry (k1, b).
            if (values.release)
                values.release(nullptr, entry->second);
            entry->second = value;
            return;
        }
        if (keys.retain)
            key = keys.retain(nullptr, key);
        entries.emplace_back(key, value);
    }
};

id NewDictionary(const CFDictionaryKeyCallBacks* keys, const CFDictionaryValueCallBacks* values, bool isMutable)
{
    Dictionary* dictionary = new Dictionary;
    // Without callbacks the members keep their null defaults, which Set, Find and the destructor
    // test for.
    if (keys)
        dictionary->keys = *keys;
    if (values)
        dictionary->values = *values;
    dictionary->isMutable = isMutable;
    return NewPayloadObject(dictionary);
}

} // namespace
} // namespace OrvexFoundation

using namespace OrvexFoundation;

extern "C" {

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0,       RetainWithCF,   ReleaseWithCF,
                                                                nullptr, EqualAsCFTypes, nullptr};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, RetainWithCF, ReleaseWithCF, nullptr,
                                                                    EqualAsCFTypes};

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex count,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks)
{
    // Null arrays are accepted only for a count of 0.
    if (count < 0 || (count > 0 && (keys == nullptr || values == nullptr)))
    {
        std::fprintf(stderr, "CoreFoundation: CFDictionaryCreate needs count keys and values\n");
        return nullptr;
    }
    id object = NewDictionary(keyCallBacks, valueCallBacks, false);
    // Equal keys merge in Set, so the keys A, B, A produce two entries, not three.
    for (CFIndex i = 0; i < count; ++i)
        PayloadSlot<Dictionary>(object)->Set(keys[i], values[i]);
    return reinterpret_cast<CFDictionaryRef>(object);
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks)
{
    return reinterpret_cast<CFMutableDictionaryRef>(NewDictionary(keyCallBacks, valueCallBacks, true));
}

void CFDictionarySetValue(CFMutableDictionaryRef ref, const void* key, const void* value)
{
    Dictionary* dictionary = PayloadOf<Dictionary>(ref, "CFDictionarySetValue");
    if (dictionary == nullptr)
        return;
    // The two reference types differ only at compile time, so a cast can bring an immutable
    // dictionary here. The flag catches that at run time.
    if (!dictionary->isMutable)
    {
        std::fprintf(stderr, "CoreFoundation: CFDictionarySetValue on an immutable dictionary: not set\n");
        return;
    }
    dictionary->Set(key, value);
}

const void* CFDictionaryGetValue(CFDictionaryRef ref, const void* key)
{
    Dictionary* dictionary = PayloadOf<Dictionary>(ref, "CFDictionaryGetValue");
    if (dictionary == nullptr)
        return nullptr;
    auto* entry = dictionary->Find(key);
    // NULL is also the answer for a key stored with a null value, so it does not prove that the
    // key is absent.
    return entry ? entry->second : nullptr;
}

CFIndex CFDictionaryGetCount(CFDictionaryRef ref)
{
    Dictionary* dictionary = PayloadOf<Dictionary>(ref, "CFDictionaryGetCount");
    return dictionary ? CFIndex(dictionary->entries.size()) : 0;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef ref, const void** keys, const void** values)
{
    Dictionary* dictionary = PayloadOf<Dictionary>(ref, "CFDictionaryGetKeysAndValues");
    if (dictionary == nullptr)
        return;
    // The arrays need room for CFDictionaryGetCount pointers. Nothing is retained for the caller,
    // so the pointers are borrowed from the dictionary.
    for (size_t i = 0; i < dictionary->entries.size(); ++i)
    {
        if (keys)
            keys[i] = dictionary->entries[i].first;
        if (values)
            values[i] = dictionary->entries[i].second;
    }
}

} // extern "C"
