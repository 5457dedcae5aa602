/*
 * Turns typed text into a parameter write, then puts the parameter's own text back over what was
 * typed. Connect and Release keep the writable pointer on the same parameter as the base's
 * read-only one.
 */
#include "widgets/controls/CParamTextControl.h"

#include "core/CharStringFunctions.h"
#include "datamodel/IConstParamInfo.h"

namespace Orvex::DataModel::Controls {

CParamTextControl::CParamTextControl(TParam& param, EParamBinding binding)
    : CBaseParamTextViewer(param, binding), m_writableParam(&param)
{
}

CParamTextControl::~CParamTextControl() = default;

void CParamTextControl::Connect(TParam& param)
{
    // Set first, so a listener that SetParam notifies already writes to the new parameter.
    m_writableParam = &param;
    SetParam(param);
}

void CParamTextControl::Release(TParam& rest)
{
    m_writableParam = &rest;
    ReleaseParam(rest);
}

void CParamTextControl::BeginEdit() { m_writableParam->BeginCapture(); }

void CParamTextControl::EndEdit() { m_writableParam->EndCapture(); }

void CParamTextControl::SetValueFromText(char const* text)
{
    // A native field without a string hands over null.
    if (text == nullptr)
        text = "";
    double number = 0.0;
    const int read = Core::ParseDouble(text, number);
    // Stored before the write, so rendering compares against the typed text: "12.5" gives way to
    // "12.5 dB".
    StoreText(text);
    if (read > 0)
    {
        // Limited in double: a typed number beyond the float range has no float to become.
        const Objects::IConstParamInfo& info = m_writableParam->GetInfo();
        const double minimum = info.GetMin();
        const double maximum = info.GetMax();
        if (minimum > number)
            number = minimum;
        // The negated test also catches NaN, which passes the minimum test.
        if (!(maximum >= number))
            number = maximum;
        m_writableParam->SetValue(static_cast<float>(number));
    }
    NotifyTextChanged();
    Update();
}

} // namespace Orvex::DataModel::Controls
