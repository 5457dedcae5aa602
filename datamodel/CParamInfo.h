#pragma once

#include <cstdint>

#include "core/CEventProvider.h"
#include "core/TOwnership.h"
#include "datamodel/IParamInfo.h"
#include "datamodel/IParamValueToText.h"

namespace Orvex::DataModel::Objects {

/// The description of a float-valued parameter: type, name, unit, comment, range, default
/// and the converter that prints its values. The numbers are not checked against each
/// other; objects that hold a value clamp it themselves.
///
/// Number setters notify only on a real change; text setters, SetValueToText and CopyFrom
/// always notify (CopyFrom exactly once). Not thread-safe: one thread at a time.
class CParamInfo : public virtual IParamInfo
{
public:
    /// The default description: a float (type 2) from 0 to 0, default 0, empty texts and an
    /// owned "%.2f" converter.
    CParamInfo();
    /// Copies the texts (a null text stays null). A null converter is replaced by an owned
    /// default converter: "%.0f" for the types 0, 1 and 3, "%.2f" for every other type.
    CParamInfo(int type, float minimum, float maximum, float defaultValue, const char* name, const char* unit,
               const char* comment, IParamValueToText* converter, bool owned);
    /// Copies every field and owns a clone of the source's converter. Listeners of the
    /// source are not carried over.
    CParamInfo(const CParamInfo& source);
    /// The same through the getters of any description.
    CParamInfo(const IConstParamInfo& source);
    ~CParamInfo() override;

    /// Both call CopyFrom: one notification.
    CParamInfo& operator=(const CParamInfo& source);
    CParamInfo& operator=(const IConstParamInfo& source);

    // Queries. The text getters return the stored pointer, null when a null text was given.
    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    int GetType() const override;
    const char* GetUnit() const override;
    IParamValueToText* GetValueToText() const override;
    float GetMin() const override;
    float GetDefault() const override;
    float GetMax() const override;

    // Changes.
    void SetType(int type) override;
    void SetName(const char* name) override;
    void SetUnit(const char* unit) override;
    void SetComment(const char* comment) override;
    void SetMin(float minimum) override;
    void SetDefault(float value) override;
    void SetMax(float maximum) override;
    /// Deletes the current converter when owned and installs the given one; always notifies.
    /// Installing the converter that is already installed keeps it alive (and owned when it
    /// was owned).
    void SetValueToText(IParamValueToText* converter, bool owned) override;
    /// Copies comment, default, maximum, minimum, name, type and unit, then owns a clone of
    /// the source's converter (a default converter when the source has none), and notifies
    /// once. The source may be this description.
    void CopyFrom(const IConstParamInfo& source) override;

private:
    /// A new default converter for the type: "%.0f" for 0, 1 and 3, "%.2f" otherwise.
    static IParamValueToText* CreateDefaultValueToText(int type);
    /// A clone of the source's converter, or the default converter of the type when the
    /// source has none.
    static IParamValueToText* CloneValueToText(const IConstParamInfo& source, int type);
    void NotifyChanged() const;

    int32_t m_type;
    char* m_name;
    char* m_unit;
    char* m_comment;
    float m_min;
    float m_max;
    float m_default;
    Core::TOwnership<IParamValueToText> m_converter;
    mutable Core::CEventProvider m_changedEvent;
};

} // namespace Orvex::DataModel::Objects
