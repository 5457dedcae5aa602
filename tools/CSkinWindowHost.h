#pragma once

#include "skin_ui/CGUISkinWindow.h"
#include "gui/osx/CFrameWindow.h"

namespace Orvex::Containers {
class INamedAttributes;
}

namespace Orvex::SkinEngine {

class ISkinModelExposure;

/// A skin window in a stand-in frame window on one 1280 x 800 screen, without a plug-in (a
/// publisher may stand for one): what the skin tools, the skin bench and the skin UI fuzz target load skins into. The parse report
/// is off (no alert is shown). [main-thread]
class CSkinWindowHost
{
public:
    /// What a plug-in's editor gives a skin around its pre-parse pass.
    class IPublisher
    {
    public:
        /// Before the pre-parse pass: the variables of both passes.
        virtual void SetDefines(Containers::INamedAttributes& variables) = 0;
        /// After it: objects into the skin's model; false stops the load.
        virtual bool Publish(CGUISkinWindow& skin, ISkinModelExposure& exposure) = 0;
        virtual ~IPublisher() = default;
    };

    CSkinWindowHost();
    CSkinWindowHost(CSkinWindowHost const&) = delete;
    CSkinWindowHost& operator=(CSkinWindowHost const&) = delete;
    /// Unloads, closes the frame window and drains the autorelease pool.
    ~CSkinWindowHost();

    /// Loads the skin file into the skin window (unloading a loaded one first); true when it
    /// loaded. The frame window is then sized to show the whole skin window. With a publisher
    /// the pre-parse pass runs on its own first, as in the editor.
    bool Load(const char* path, IPublisher* publisher = nullptr);
    /// Destroys the skin window's native view, which unloads the skin.
    void Unload();
    /// Writes the frame window's content (the skin) as a PNG file.
    bool WritePNG(const char* path);

    CGUISkinWindow& GetSkinWindow() { return m_skin; }
    GUI::CFrameWindow& GetFrame() { return m_frame; }

private:
    void* m_pool = nullptr;
    GUI::CFrameWindow m_frame;
    CGUISkinWindow m_skin;
};

} // namespace Orvex::SkinEngine
