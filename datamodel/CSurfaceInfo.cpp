/*
 * Bundles three axis descriptions with an owned name and comment behind one change event. A single
 * listener, m_axisListener, is connected to the change events of the three axes and forwards to
 * m_changedEvent through OnAxisChanged, so edits made through the mutable axis getters are
 * announced too. CopyFrom detaches that listener while it writes the axes and then notifies by
 * itself.
 */
#include "datamodel/CSurfaceInfo.h"

#include "datamodel/OwnedText.h"

namespace Orvex::DataModel::Objects {

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment)
    : m_name(OwnedText::Duplicate(name)), m_comment(OwnedText::Duplicate(comment)),
      m_axisListener(this, &CSurfaceInfo::OnAxisChanged)
{
    ReconnectInfoListeners();
}

CSurfaceInfo::CSurfaceInfo(const IConstSurfaceInfo& source)
    : m_xInfo(source.GetXInfo()), m_yInfo(source.GetYInfo()), m_zInfo(source.GetZInfo()),
      m_name(OwnedText::Duplicate(source.GetName())), m_comment(OwnedText::Duplicate(source.GetComment())),
      m_axisListener(this, &CSurfaceInfo::OnAxisChanged)
{
    ReconnectInfoListeners();
}

CSurfaceInfo::CSurfaceInfo(const CSurfaceInfo& source) : CSurfaceInfo(static_cast<const IConstSurfaceInfo&>(source)) {}

CSurfaceInfo::~CSurfaceInfo()
{
    delete[] m_name;
    delete[] m_comment;
    // Done in the body, while listener and axes still exist: m_axisListener is declared last and
    // so destroyed first, and the axis events would otherwise outlive a listener they still point
    // to.
    DisconnectInfoListeners();
}

CSurfaceInfo& CSurfaceInfo::operator=(const CSurfaceInfo& source)
{
    CopyFrom(static_cast<const IConstSurfaceInfo&>(source));
    return *this;
}

CSurfaceInfo& CSurfaceInfo::operator=(const IConstSurfaceInfo& source)
{
    CopyFrom(source);
    return *this;
}

const char* CSurfaceInfo::GetName() const { return m_name; }
const char* CSurfaceInfo::GetComment() const { return m_comment; }
Core::IEventProvider& CSurfaceInfo::GetChangedEvent() const { return m_changedEvent; }
const IConstParamInfo& CSurfaceInfo::GetXInfo() const { return m_xInfo; }
IParamInfo& CSurfaceInfo::GetXInfoMutable() { return m_xInfo; }
const IConstParamInfo& CSurfaceInfo::GetYInfo() const { return m_yInfo; }
IParamInfo& CSurfaceInfo::GetYInfoMutable() { return m_yInfo; }
const IConstParamInfo& CSurfaceInfo::GetZInfo() const { return m_zInfo; }
IParamInfo& CSurfaceInfo::GetZInfoMutable() { return m_zInfo; }

void CSurfaceInfo::SetXInfo(const IConstParamInfo& info) { m_xInfo.CopyFrom(info); }
void CSurfaceInfo::SetYInfo(const IConstParamInfo& info) { m_yInfo.CopyFrom(info); }
void CSurfaceInfo::SetZInfo(const IConstParamInfo& info) { m_zInfo.CopyFrom(info); }

void CSurfaceInfo::SetName(const char* name)
{
    OwnedText::Replace(m_name, name);
    m_changedEvent.Notify();
}

void CSurfaceInfo::SetComment(const char* comment)
{
    OwnedText::Replace(m_comment, comment);
    m_changedEvent.Notify();
}

void CSurfaceInfo::CopyFrom(const IConstSurfaceInfo& source)
{
    // With the listener attached, each axis copy could pass on its own notification, the first one
    // while the Y and Z axes, name and comment are still the old ones.
    DisconnectInfoListeners();
    m_xInfo.CopyFrom(source.GetXInfo());
    m_yInfo.CopyFrom(source.GetYInfo());
    m_zInfo.CopyFrom(source.GetZInfo());
    OwnedText::Replace(m_comment, source.GetComment());
    OwnedText::Replace(m_name, source.GetName());
    ReconnectInfoListeners();
    // Comes after reconnecting, so an axis that a listener changes in response is forwarded again.
    m_changedEvent.Notify();
}

void CSurfaceInfo::DisconnectInfoListeners()
{
    m_xInfo.GetChangedEvent().Disconnect(&m_axisListener);
    m_yInfo.GetChangedEvent().Disconnect(&m_axisListener);
    m_zInfo.GetChangedEvent().Disconnect(&m_axisListener);
}

void CSurfaceInfo::ReconnectInfoListeners()
{
    // Makes repeated calls harmless: an axis already connected is not connected twice. The
    // constructors come here with nothing connected yet.
    DisconnectInfoListeners();
    m_xInfo.GetChangedEvent().Connect(&m_axisListener);
    m_yInfo.GetChangedEvent().Connect(&m_axisListener);
    m_zInfo.GetChangedEvent().Connect(&m_axisListener);
}

void CSurfaceInfo::OnAxisChanged() { m_changedEvent.Notify(); }

} // namespace Orvex::DataModel::Objects
