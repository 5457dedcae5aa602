/*
 * Sets up a one-screen AppKit environment and loads one skin at a time into a frame window that is
 * created on the first load and then reused. Load runs the publisher's two steps around the
 * pre-parse pass, then creates the skin and fits the frame to it. A failed load leaves the earlier
 * skin unloaded.
 */
#include "tools/CSkinWindowHost.h"

#include "core/C2DPoint.h"
#include "core/C2DSize.h"
#include "gui/layout/SaturatedInt.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"

#include <cstdint>

namespace Orvex::SkinEngine {

namespace {

SEL S(char const* name) { return sel_registerName(name); }

} // namespace

CSkinWindowHost::CSkinWindowHost()
{
    NSApplicationLoad();
    m_pool = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSAutoreleasePool"), S("alloc")), S("init"));
    NSRect const screen = NSMakeRect(0, 0, 1280, 800);
    OrvexSetScreens(&screen, 1);
    m_frame.SetPosition(Core::C2DPoint(100, 100));
    m_frame.SetSize(Core::C2DSize(300, 200));
    m_skin.SetReportErrors(false);
}

CSkinWindowHost::~CSkinWindowHost()
{
    // The skin goes before the frame that contains it, and the pool is released only after both
    // windows are gone.
    Unload();
    m_frame.Destroy();
    objc_msgSend(static_cast<id>(m_pool), S("release"));
    OrvexSetScreens(nullptr, 0);
}

bool CSkinWindowHost::Load(const char* path, IPublisher* publisher)
{
    Unload();
    if (!m_frame.IsCreated() && !m_frame.CreateWithNativeParent(nullptr))
        return false;
    GUI::IWidget* content = m_frame.GetContentWidget();
    if (content == nullptr)
        return false;
    if (publisher != nullptr)
    {
        // The variables have to be in place before PreParse reads the file.
        publisher->SetDefines(m_skin.GetUIFactory().GetElementsHandler().GetModelFactory().GetVariables());
        ISkinModelExposure* exposure = m_skin.PreParse(path);
        if (exposure == nullptr || !publisher->Publish(m_skin, *exposure))
            return false;
    }
    if (!m_skin.CreateInParent(*content, path, true))
        return false;
    // The frame's outer size holds its title bar: keep that difference around the skin.
    const Core::C2DSize outer = m_frame.GetSize();
    // With an outer height of 222, an inner height of 200 and a skin 480 high, the frame becomes
    // 480 + 222 - 200 = 502 high. The sum is done in 64 bits so that it cannot overflow before it
    // is saturated.
    const Core::C2DSize inner = content->GetSize();
    const Core::C2DSize skin = m_skin.GetSize();
    m_frame.SetSize(Core::C2DSize(Layout::SaturatedInt(std::int64_t(skin.width) + outer.width - inner.width),
                                  Layout::SaturatedInt(std::int64_t(skin.height) + outer.height - inner.height)));
    return true;
}

void CSkinWindowHost::Unload()
{
    if (m_skin.IsCreated())
        m_skin.Destroy();
}

bool CSkinWindowHost::WritePNG(const char* path)
{
    void* native = m_skin.GetNativeWindow();
    return native != nullptr && OrvexWindowWritePNG(static_cast<NSWindow*>(native), path);
}

} // namespace Orvex::SkinEngine
