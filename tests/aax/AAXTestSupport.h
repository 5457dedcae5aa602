/*
 * Shared fixtures for the AAX tests: ready-made parameter descriptions, a vector that owns them,
 * and an automation delegate that records its calls. Tests feed the descriptions to the adapters,
 * let parameters talk to the delegate and then compare its log with the expected sequence of
 * lines.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ICommand.h"
#include "core/IConstVector.h"
#include "core/IEventProvider.h"
#include "datamodel/CEnumToText.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/CParamValueToText.h"
#include "platform/aax/AAX_IAutomationDelegate.h"
#include "tests/support/CountingListener.h"

namespace AAXTest {

using Orvex::DataModel::Objects::CParamInfo;
using Orvex::DataModel::Objects::IConstParamInfo;

/// The framework's "Bypass": enumeration "Off;On" over 0 to 1, default 0.
inline std::unique_ptr<CParamInfo> BypassInfo()
{
    return std::make_unique<CParamInfo>(1, 0.0f, 1.0f, 0.0f, "Bypass", "", "",
                                        new Orvex::DataModel::Objects::CEnumToText("Off;On", 0), true);
}

/// A float gain from -60 to 60 dB, default 0, printed "%+.1f dB".
inline std::unique_ptr<CParamInfo> GainInfo(const char* name = "Gain")
{
    return std::make_unique<CParamInfo>(2, -60.0f, 60.0f, 0.0f, name, "dB", "",
                                        new Orvex::DataModel::Objects::CParamValueToText("%+.1f", false, "{value} dB"),
                                        true);
}

/// A description vector as the plug-in internals provide one.
class CDescriptions : public Orvex::Containers::IConstVector<IConstParamInfo>
{
public:
    // Takes ownership of the description and returns the vector itself so that calls can be
    // chained.
    CDescriptions& Add(std::unique_ptr<CParamInfo> info)
    {
        m_infos.push_back(std::move(info));
        return *this;
    }
    int GetCount() const override { return static_cast<int>(m_infos.size()); }
    // The index is not checked, so it must lie between 0 and GetCount() - 1. The reference is
    // valid as long as this vector lives.
    const IConstParamInfo& GetAt(int index) const override { return *m_infos[index]; }

private:
    std::vector<std::unique_ptr<CParamInfo>> m_infos;
};

/// An automation delegate that logs every call as "<what> <id> [value]" and answers with a
/// fixed result.
class CLoggingDelegate : public AAX_IAutomationDelegate
{
public:
    explicit CLoggingDelegate(AAX_Result answer = AAX_SUCCESS) : m_answer(answer) {}

    AAX_Result RegisterParameter(AAX_CParamID id) override { return Log("register", id); }
    AAX_Result UnregisterParameter(AAX_CParamID id) override { return Log("unregister", id); }
    AAX_Result PostSetValueRequest(AAX_CParamID id, double v) const override { return Log("request", id, v); }
    AAX_Result PostCurrentValue(AAX_CParamID id, double v) const override { return Log("current", id, v); }
    AAX_Result PostTouchRequest(AAX_CParamID id) override { return Log("touch", id); }
    AAX_Result PostReleaseRequest(AAX_CParamID id) override { return Log("release", id); }
    // The touch state is not written, so a caller must not read its bool afterwards.
    AAX_Result GetTouchState(AAX_CParamID id, bool*) override { return Log("state", id); }

    // Mutable because the two calls that post values are const and have to log as well.
    mutable std::vector<std::string> log;

private:
    AAX_Result Log(const char* what, AAX_CParamID id, double v = -1.0) const
    {
        std::string line = std::string(what) + " " + id;
        // The default of -1 marks a call without a value. Normalised values run from 0 to 1, so a
        // real 0 is still printed.
        if (v >= 0.0)
        {
            char number[32];
            // "%g" drops trailing zeros: 0.75 is logged as "0.75" and 1.0 as "1", which is how the
            // tests spell them.
            std::snprintf(number, sizeof number, " %g", v);
            line += number;
        }
        log.push_back(line);
        return m_answer;
    }
    AAX_Result m_answer;
};

using CEventCounter = OrvexTest::CListening;

} // namespace AAXTest
