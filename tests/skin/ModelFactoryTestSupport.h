/*
 * Gives the model factory tests a ready-made factory with its parser, model and log, and helpers
 * that turn attributes, log messages and converter output into values easy to compare. Tests act
 * through the fixture's factory, then read the results back with Find and Messages.
 */
#pragma once

#include <string>
#include <vector>

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"
#include "SkinEngine/LookupObject.h"
#include "core/CMemMessageLog.h"
#include "core/CNamedAttributes.h"
#include "datamodel/IParamValueToText.h"

namespace ModelFactoryTest {

/// A factory over an empty top-level model, all sharing one log.
struct CFactoryFixture
{
    // Declared first because the members below take it by reference or pointer; members are built
    // in this order and destroyed in reverse, so the log outlives its users.
    Orvex::CoreUtilities::CMemMessageLog log;
    Orvex::SkinEngine::CSkinParser parser{log};
    Orvex::SkinEngine::CSkinModel model{nullptr, nullptr, &log};
    Orvex::SkinEngine::CSkinModelFactory factory{log, parser, model, nullptr, nullptr};

    template <class T>
    T* Find(const char* id)
    {
        // Gives null both for an unknown id and for an object of another type, so tests also use
        // it to prove absence. The pointer still belongs to the model.
        return Orvex::SkinEngine::LookupObject<T>(model.GetAllObjects(), id, false);
    }
};

/// Attributes from name/value pairs.
inline Orvex::Containers::CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    Orvex::Containers::CNamedAttributes attributes;
    for (const auto& pair : pairs)
        attributes.SetValue(pair.first, pair.second);
    return attributes;
}

/// The messages of one type, in order.
inline std::vector<std::string> Messages(const Orvex::CoreUtilities::CMemMessageLog& log, int type)
{
    std::vector<std::string> texts;
    for (int i = 0; i < log.GetCount(); ++i)
    {
        // Tests read type 0 as errors, 1 as warnings and 2 as progress messages.
        if (log.GetMessage(i).type == type)
            texts.push_back(log.GetMessage(i).text.GetString());
    }
    return texts;
}

/// What a converter prints for value.
inline std::string Text(const Orvex::DataModel::Objects::IParamValueToText& converter, float value)
{
    char* text = nullptr;
    converter.ValueToText(value, &text);
    // Copied before the buffer is freed. The converter allocates it with new[] and the caller
    // releases it; a pointer left null becomes "<null>" instead of crashing the string
    // constructor.
    std::string printed = text ? text : "<null>";
    delete[] text;
    return printed;
}

} // namespace ModelFactoryTest
