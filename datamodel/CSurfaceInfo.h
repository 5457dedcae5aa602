#pragma once

#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/CParamInfo.h"
#include "datamodel/IConstSurfaceInfo.h"

namespace Orvex::DataModel::Objects {

/// The description of a surface: name, comment and three axis descriptions. Every change
/// of an axis is announced as a change of the surface description; CopyFrom announces
/// itself exactly once, after all fields are in place.
class CSurfaceInfo : public virtual IConstSurfaceInfo
{
public:
    /// Three default axes; texts copied (null stays null).
    CSurfaceInfo(const char* name = "", const char* comment = "");
    /// Axes, name and comment copied; listeners of the source are not carried over.
    CSurfaceInfo(const IConstSurfaceInfo& source);
    CSurfaceInfo(const CSurfaceInfo& source);
    ~CSurfaceInfo() override;

    /// Both call CopyFrom.
    CSurfaceInfo& operator=(const CSurfaceInfo& source);
    CSurfaceInfo& operator=(const IConstSurfaceInfo& source);

    const char* GetName() const override;
    const char* GetComment() const override;
    Core::IEventProvider& GetChangedEvent() const override;
    const IConstParamInfo& GetXInfo() const override;
    IParamInfo& GetXInfoMutable() override;
    const IConstParamInfo& GetYInfo() const override;
    IParamInfo& GetYInfoMutable() override;
    const IConstParamInfo& GetZInfo() const override;
    IParamInfo& GetZInfoMutable() override;

    /// CopyFrom into that axis; the surface description notifies once through its axis
    /// listener.
    void SetXInfo(const IConstParamInfo& info);
    void SetYInfo(const IConstParamInfo& info);
    void SetZInfo(const IConstParamInfo& info);
    /// Replace the text (null stores null) and always notify.
    void SetName(const char* name);
    void SetComment(const char* comment);

    /// Copies the three axes, comment and name and notifies once. The source may be this
    /// description.
    void CopyFrom(const IConstSurfaceInfo& source);

private:
    void DisconnectInfoListeners();
    /// Connects the axis listener exactly once to each axis.
    void ReconnectInfoListeners();
    void OnAxisChanged();

    CParamInfo m_xInfo;
    CParamInfo m_yInfo;
    CParamInfo m_zInfo;
    char* m_name;
    char* m_comment;
    mutable Core::CEventProvider m_changedEvent;
    Core::TCommand<CSurfaceInfo> m_axisListener;
};

} // namespace Orvex::DataModel::Objects
