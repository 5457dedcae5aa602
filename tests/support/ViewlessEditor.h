#pragma once

#include "audio/plugin/IPluginGUI.h"
#include "core/CEventProvider.h"

namespace OrvexTest {

/// The view side of an editor that has none, for test editors that only keep a state: Open
/// takes any non-null parent and remembers the rectangle it is given; the size is fixed.
class CViewlessEditor : public virtual Orvex::Audio::Plugin::IPluginGUI
{
public:
    void OnIdle() override {}
    bool Open(TNativeView parent) override
    {
        m_parent = parent;
        return parent != nullptr;
    }
    void Close() override { m_parent = nullptr; }
    void SetVisible(bool) override {}
    void SetRectangle(int left, int top, int right, int bottom) override
    {
        m_rectangle = Orvex::Core::C2DRectangle(left, top, right - left, bottom - top);
    }
    Orvex::Core::C2DRectangle GetRectangle() const override { return m_rectangle; }
    Orvex::Core::C2DSize GetSize() const override { return Orvex::Core::C2DSize(320, 200); }
    const char* GetText() const override { return ""; }
    TNativeView GetNativeView() const override { return nullptr; }
    Orvex::Core::CEventProvider& GetSizeChangedEvent() override { return m_sizeChanged; }
    Orvex::Core::CEventProvider& GetStateChangedEvent() override { return m_stateChanged; }
    float GetOpacity() const override { return 1.0f; }
    Orvex::Core::CEventProvider& GetOpacityChangedEvent() override { return m_opacityChanged; }

private:
    TNativeView m_parent = nullptr;
    Orvex::Core::C2DRectangle m_rectangle;
    Orvex::Core::CEventProvider m_sizeChanged;
    Orvex::Core::CEventProvider m_stateChanged;
    Orvex::Core::CEventProvider m_opacityChanged;
};

} // namespace OrvexTest
