/*
 * Keeps a string object showing a float parameter's rendered value. Update renders and writes;
 * OnSourceChanged only hands the description to converter, whose changed event leads through
 * OnConverterChanged back to Update.
 */
#include "datamodel/CCaptureParamToStringLink.h"

#include "datamodel/CParamInfo.h"

namespace Orvex::DataModel::Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink(TConstParam* source, TString* target)
    : TBaseCaptureObjectLink(source, target), converter("%.1f", false, "{text_value} {unit}"),
      converterChangedCommand(this, &CCaptureParamToStringLink::OnConverterChanged)
{
    // The base constructor took the source before the converter existed.
    if (source != nullptr)
        converter.SetParamInfo(source->GetInfo());
    // Connected after SetParamInfo, so the constructor itself renders nothing through this
    // command.
    converter.GetChangedEvent().ConnectRef(converterChangedCommand);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
    converter.GetChangedEvent().Disconnect(&converterChangedCommand);
}

void CCaptureParamToStringLink::Update()
{
    if (source == nullptr || target == nullptr)
        return;
    char* text = nullptr;
    // The array in text belongs to this method: it is freed only after SetValue has returned.
    converter.ValueToText(source->GetValue(), &text);
    target->SetValue(text);
    delete[] text;
}

void CCaptureParamToStringLink::OnSourceChanged()
{
    if (source != nullptr)
        converter.SetParamInfo(source->GetInfo());
    else
        converter.SetParamInfo(CParamInfo());
}

void CCaptureParamToStringLink::OnConverterChanged()
{
    if (!triggerOnModify)
        Update();
}

} // namespace Orvex::DataModel::Objects
