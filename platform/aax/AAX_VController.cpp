/*
 * Obtains the host's controller interface in the constructor, holds one reference to it for the
 * wrapper's lifetime and passes each call straight through. The host pointer itself is not kept;
 * it is used only during construction.
 */
#include "platform/aax/AAX_VController.h"

#include "platform/aax/AAX_IACFController.h"
#include "platform/aax/AAX_UIDs.h"

AAX_VController::AAX_VController(IACFUnknown* host) : m_controller(nullptr)
{
    if (!host)
        return;
    void* out = nullptr;
    // QueryInterface has already added the reference that the destructor gives back, so no AddRef
    // follows. A refusal leaves m_controller null.
    if (host->QueryInterface(IID_IAAXControllerV1, &out) == ACF_OK)
        m_controller = static_cast<AAX_IACFController*>(out);
}

AAX_VController::~AAX_VController()
{
    // Exactly one Release matches the constructor's query; copying is deleted because a copy would
    // release the same reference again.
    if (m_controller)
        m_controller->Release();
}

AAX_Result AAX_VController::GetSampleRate(float* rate) const
{
    // Without a controller *rate is not written, so callers must check the result before reading
    // it; the other getters behave alike.
    return m_controller ? m_controller->GetSampleRate(rate) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetInputStemFormat(AAX_EStemFormat* format) const
{
    return m_controller ? m_controller->GetInputStemFormat(format) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetOutputStemFormat(AAX_EStemFormat* format) const
{
    return m_controller ? m_controller->GetOutputStemFormat(format) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size)
{
    return m_controller ? m_controller->PostPacket(field, data, size) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::SetSignalLatency(int32_t samples)
{
    return m_controller ? m_controller->SetSignalLatency(samples) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetNextMIDIPacket(AAX_CFieldIndex* field, AAX_CMidiPacket* packet)
{
    return m_controller ? m_controller->GetNextMIDIPacket(field, packet) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VController::GetMaxBufferLength(int32_t* samples) const
{
    return m_controller ? m_controller->GetMaxBufferLength(samples) : AAX_ERROR_NULL_OBJECT;
}
