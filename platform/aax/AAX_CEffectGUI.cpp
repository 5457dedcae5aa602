/*
 * Manages the lifetime of a GUI object and hands the host's calls on to the hooks of the derived
 * class. Initialize stores the effect parameters before CreateViewContents runs, and
 * SetViewContainer drives the two container hooks. Uninitialize drops the container first and the
 * parameters after it.
 */
#include "platform/aax/AAX_CEffectGUI.h"

#include "platform/aax/AAX_IViewContainer.h"
#include "platform/aax/AAX_LiveObjects.h"

AAX_CEffectGUI::AAX_CEffectGUI() : m_references(1), m_effectParameters(nullptr), m_viewContainer(nullptr)
{
    ++AAX_LiveObjects();
}

AAX_CEffectGUI::~AAX_CEffectGUI() { --AAX_LiveObjects(); }

ACFRESULT AAX_CEffectGUI::QueryInterface(const acfIID&, void** out)
{
    if (out)
        *out = nullptr;
    return ACF_E_NOINTERFACE;
}

uint32_t AAX_CEffectGUI::AddRef() { return ++m_references; }

uint32_t AAX_CEffectGUI::Release()
{
    // The count is copied because no member may be read after the object deletes itself.
    const uint32_t left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

AAX_Result AAX_CEffectGUI::Initialize(AAX_IEffectParameters* effectParameters)
{
    if (!effectParameters)
        return AAX_ERROR_NULL_OBJECT;
    m_effectParameters = effectParameters;
    CreateViewContents();
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
    // Runs first so that DeleteViewContainer can still reach the effect parameters.
    SetViewContainer(nullptr);
    m_effectParameters = nullptr;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::NotificationReceived(AAX_CTypeID, const void*, uint32_t) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::SetViewContainer(AAX_IViewContainer* container)
{
    // Going from A to B deletes with A still set, then creates with B; null after A only deletes,
    // and A after A only creates.
    if (m_viewContainer && m_viewContainer != container)
    {
        DeleteViewContainer();
        m_viewContainer = nullptr;
    }
    if (container)
    {
        m_viewContainer = container;
        CreateViewContainer();
    }
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize(AAX_Point* size)
{
    if (!size)
        return AAX_ERROR_NULL_OBJECT;
    size->vert = 0;
    size->horz = 0;
    return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::TimerWakeup() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID) { return AAX_SUCCESS; }
