/*
 * Keeps a curve's texts, axes and default function, and turns changes of either axis into one
 * change event of its own. A single listener sits on both axes; it drops the cached constant
 * before notifying, so that handlers already read the new y default. The default function is
 * either an owned clone or, without one, a constant built on demand from the y axis. Bulk copying
 * takes the listener off first and puts it back before the one notification.
 */
#include "datamodel/CCurveInfo.h"

#include "datamodel/OwnedText.h"
#include "math/CConstantFunction.h"
#include "math/IFunction.h"

namespace Orvex::DataModel::Objects {

CCurveInfo::CCurveInfo(const char* name, const char* comment)
    : m_name(OwnedText::Duplicate(name)), m_comment(OwnedText::Duplicate(comment)),
      m_axisListener(this, &CCurveInfo::OnAxisChanged), m_defaultFunction(nullptr), m_cachedDefault(nullptr)
{
    ReconnectInfoListeners();
}

CCurveInfo::CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                       const IConstParamInfo& yInfo, const Math::IFunction* defaultFunction)
    : m_xInfo(xInfo), m_yInfo(yInfo), m_name(OwnedText::Duplicate(name)), m_comment(OwnedText::Duplicate(comment)),
      m_axisListener(this, &CCurveInfo::OnAxisChanged),
      m_defaultFunction(defaultFunction ? defaultFunction->Clone() : nullptr), m_cachedDefault(nullptr)
{
    ReconnectInfoListeners();
}

CCurveInfo::CCurveInfo(const IConstCurveInfo& source)
    : m_name(OwnedText::Duplicate(source.GetName())), m_comment(OwnedText::Duplicate(source.GetComment())),
      m_axisListener(this, &CCurveInfo::OnAxisChanged), m_defaultFunction(source.GetDefaultFunction().Clone()),
      m_cachedDefault(nullptr)
{
    m_xInfo.CopyFrom(source.GetXInfo());
    m_yInfo.CopyFrom(source.GetYInfo());
    ReconnectInfoListeners();
}

// Unlike the constructor from the interface, this one reads the source's own pointer, so a source
// without a default function gives a copy whose default still follows its y axis.
CCurveInfo::CCurveInfo(const CCurveInfo& source)
    : IConstObjectInfo(), IConstCurveInfo(), m_xInfo(source.m_xInfo), m_yInfo(source.m_yInfo),
      m_name(OwnedText::Duplicate(source.m_name)), m_comment(OwnedText::Duplicate(source.m_comment)),
      m_axisListener(this, &CCurveInfo::OnAxisChanged),
      m_defaultFunction(source.m_defaultFunction ? source.m_defaultFunction->Clone() : nullptr),
      m_cachedDefault(nullptr)
{
    ReconnectInfoListeners();
}

CCurveInfo::~CCurveInfo()
{
    delete[] m_name;
    delete[] m_comment;
    delete m_defaultFunction;
    DropCachedDefault();
    // The axes are members and outlive this body, so their events can still be reached here.
    DisconnectInfoListeners();
}

CCurveInfo& CCurveInfo::operator=(const CCurveInfo& source)
{
    // Assignment goes through the interface, so it always leaves an owned default function, even
    // where copy construction would leave none.
    CopyFrom(static_cast<const IConstCurveInfo&>(source));
    return *this;
}

CCurveInfo& CCurveInfo::operator=(const IConstCurveInfo& source)
{
    CopyFrom(source);
    return *this;
}

const char* CCurveInfo::GetName() const { return m_name; }
const char* CCurveInfo::GetComment() const { return m_comment; }
Core::IEventProvider& CCurveInfo::GetChangedEvent() const { return m_changedEvent; }
const IConstParamInfo& CCurveInfo::GetXInfo() const { return m_xInfo; }
IParamInfo& CCurveInfo::GetXInfoMutable() { return m_xInfo; }
const IConstParamInfo& CCurveInfo::GetYInfo() const { return m_yInfo; }
IParamInfo& CCurveInfo::GetYInfoMutable() { return m_yInfo; }

const Math::IFunction& CCurveInfo::GetDefaultFunction() const
{
    if (m_defaultFunction)
        return *m_defaultFunction;
    // Built on first use and kept, so repeated calls return the same object until an axis changes
    // or CopyFrom runs.
    if (!m_cachedDefault)
        m_cachedDefault = new Math::CConstantFunction(m_yInfo.GetDefault());
    return *m_cachedDefault;
}

void CCurveInfo::SetXInfo(const IConstParamInfo& info) { m_xInfo.CopyFrom(info); }
void CCurveInfo::SetYInfo(const IConstParamInfo& info) { m_yInfo.CopyFrom(info); }

void CCurveInfo::SetName(const char* name)
{
    OwnedText::Replace(m_name, name);
    m_changedEvent.Notify();
}

void CCurveInfo::SetComment(const char* comment)
{
    OwnedText::Replace(m_comment, comment);
    m_changedEvent.Notify();
}

void CCurveInfo::CopyFrom(const IConstCurveInfo& source)
{
    // With the listener still attached, each axis copy would announce a half-copied description.
    DisconnectInfoListeners();
    m_xInfo.CopyFrom(source.GetXInfo());
    m_yInfo.CopyFrom(source.GetYInfo());
    OwnedText::Replace(m_comment, source.GetComment());
    OwnedText::Replace(m_name, source.GetName());
    // Clone before deleting: the source may be this description.
    Math::IFunction* defaultFunction = source.GetDefaultFunction().Clone();
    // The cache has to be dropped by hand, as the detached listener cannot do it. References
    // handed out earlier by GetDefaultFunction end here.
    DropCachedDefault();
    delete m_defaultFunction;
    m_defaultFunction = defaultFunction;
    ReconnectInfoListeners();
    m_changedEvent.Notify();
}

void CCurveInfo::DisconnectInfoListeners()
{
    m_xInfo.GetChangedEvent().Disconnect(&m_axisListener);
    m_yInfo.GetChangedEvent().Disconnect(&m_axisListener);
}

void CCurveInfo::ReconnectInfoListeners()
{
    // Disconnecting first keeps one connection per axis when this is called again. The
    // constructors arrive with nothing connected, so Disconnect must accept a listener it does not
    // hold.
    DisconnectInfoListeners();
    m_xInfo.GetChangedEvent().Connect(&m_axisListener);
    m_yInfo.GetChangedEvent().Connect(&m_axisListener);
}

void CCurveInfo::DropCachedDefault()
{
    delete m_cachedDefault;
    m_cachedDefault = nullptr;
}

void CCurveInfo::OnAxisChanged()
{
    // The next GetDefaultFunction follows a changed y default.
    DropCachedDefault();
    m_changedEvent.Notify();
}

} // namespace Orvex::DataModel::Objects
