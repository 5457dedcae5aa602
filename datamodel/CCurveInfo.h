#pragma once

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IConstCurveInfo.h"

namespace Orvex::Math {
class CConstantFunction;
}

namespace Orvex::DataModel::Objects {

/// The description of a curve: name, comment, an x and a y axis description and a default
/// curve. Every change of an axis is announced as a change of the curve description;
/// CopyFrom announces itself exactly once, after all fields are in place.
class CCurveInfo : public virtual IConstCurveInfo
{
public:
    /// Two default axes, no default function; texts copied (null stays null).
    CCurveInfo(const char* name = "", const char* comment = "");
    /// Copies of the axes; a non-null default function is kept as an owned clone.
    CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo,
               const Math::IFunction* defaultFunction);
    /// Axes, name and comment copied; always owns a clone of the source's
    /// GetDefaultFunction (a constant one when the source has none).
    CCurveInfo(const IConstCurveInfo& source);
    /// Axes, name and comment copied; a clone of the source's own default function when it
    /// has one, none otherwise.
    CCurveInfo(const CCurveInfo& source);
    ~CCurveInfo() override;

    /// Both call CopyFrom.
    CCurveInfo& operator=(const CCurveInfo& source);
    CCurveInfo& operator=(const IConstCurveInfo& source);

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    const IConstParamInfo& GetXInfo() const override;
    IParamInfo& GetXInfoMutable() override;
    const IConstParamInfo& GetYInfo() const override;
    IParamInfo& GetYInfoMutable() override;
    /// The default function; without one, a constant at the y axis's default.
    const Math::IFunction& GetDefaultFunction() const override;

    /// CopyFrom into that axis; the curve description notifies once through its axis
    /// listener.
    void SetXInfo(const IConstParamInfo& info);
    void SetYInfo(const IConstParamInfo& info);
    /// Replace the text (null stores null) and always notify.
    void SetName(const char* name);
    void SetComment(const char* comment);

    /// Copies both axes, comment, name and a clone of the source's GetDefaultFunction, and
    /// notifies once. The source may be this description.
    void CopyFrom(const IConstCurveInfo& source);

    /// Connects the axis listener exactly once to each axis.
    void ReconnectInfoListeners();

private:
    void DisconnectInfoListeners();
    void DropCachedDefault();
    void OnAxisChanged();

    CParamInfo m_xInfo;
    CParamInfo m_yInfo;
    char* m_name;
    char* m_comment;
    mutable Core::CEventProvider m_changedEvent;
    Core::TCommand<CCurveInfo> m_axisListener;
    Math::IFunction* m_defaultFunction;
    mutable Math::CConstantFunction* m_cachedDefault;
};

} // namespace Orvex::DataModel::Objects
