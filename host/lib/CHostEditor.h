#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/aax/AAX_IViewContainer.h"

class AAX_IEffectGUI;

namespace Orvex::Host {

class CHostInstance;

/// An instance's editor window as a host shows it: the GUI object made through the effect's
/// GUI create procedure and initialised with the instance's effect parameters, its size asked
/// with GetViewSize, then the content view (an NSView) of a borderless window of that size
/// handed over as a type-1 view container; the window follows the object's SetViewSize
/// requests and can be written as a PNG. Close clears the
/// container, uninitialises and releases the object. Close it before the instance goes.
/// [main-thread]
class CHostEditor : public AAX_IViewContainer
{
public:
    explicit CHostEditor(CHostInstance& instance);
    CHostEditor(const CHostEditor&) = delete;
    CHostEditor& operator=(const CHostEditor&) = delete;
    ~CHostEditor();

    /// False with a one-line reason when the effect has no GUI create procedure, the procedure
    /// gives no object, Initialize or GetViewSize fails, the view size is negative or larger
    /// than kMaxViewSide on a side (no window is made for it), or the editor is open already.
    bool Open(std::string& error);
    /// The largest view side a host window is made for, in pixels.
    static constexpr float kMaxViewSide = 16384; // the editor's own cap
    void Close();
    /// Takes the view container from the GUI object and gives it back, as a host that hides
    /// and shows the window again; false with a reason while closed.
    bool Reattach(std::string& error);
    bool IsOpen() const { return m_gui != nullptr; }

    /// What GetViewSize reported at Open.
    AAX_Point GetReportedSize() const { return m_reported; }
    /// The size of the host window's content now ((0, 0) while closed).
    AAX_Point GetWindowSize() const;
    /// Every SetViewSize request since Open, in order.
    const std::vector<AAX_Point>& GetSizeRequests() const { return m_requests; }
    /// The host's view (an NSView), null while closed.
    void* GetView() const { return m_view; }

    int32_t GetType() override { return AAX_eViewContainer_Type_NSView; }
    void* GetPtr() override { return m_view; }
    /// Recorded, and the window's content takes the size.
    AAX_Result SetViewSize(AAX_Point& size) override;

    /// Runs the main thread's run loop in its default mode for seconds (bounded by
    /// kMaxRunSeconds), giving the instance its idle work every few milliseconds, as a host's
    /// main loop does: timers and proxies fire, automation requests are answered.
    void RunFor(double seconds);
    static constexpr double kMaxRunSeconds = 60;

    /// One tool tip of the editor's views: where it is seen in screen coordinates, and its text.
    struct SToolTip
    {
        float x, y, width, height;
        std::string text;
    };
    /// The tool tips the editor's shown views offer now (none while closed).
    std::vector<SToolTip> GetToolTips() const;
    /// One modal request that the host's script answered.
    struct SModalRequest
    {
        bool error;       ///< an alert of the critical style
        /// alert "error \"Error\": text", "panel NSOpenPanel \"title\" cancelled" (or "answered with
        /// \"path\""), "pop-up menu dismissed" or "pop-up menu: chose \"title\""
        std::string text;
        std::vector<std::string> menu; ///< a pop-up menu's item titles ("---" for a separator)
    };
    /// The host's answers to modal requests from now on: each alert its first button, each
    /// panel and menu cancelled.
    static void ScriptModalAnswers();
    /// A user's answer to one modal request: the item at index of a pop-up menu (in the order
    /// SModalRequest::menu lists them, separators counted), or OK with path on an open or save
    /// panel.
    struct SScriptedAnswer
    {
        enum EKind
        {
            eMenuItem,
            eOpenPanel,
            eSavePanel,
        };
        EKind kind;
        int32_t item = -1;
        std::string path;
    };
    /// ScriptModalAnswers, then the answers for the next requests of their kinds, in order;
    /// false when the script refuses one (an item below 0). Answers not taken stay until the
    /// next call of either.
    static bool ScriptNextAnswers(const std::vector<SScriptedAnswer>& answers);
    /// The modal requests made since the last call, oldest first, each text on one line.
    static std::vector<SModalRequest> TakeModalRequests();

    /// One line of text the window shows: where in screen coordinates (bottom-left origin) and
    /// the text without leading and trailing spaces, as the window draws it now.
    struct SShownText
    {
        float x, y, width, height;
        std::string text;
        int32_t drawn = -1; ///< its index among the lines drawn, for Draw's leaving out
        int32_t order = -1; ///< its place among the lines and images drawn
    };
    /// The texts the window shows, drawn afresh (none while closed).
    std::vector<SShownText> GetShownTexts() const;

    /// One image the window drew: where in screen coordinates (it may lie partly or wholly
    /// outside the window), its size in pixels and its place among the lines and images drawn.
    struct SDrawnImage
    {
        float x, y, width, height;
        int32_t imageWidth, imageHeight;
        int32_t order;
    };
    /// One rendering of the window: its pixels (top row first, one 32-bit pixel each; x and y
    /// the screen point of their bottom-left corner), the texts it shows and the images it
    /// drew, in drawing order.
    struct SDrawing
    {
        float x = 0, y = 0;
        int32_t width = 0, height = 0;
        std::vector<uint32_t> pixels;
        std::vector<SShownText> texts;
        std::vector<SDrawnImage> images;
    };
    /// The window drawn afresh, the lines and images at those indices (of the texts' drawn and
    /// of the images, as a drawing of the same window gives them) left out; false with a
    /// reason while closed or when it cannot be drawn.
    bool Draw(const std::vector<int32_t>& leaveOutTexts, const std::vector<int32_t>& leaveOutImages,
              SDrawing& drawing, std::string& error) const;

    /// The host window (an NSWindow), null while closed.
    void* GetWindow() const { return m_window; }

    /// The host window's content as a PNG file; false with a reason while closed or when
    /// writing fails (an empty window among them).
    bool WritePNG(const std::string& path, std::string& error);

private:
    CHostInstance& m_instance;
    AAX_IEffectGUI* m_gui = nullptr;
    void* m_window = nullptr;
    void* m_view = nullptr;
    AAX_Point m_reported{0, 0};
    std::vector<AAX_Point> m_requests;
};

} // namespace Orvex::Host
