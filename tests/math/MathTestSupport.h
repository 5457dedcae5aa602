#pragma once

#include "math/IBinaryFunction.h"
#include "math/IConstant.h"
#include "math/IFunction.h"
#include "serialization/CTypeSerializer.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/TRuntimeDeSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace Math {
namespace Testing {

inline std::uint32_t Bits(float f)
{
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

/// Same bits, or both NaN (the payload of a NaN is not pinned).
inline ::testing::AssertionResult SameFloat(float expected, float actual)
{
    if ((std::isnan(expected) && std::isnan(actual)) || Bits(expected) == Bits(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << std::hexfloat << expected << " got " << actual
                                         << std::defaultfloat;
}

/// The values of a constant, function or binary function over a fixed grid of arguments, so
/// that two objects of any kind can be compared.
inline std::vector<float> Samples(const Serialization::ITypeSerializable& object)
{
    static const float grid[] = {-2.5f, -1.0f, -0.0f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f, 10.0f};
    std::vector<float> values;
    if (const IConstant* constant = dynamic_cast<const IConstant*>(&object))
        values.push_back(constant->GetValue());
    if (const IFunction* function = dynamic_cast<const IFunction*>(&object))
        for (float x : grid)
            values.push_back(function->Evaluate(x));
    if (const IBinaryFunction* binary = dynamic_cast<const IBinaryFunction*>(&object))
        for (float x : grid)
            for (float y : grid)
                values.push_back(binary->Evaluate(x, y));
    return values;
}

inline ::testing::AssertionResult SameSamples(const Serialization::ITypeSerializable& expected,
                                              const Serialization::ITypeSerializable& actual)
{
    const std::vector<float> a = Samples(expected);
    const std::vector<float> b = Samples(actual);
    if (a.empty() || a.size() != b.size())
        return ::testing::AssertionFailure() << "not objects of the same kind";
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameFloat(a[i], b[i]))
            return ::testing::AssertionFailure() << "sample " << i << ": " << SameFloat(a[i], b[i]).message();
    return ::testing::AssertionSuccess();
}

/// Clone of a constant, function or binary function, whichever the object is.
inline Serialization::ITypeSerializable* CloneAny(const Serialization::ITypeSerializable& object)
{
    if (const IConstant* constant = dynamic_cast<const IConstant*>(&object))
        return constant->Clone();
    if (const IFunction* function = dynamic_cast<const IFunction*>(&object))
        return function->Clone();
    if (const IBinaryFunction* binary = dynamic_cast<const IBinaryFunction*>(&object))
        return binary->Clone();
    return nullptr;
}

/// The compact text of a data object, or "<failed>".
inline std::string Printed(const Serialization::CXmlDataObject& document)
{
    char* text = nullptr;
    if (!document.SaveToString(text))
        return "<failed>";
    std::string result(text);
    delete[] text;
    return result;
}

/// The root's children of a document written by `write`, without declaration and root tags.
template <class TWrite>
std::string Body(TWrite write)
{
    Serialization::CXmlDataObject document("Preset", 0);
    write(document);
    std::string text = Printed(document);
    const std::string open = "<Preset>";
    const std::size_t begin = text.find(open);
    const std::size_t end = text.rfind("</Preset>");
    if (begin == std::string::npos || end == std::string::npos)
        return std::string();
    return text.substr(begin + open.size(), end - begin - open.size());
}

/// What `object.Serialize` writes, as XML text.
inline std::string Content(const Serialization::ISerialize& object)
{
    return Body([&](Serialization::CXmlDataObject& d) { EXPECT_TRUE(object.Serialize(d)); });
}

/// A "Preset" document whose root holds `body`.
inline bool Load(Serialization::CXmlDataObject& document, const std::string& body)
{
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset>" + body + "</Preset>";
    return document.LoadFromString(text.c_str(), static_cast<int>(text.size()));
}

/// Runs `target.Deserialize` on a document whose root holds `body`.
inline bool DeserializeFrom(Serialization::IDeSerialize& target, const std::string& body)
{
    Serialization::CXmlDataObject document("Preset", 0);
    EXPECT_TRUE(Load(document, body));
    return target.Deserialize(document);
}

/// A typed pointer entry: "isNull" false, "type" and "content".
inline std::string TypedEntry(const std::string& name, const std::string& type, const std::string& content = "")
{
    return "<" + name + "><isNull>0</isNull><type>" + type + "</type>" +
           (content.empty() ? "<content />" : "<content>" + content + "</content>") + "</" + name + ">";
}

/// A typed pointer entry that records no object.
inline std::string NullEntry(const std::string& name) { return "<" + name + "><isNull>1</isNull></" + name + ">"; }

/// Writes `object` as the typed pointer "object" into an XML document, prints it, loads the
/// text into a second document and reads the pointer back as an I. Null when any step fails.
template <class I>
I* RoundTrip(const Serialization::ITypeSerializable* object)
{
    Serialization::CXmlDataObject written("Preset", 0);
    if (!written.WriteObject("object", Serialization::CTypeSerializer(object)))
        return nullptr;
    const std::string text = Printed(written);
    Serialization::CXmlDataObject read("Preset", 0);
    if (!read.LoadFromString(text.c_str(), static_cast<int>(text.size())))
        return nullptr;
    Serialization::TRuntimeDeSerializer<I> reader;
    if (!read.ReadObject("object", reader))
        return nullptr;
    return reader.GetObject();
}

} // namespace Testing
} // namespace Math
} // namespace Orvex

namespace Orvex {
namespace Math {
namespace Testing {

/// Function objects that count their live instances, to show which holder deletes what.
/// They are not registered: they never go through a stream.
class CCountedFunction : public virtual IFunction
{
public:
    explicit CCountedFunction(float offset = 0.0f) : m_fOffset(offset) { ++Live(); }
    CCountedFunction(const CCountedFunction& other) : IFunction(other), m_fOffset(other.m_fOffset) { ++Live(); }
    ~CCountedFunction() override { --Live(); }
    static int& Live()
    {
        static int live = 0;
        return live;
    }
    bool Serialize(Serialization::IWriteDataStream&) const override { return false; }
    const char* GetTypeID() const override { return nullptr; }
    float Evaluate(float x) const override { return x + m_fOffset; }
    IFunction* Clone() const override { return new CCountedFunction(*this); }
    bool Deserialize(const Serialization::IReadDataStream&) override { return false; }

private:
    float m_fOffset;
};

class CCountedBinaryFunction : public virtual IBinaryFunction
{
public:
    CCountedBinaryFunction() { ++Live(); }
    CCountedBinaryFunction(const CCountedBinaryFunction& other) : IBinaryFunction(other) { ++Live(); }
    ~CCountedBinaryFunction() override { --Live(); }
    static int& Live()
    {
        static int live = 0;
        return live;
    }
    bool Serialize(Serialization::IWriteDataStream&) const override { return false; }
    const char* GetTypeID() const override { return nullptr; }
    /// x - y, so that operand order shows.
    float Evaluate(float x, float y) const override { return x - y; }
    IBinaryFunction* Clone() const override { return new CCountedBinaryFunction(*this); }
    bool Deserialize(const Serialization::IReadDataStream&) override { return false; }
};

} // namespace Testing
} // namespace Math
} // namespace Orvex
