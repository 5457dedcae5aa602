#pragma once

#include "platform/aax/AAX_IEffectGUI.h"

/// The base of a GUI object: reference counting (one reference at construction; counted in
/// AAX_LiveObjects), the effect parameters that Initialize gives and the view container that
/// SetViewContainer gives, with hooks for the derived class. Its own slots do nothing but
/// keep those two. [main-thread]
class AAX_CEffectGUI : public AAX_IEffectGUI
{
public:
    AAX_CEffectGUI();
    AAX_CEffectGUI(const AAX_CEffectGUI&) = delete;
    AAX_CEffectGUI& operator=(const AAX_CEffectGUI&) = delete;

    /// No interface beyond this one: ACF_E_NOINTERFACE.
    ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
    uint32_t AddRef() override;
    /// Deletes the object at zero.
    uint32_t Release() override;

    /// Keeps effectParameters, then CreateViewContents.
    AAX_Result Initialize(AAX_IEffectParameters* effectParameters) override;
    /// Detaches a container still set, then forgets the effect parameters.
    AAX_Result Uninitialize() override;
    AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
    /// Another container than the one kept: DeleteViewContainer while the old one is still
    /// reachable, then it is forgotten. Then a non-null container is kept and
    /// CreateViewContainer runs (again for the same container).
    AAX_Result SetViewContainer(AAX_IViewContainer* container) override;
    /// (0, 0).
    AAX_Result GetViewSize(AAX_Point* size) override;
    AAX_Result TimerWakeup() override;
    AAX_Result ParameterUpdated(AAX_CParamID id) override;

    AAX_IEffectParameters* GetEffectParameters() const { return m_effectParameters; }
    AAX_IViewContainer* GetViewContainer() const { return m_viewContainer; }

protected:
    virtual ~AAX_CEffectGUI();
    virtual void CreateViewContents() {}
    virtual void CreateViewContainer() {}
    virtual void DeleteViewContainer() {}

private:
    uint32_t m_references;
    AAX_IEffectParameters* m_effectParameters;
    AAX_IViewContainer* m_viewContainer;
};
