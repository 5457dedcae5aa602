/*
 * Holds one parameter description: plain numbers, text arrays it owns and a converter it either
 * owns or borrows. Constructors duplicate the texts, later changes replace them through OwnedText,
 * and the destructor frees them. Setters store first and notify afterwards, so listeners read the
 * new value through the getters. Copying clones the source's converter instead of sharing it,
 * which lets the copy outlive the source.
 */
#include "datamodel/CParamInfo.h"

#include "datamodel/CParamValueToText.h"
#include "datamodel/OwnedText.h"

namespace Orvex::DataModel::Objects {

IParamValueToText* CParamInfo::CreateDefaultValueToText(int type)
{
    // With type 2 the value 3.7 prints as "3.70", with type 0 as "4".
    const bool integral = type == 0 || type == 1 || type == 3;
    return new CParamValueToText(integral ? "%.0f" : "%.2f", false, "{value}");
}

IParamValueToText* CParamInfo::CloneValueToText(const IConstParamInfo& source, int type)
{
    // A description whose converter was set to null still copies into a usable one.
    const IParamValueToText* converter = source.GetValueToText();
    // Both branches return an object that the caller must own, which is why the callers store it
    // with the owned flag 1.
    return converter ? converter->Clone() : CreateDefaultValueToText(type);
}

CParamInfo::CParamInfo() : CParamInfo(2, 0.0f, 0.0f, 0.0f, "", "", "", nullptr, true) {}

// A converter given with owned false is only borrowed and must stay alive while it is installed
// here. For a null converter the owned flag is ignored, since the default one made in its place
// has no other owner.
CParamInfo::CParamInfo(int type, float minimum, float maximum, float defaultValue, const char* name, const char* unit,
                       const char* comment, IParamValueToText* converter, bool owned)
    : m_type(type), m_name(OwnedText::Duplicate(name)), m_unit(OwnedText::Duplicate(unit)),
      m_comment(OwnedText::Duplicate(comment)), m_min(minimum), m_max(maximum), m_default(defaultValue),
      m_converter(converter ? converter : CreateDefaultValueToText(type), converter ? (owned ? 1 : 0) : 1)
{
}

CParamInfo::CParamInfo(const CParamInfo& source) : CParamInfo(static_cast<const IConstParamInfo&>(source)) {}

CParamInfo::CParamInfo(const IConstParamInfo& source)
    : m_type(source.GetType()), m_name(OwnedText::Duplicate(source.GetName())),
      m_unit(OwnedText::Duplicate(source.GetUnit())), m_comment(OwnedText::Duplicate(source.GetComment())),
      m_min(source.GetMin()), m_max(source.GetMax()), m_default(source.GetDefault()),
      m_converter(CloneValueToText(source, source.GetType()), 1)
{
}

// Only the raw text arrays need freeing by hand; the converter is left to its ownership holder.
CParamInfo::~CParamInfo()
{
    delete[] m_name;
    delete[] m_unit;
    delete[] m_comment;
}

CParamInfo& CParamInfo::operator=(const CParamInfo& source)
{
    CopyFrom(static_cast<const IConstParamInfo&>(source));
    return *this;
}

CParamInfo& CParamInfo::operator=(const IConstParamInfo& source)
{
    CopyFrom(source);
    return *this;
}

const char* CParamInfo::GetName() const { return m_name; }
const char* CParamInfo::GetComment() const { return m_comment; }
Core::IEventProvider& CParamInfo::GetChangedEvent() const { return m_changedEvent; }
int CParamInfo::GetType() const { return m_type; }
const char* CParamInfo::GetUnit() const { return m_unit; }
// Null after SetValueToText was given null, so callers must check. The pointer to an owned
// converter ends with the next SetValueToText that replaces it or the next CopyFrom.
IParamValueToText* CParamInfo::GetValueToText() const { return m_converter.GetPointer(); }
float CParamInfo::GetMin() const { return m_min; }
float CParamInfo::GetDefault() const { return m_default; }
float CParamInfo::GetMax() const { return m_max; }

void CParamInfo::SetType(int type)
{
    if (type == m_type)
        return;
    // The converter is left as it is: going from type 2 to 0 keeps a "%.2f" converter until
    // another one is installed.
    m_type = type;
    NotifyChanged();
}

void CParamInfo::SetName(const char* name)
{
    OwnedText::Replace(m_name, name);
    NotifyChanged();
}

void CParamInfo::SetUnit(const char* unit)
{
    OwnedText::Replace(m_unit, unit);
    NotifyChanged();
}

void CParamInfo::SetComment(const char* comment)
{
    OwnedText::Replace(m_comment, comment);
    NotifyChanged();
}

void CParamInfo::SetMin(float minimum)
{
    // A NaN equals nothing, not even itself, so setting one notifies each time, even when the
    // minimum already is NaN. The default and the maximum behave alike.
    if (minimum == m_min)
        return;
    m_min = minimum;
    NotifyChanged();
}

void CParamInfo::SetDefault(float value)
{
    if (value == m_default)
        return;
    m_default = value;
    NotifyChanged();
}

void CParamInfo::SetMax(float maximum)
{
    if (maximum == m_max)
        return;
    m_max = maximum;
    NotifyChanged();
}

// Unlike the constructor, this puts no default in the place of a null converter; the description
// then has none until one is installed or CopyFrom runs.
void CParamInfo::SetValueToText(IParamValueToText* converter, bool owned)
{
    // Installing the installed converter again must not delete it: an owned one stays owned
    // (the holder cannot give up ownership without deleting), a borrowed one takes the flag.
    if (converter == nullptr || converter != m_converter.GetPointer() || !m_converter.IsOwned())
        m_converter.Set(converter, owned ? 1 : 0);
    NotifyChanged();
}

void CParamInfo::CopyFrom(const IConstParamInfo& source)
{
    // Every value is read from the source before anything of ours is freed, so that the
    // source may be this description.
    const float defaultValue = source.GetDefault();
    const float maximum = source.GetMax();
    const float minimum = source.GetMin();
    const int type = source.GetType();
    OwnedText::Replace(m_comment, source.GetComment());
    m_default = defaultValue;
    m_max = maximum;
    m_min = minimum;
    OwnedText::Replace(m_name, source.GetName());
    m_type = type;
    OwnedText::Replace(m_unit, source.GetUnit());
    // The clone must exist before Set deletes the current converter: when the source is this
    // description, that is the very converter being cloned.
    IParamValueToText* converter = CloneValueToText(source, type);
    m_converter.Set(converter, 1);
    NotifyChanged();
}

void CParamInfo::NotifyChanged() const { m_changedEvent.Notify(); }

} // namespace Orvex::DataModel::Objects
