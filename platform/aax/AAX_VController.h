#pragma once

#include "platform/aax/AAX_IController.h"

class IACFUnknown;
class AAX_IACFController;

/// The controller wrapper over the host's unknown interface: it queries the host's controller
/// once and forwards every call. Without one every call returns AAX_ERROR_NULL_OBJECT.
class AAX_VController : public AAX_IController
{
public:
    /// host may be null.
    explicit AAX_VController(IACFUnknown* host);
    AAX_VController(const AAX_VController&) = delete;
    AAX_VController& operator=(const AAX_VController&) = delete;
    /// Releases the host's controller.
    ~AAX_VController() override;

    bool IsValid() const { return m_controller != nullptr; }

    AAX_Result GetSampleRate(float* rate) const override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const override;
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override;
    AAX_Result SetSignalLatency(int32_t samples) override;
    AAX_Result GetNextMIDIPacket(AAX_CFieldIndex* field, AAX_CMidiPacket* packet) override;
    AAX_Result GetMaxBufferLength(int32_t* samples) const override;

private:
    AAX_IACFController* m_controller;
};
