// The skin window's saved state reports the writes of the stream it goes to.

#include "OnScreenSkin.h"
#include "serialization/ISerialize.h"
#include "serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A write stream that takes every value but refuses the n-th write (from 0; -1 refuses none);
/// it records the names it was given.
class CRefusingStream : public Orvex::Serialization::IWriteDataStream
{
public:
    // The number counts nested writes too, in the order in which they arrive.
    explicit CRefusingStream(int refused) : m_refused(refused) {}
    bool WriteBool(const char* name, const bool&) override { return Take(name); }
    bool WriteInt(const char* name, const int&) override { return Take(name); }
    bool WriteFloat(const char* name, const float&) override { return Take(name); }
    bool WriteDouble(const char* name, const double&) override { return Take(name); }
    bool WriteString(const char* name, const char*) override { return Take(name); }
    bool WriteData(const char* name, const char*, int) override { return Take(name); }
    bool WriteObject(const char* name, const Orvex::Serialization::ISerialize& object) override
    {
        // The order matters: the object is written even when its own name was refused, so the
        // inner writes are still recorded, and the refusal then makes the result false.
        const bool taken = Take(name);
        return object.Serialize(*this) && taken;
    }
    std::vector<std::string> names;

private:
    bool Take(const char* name)
    {
        names.emplace_back(name != nullptr ? name : "");
        // The name is added first, so the index of this write is the size less one: the third
        // write has index 2. The index is at least 0, so -1 matches none.
        return int(names.size()) - 1 != m_refused;
    }
    int m_refused;
};

TEST(SkinWindowState, SerializeFailsWhenAnyWriteOfTheStreamFails)
{
    SkinUITest::COnScreenSkin screen(300, 200);
    ASSERT_TRUE(screen.Load("<SKIN width=\"300\" height=\"200\"><MODEL><PARAM id=\"gain\" default=\"0.25\" "
                            "persistent=\"true\"/></MODEL></SKIN>"))
        << screen.Log();
    // A run without refusal gives the number and names of the writes, which the loop then refuses
    // one at a time.
    CRefusingStream all(-1);
    ASSERT_TRUE(screen.skin.Serialize(all));
    ASSERT_GE(all.names.size(), 3u) << "the version, the state and what the state holds";
    for (int i = 0; i < int(all.names.size()); ++i)
    {
        SCOPED_TRACE("refusing write " + std::to_string(i) + ", \"" + all.names[std::size_t(i)] + "\"");
        CRefusingStream stream(i);
        EXPECT_FALSE(screen.skin.Serialize(stream));
        // The same names in the same order show that saving does not stop at the refused write.
        EXPECT_EQ(all.names, stream.names) << "every write is still tried";
    }
}

} // namespace
