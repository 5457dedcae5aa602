#pragma once

#include "core/TCommand.h"
#include "datamodel/CParamDataToText.h"
#include "datamodel/IConstParamInfo.h"
#include "datamodel/IConstStringInfo.h"
#include "datamodel/TBaseCaptureObjectLink.h"
#include "datamodel/TICaptureObject.h"

namespace Orvex::DataModel::Objects {

/// Shows a float parameter as text: writes into a string object the parameter's value as
/// its own description renders it, followed by a blank and the unit ("+3.0 dB").
/// Both ends are borrowed; used on one thread, no lock.
class CCaptureParamToStringLink : public TBaseCaptureObjectLink<TIConstCaptureObject<float, IConstParamInfo>,
                                                                TICaptureObject<char const*, IConstStringInfo>>
{
public:
    using TConstParam = TIConstCaptureObject<float, IConstParamInfo>;
    using TString = TICaptureObject<char const*, IConstStringInfo>;

    CCaptureParamToStringLink(TConstParam* source = nullptr, TString* target = nullptr);
    ~CCaptureParamToStringLink() override;

    /// The converter that renders the value; changing it re-renders the target.
    CParamDataToText& GetConverter() { return converter; }

protected:
    /// Renders the source's value into the target.
    void Update() override;
    /// Takes the new source's description (the default one without source), which
    /// re-renders unless triggerOnModify, also while disabled or paused.
    void OnSourceChanged() override;

private:
    void OnConverterChanged();

    CParamDataToText converter;
    Core::TCommand<CCaptureParamToStringLink> converterChangedCommand;
};

} // namespace Orvex::DataModel::Objects
