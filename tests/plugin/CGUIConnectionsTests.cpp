/*
 * Checks that a connections record keeps seventeen pointers apart, hands them all over in CopyFrom
 * and drops them in Clear. A table pairs each pointer's setter with its getter, so the same loops
 * cover every slot whatever its type. Slot i is given the address of byte i of a static array,
 * which makes a value stored in or read from the wrong slot show up as a different address.
 */
#include "audio/plugin/CGUIConnections.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Orvex::Audio::Plugin {
namespace {

// The record never dereferences what it holds: distinct addresses stand in for the objects.
char g_objects[17];

template <class T>
T* Fake(int slot)
{
    // The result is only an address to compare. It must not be dereferenced, because no T lives
    // there.
    return reinterpret_cast<T*>(&g_objects[slot]);
}

struct CSlot
{
    const char* name;
    std::function<void(CGUIConnections&, int)> set;
    std::function<const void*(const IPluginGUIConnections&)> get;
};

// Builds the setter and getter names from one token, so a row cannot pair two different slots. The
// getter is called through the interface and the setter on the concrete record.
#define ORVEX_SLOT(Name, Type)                                                                                         \
    CSlot                                                                                                              \
    {                                                                                                                  \
#Name, [](CGUIConnections & r,                                                                                 \
                  int s) { r.Set##Name(Fake<Type>(s)); }, [](const IPluginGUIConnections& r)                           \
                                                               -> const void* { return r.Get##Name(); }                \
    }

TEST(CGUIConnections, HoldsSeventeenIndependentPointersThatCopyFromTakesOver)
{
    typedef IPluginGUIConnections I;
    const std::vector<CSlot> slots = {
        ORVEX_SLOT(ProductInfo, const DataModel::Objects::IConstProductInfo),
        ORVEX_SLOT(ProcessInfo, const DSP::IProcessInfo),
        ORVEX_SLOT(InputParams, I::IInputParams),
        ORVEX_SLOT(OutputParams, I::IOutputParams),
        ORVEX_SLOT(OutputCurves, I::COutputCurves),
        ORVEX_SLOT(OutputStrings, I::COutputStrings),
        ORVEX_SLOT(OutputSurfaces, I::COutputSurfaces),
        ORVEX_SLOT(Model, CAudioPluginModel),
        ORVEX_SLOT(State, Serialization::ISerializable),
        ORVEX_SLOT(HistoryManager, Serialization::CIncrementalHistoryManager),
        ORVEX_SLOT(MIDIController, IMIDIController),
        ORVEX_SLOT(DefaultSettings, CAudioPluginDefaultSettings),
        ORVEX_SLOT(MIDIInputDefault, I::CSwitch),
        ORVEX_SLOT(MIDIOutputDefault, I::CSwitch),
        ORVEX_SLOT(AutomationOutputDefault, I::CSwitch),
        ORVEX_SLOT(FactoryPresets, I::IPresets),
        ORVEX_SLOT(FilePaths, const IAudioPluginDataPath),
    };
    // The loops below use the literal 17 for both the table and g_objects, so a new slot needs the
    // array, this count and the loops changed together.
    ASSERT_EQ(slots.size(), 17u);

    CGUIConnections record;
    for (const CSlot& slot : slots)
    {
        SCOPED_TRACE(slot.name);
        EXPECT_EQ(slot.get(record), nullptr) << "an unconnected record holds nothing";
    }
    // Three slots share the type CSwitch, so the compiler would not notice them being mixed up.
    // The distinct addresses do.
    for (int i = 0; i < 17; ++i)
        slots[i].set(record, i);

    CGUIConnections copy;
    copy.CopyFrom(record);
    for (int i = 0; i < 17; ++i)
    {
        SCOPED_TRACE(slots[i].name);
        EXPECT_EQ(slots[i].get(record), &g_objects[i]);
        EXPECT_EQ(slots[i].get(copy), &g_objects[i]);
    }

    copy.Clear();
    for (const CSlot& slot : slots)
    {
        SCOPED_TRACE(slot.name);
        EXPECT_EQ(slot.get(copy), nullptr);
    }
    // The copy holds its own pointers, so clearing it must not reach back into the record it was
    // taken from.
    EXPECT_EQ(slots[0].get(record), &g_objects[0]) << "clearing a copy leaves the source";
}

#undef ORVEX_SLOT

} // namespace
} // namespace Orvex::Audio::Plugin
