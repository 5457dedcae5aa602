#pragma once

#include "core/CEnable.h"
#include "core/TIConnect.h"
#include "widgets/controls/CBaseParamViewer.h"
#include "widgets/controls/IParamControl.h"

namespace Orvex::DataModel::Controls {

/// The binding of every widget that edits a parameter as a position (knobs, sliders,
/// buttons, switches, pads): the edit gesture, reset to default, fine mode and the enabled
/// flag, which blocks value changes only.
///
/// [main-thread] No locks. The parameter is borrowed: it must outlive the control or be
/// replaced with Connect first.
class CParamControl : public CBaseParamViewer,
                      public virtual IParamControl,
                      public virtual Core::TIConnect<IParamControl::TParam>,
                      public Core::CEnable
{
public:
    /// Enabled, fine ratio 10, fine mode off.
    explicit CParamControl(TParam& param, EParamBinding binding = EParamBinding::kListening);
    ~CParamControl() override;

    /// Follows another parameter (SetParam with its read-only side).
    void Connect(TParam& param) override;
    /// ReleaseParam; rest is also the parameter it writes afterwards.
    void Release(TParam& rest) override;

    // IParamControl
    void BeginEdit() override;
    void EndEdit() override;
    void SetPosition(float position) override;
    void ResetToDefault() override;
    void SetFineMode(bool fineMode) override;
    bool IsFineMode() const override { return m_fineMode; }
    void SetFineRatio(int ratio) override;
    int GetFineRatio() const override { return m_fineRatio; }
    TParam& GetParam() override { return *m_writableParam; }
    /// 5: no operation changes it.
    float GetLargeStepFactor() const override { return m_largeStepFactor; }

    /// ICapture: begin and end the parameter capture (GetCapture) alone, without touching the
    /// parameter or this widget's gesture; for a change made from the skin model.
    void BeginCapture() override;
    void EndCapture() override;

private:
    TParam* m_writableParam;
    float m_largeStepFactor = 5.0f;
    int32_t m_fineRatio = 10;
    bool m_fineMode = false;
    // The stored count that fine mode split, to give back exactly when it goes off; -1 while
    // fine mode left the count alone.
    int32_t m_countBeforeFine = -1;
    int32_t m_countInFine = -1; ///< the split count fine mode set; -1 when off
};

} // namespace Orvex::DataModel::Controls
