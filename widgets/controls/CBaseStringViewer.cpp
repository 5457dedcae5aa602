/*
 * Stands in for another string object: users listen to this object's own event, which repeats the
 * bound string's, so the string can be swapped underneath them.
 */
#include "widgets/controls/CBaseStringViewer.h"

#include <cstring>

#include "core/CCharString.h"

namespace Orvex::DataModel::Controls {

namespace {

// Some string objects hold null for no text; it shows as the empty text.
char const* Shown(char const* text) { return text != nullptr ? text : ""; }

} // namespace

CBaseStringViewer::CBaseStringViewer(TConstString& string)
    : m_string(&string), m_forwardCommand(this, &CBaseStringViewer::OnValueChanged)
{
    SetString(string);
}

CBaseStringViewer::~CBaseStringViewer() { m_string->GetValueChangedEvent().Disconnect(&m_forwardCommand); }

void CBaseStringViewer::SetString(TConstString& string)
{
    // Read before m_string moves, because the old string can't be reached afterwards. From the
    // constructor both strings are the same, so nothing is notified.
    const Core::CCharString oldText(Shown(m_string->GetValue()));
    m_string->GetValueChangedEvent().Disconnect(&m_forwardCommand);
    m_string = &string;
    m_string->GetValueChangedEvent().ConnectRef(m_forwardCommand);
    if (std::strcmp(Shown(m_string->GetValue()), oldText.GetString()) != 0)
        m_valueChangedEvent.Notify();
}

} // namespace Orvex::DataModel::Controls
