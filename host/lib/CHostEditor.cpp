/*
 * Plays the host's window around a plug-in's GUI object and reports what the plug-in shows and
 * asks in it. Open creates the GUI object, checks its size, builds a window and gives itself to
 * the GUI as the view container; Close takes these steps back. In between, RunFor lets events and
 * idle calls through, and Draw renders the window and gathers its texts, images and pixels.
 * Dialogs are answered by a script set before they appear, and TakeModalRequests reads afterwards
 * what was asked. The script and the request list are reached without naming an editor, so editors
 * share them.
 */
#include "host/lib/CHostEditor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/aax/AAX_Description.h"
#include "platform/aax/AAX_IEffectGUI.h"
#include "platform/appkit/AppKit.h"
#include "platform/appkit/AppKitTesting.h"
#include "platform/coregraphics/CoreText.h"
#include "platform/foundation/CoreFoundation.h"
#include "host/lib/CHostInstance.h"
#include "platform/objc/message.h"

namespace Orvex::Host {

namespace {

SEL S(const char* name) { return sel_registerName(name); }

const char* StyleName(NSInteger style)
{
    switch (style)
    {
        case NSCriticalAlertStyle:
            return "error";
        case NSInformationalAlertStyle:
            return "information";
        default:
            return "warning";
    }
}

} // namespace

CHostEditor::CHostEditor(CHostInstance& instance) : m_instance(instance) {}

CHostEditor::~CHostEditor() { Close(); }

bool CHostEditor::Open(std::string& error)
{
    if (m_gui)
    {
        error = "the editor is open already";
        return false;
    }
    if (!m_instance.GetEffect())
    {
        error = "the instance does not exist";
        return false;
    }
    auto create = reinterpret_cast<AAX_CreateEffectGUIProc>(
        m_instance.GetDescription().GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI));
    if (!create)
    {
        error = "the bundle has no editor (the effect has no GUI create procedure)";
        return false;
    }
    m_gui = create();
    if (!m_gui)
    {
        error = "the GUI create procedure gave no object";
        return false;
    }
    const AAX_Result initialized = m_gui->Initialize(m_instance.GetEffect());
    if (initialized != AAX_SUCCESS)
    {
        error = "the GUI object's Initialize failed (" + std::to_string(initialized) + ")";
        // Uninitialize is not called, as Initialize did not succeed; failures after this point go
        // through Close, which calls it.
        m_gui->Release();
        m_gui = nullptr;
        return false;
    }
    // A GUI object that reports success without setting the size is then taken as 0x0, which
    // passes the check below.
    m_reported = AAX_Point{0, 0};
    const AAX_Result sized = m_gui->GetViewSize(&m_reported);
    if (sized != AAX_SUCCESS)
    {
        error = "the GUI object's GetViewSize failed (" + std::to_string(sized) + ")";
        Close();
        return false;
    }
    const float width = m_reported.horz, height = m_reported.vert;
    // Written as a negated range test so that NaN fails too, since a comparison with NaN is false.
    if (!(width >= 0 && height >= 0 && width <= kMaxViewSide && height <= kMaxViewSide))
    {
        char text[160];
        char beyond[80];
        std::snprintf(beyond, sizeof beyond, "beyond the %gx%g pixels a host window is made for", kMaxViewSide,
                      kMaxViewSide);
        std::snprintf(text, sizeof text, "the GUI object's view size %gx%g is %s", width, height,
                      width < 0 || height < 0 ? "negative" : beyond);
        error = text;
        Close();
        return false;
    }
    NSApplicationLoad();
    // Cleared before SetViewContainer, since the GUI object may call SetViewSize from inside it
    // and that request belongs to this opening. Close keeps the list.
    m_requests.clear();
    // A borderless window at the screen's origin, whose content view is the host's view.
    m_window = objc_msgSend<id>(objc_msgSend<id>(objc_getClass("NSWindow"), S("alloc")),
                                S("initWithContentRect:styleMask:backing:defer:"),
                                NSMakeRect(0, 0, m_reported.horz, m_reported.vert), NSUInteger(NSBorderlessWindowMask),
                                NSUInteger(NSBackingStoreBuffered), NO);
    // A window that could not be made gives nil here, so the one test below covers both.
    m_view = m_window ? objc_msgSend<id>(static_cast<id>(m_window), S("contentView")) : nil;
    if (!m_view)
    {
        error = "the host view could not be made";
        Close();
        return false;
    }
    m_gui->SetViewContainer(this);
    // Shown, so that the user's events reach it.
    objc_msgSend(static_cast<id>(m_window), S("orderFront:"), nil);
    return true;
}

void CHostEditor::Close()
{
    if (m_gui)
    {
        // The GUI object lets go of the container while the view still exists; closing the window
        // first would leave it with a view that is gone. The GUI object and the window are tested
        // separately, so Close also serves a half-finished Open and a second call.
        m_gui->SetViewContainer(nullptr);
        m_gui->Uninitialize();
        m_gui->Release();
        m_gui = nullptr;
    }
    m_view = nullptr;
    if (m_window)
    {
        objc_msgSend(static_cast<id>(m_window), S("close")); // released when closed
        m_window = nullptr;
    }
}

AAX_Point CHostEditor::GetWindowSize() const
{
    if (!m_view)
        return AAX_Point{0, 0};
    const NSRect frame = objc_msgSend<NSRect>(static_cast<id>(m_view), S("frame"));
    return AAX_Point{frame.size.height, frame.size.width};
}

bool CHostEditor::Reattach(std::string& error)
{
    if (!m_gui)
    {
        error = "the editor is not open";
        return false;
    }
    m_gui->SetViewContainer(nullptr);
    m_gui->SetViewContainer(this);
    return true;
}

AAX_Result CHostEditor::SetViewSize(AAX_Point& size)
{
    m_requests.push_back(size);
    if (m_window)
        objc_msgSend(static_cast<id>(m_window), S("setContentSize:"), NSMakeSize(size.horz, size.vert));
    return AAX_SUCCESS;
}

void CHostEditor::RunFor(double seconds)
{
    using Clock = std::chrono::steady_clock;
    // The end is fixed once on a steady clock, so slow idle calls do not add up and changes of the
    // system time do not matter. A negative time gives no turn at all.
    const auto end = Clock::now() + std::chrono::duration<double>(std::clamp(seconds, 0.0, kMaxRunSeconds));
    for (auto now = Clock::now(); now < end; now = Clock::now())
    {
        const double left = std::chrono::duration<double>(end - now).count();
        // Slices of at most 5 ms keep idle calls frequent: 0.012 seconds gives about three, of 5,
        // 5 and just under 2 ms, when the run loop uses its full time.
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, std::min(left, 0.005), false);
        if (m_instance.GetEffect())
            m_instance.Idle();
    }
}

std::vector<CHostEditor::SToolTip> CHostEditor::GetToolTips() const
{
    std::vector<SToolTip> tips;
    if (!m_window)
        return tips;
    NSWindow* window = static_cast<NSWindow*>(m_window);
    // The first call, with no room, gives the number to allocate; the second fills the records.
    // The smaller count is kept in case the number changed between them.
    std::vector<OrvexToolTipRecord> records(OrvexWindowListToolTips(window, nullptr, 0));
    const size_t count = OrvexWindowListToolTips(window, records.data(), records.size());
    records.resize(std::min(count, records.size()));
    for (const OrvexToolTipRecord& r : records)
        tips.push_back(
            {r.screen.origin.x, r.screen.origin.y, r.screen.size.width, r.screen.size.height, r.text ? r.text : ""});
    return tips;
}

void CHostEditor::ScriptModalAnswers()
{
    OrvexModalScriptClear();
    OrvexModalClearRequests();
    OrvexModalClearMessages();
    // 0 cancels a panel, as TakeModalRequests reads only 1 as answered, and -1 chooses no menu
    // item, as items count from 0.
    const struct
    {
        int request;
        NSInteger response;
    } answers[] = {
        {OrvexRequestAlert, 1000}, // the first button
        {OrvexRequestOpenPanel, 0},
        {OrvexRequestSavePanel, 0},
        {OrvexRequestPopUpMenu, -1},
    };
    for (const auto& a : answers)
    {
        OrvexModalAnswer answer;
        answer.request = a.request;
        answer.response = a.response;
        OrvexModalScriptSetStandingAnswer(&answer);
    }
}

bool CHostEditor::ScriptNextAnswers(const std::vector<SScriptedAnswer>& answers)
{
    // Starts from the standing answers, which drops leftovers of an earlier script and also
    // requests not yet taken: call TakeModalRequests first to keep them.
    ScriptModalAnswers();
    for (const SScriptedAnswer& a : answers)
    {
        OrvexModalAnswer answer;
        answer.request = a.kind == SScriptedAnswer::eMenuItem    ? OrvexRequestPopUpMenu
                         : a.kind == SScriptedAnswer::eOpenPanel ? OrvexRequestOpenPanel
                                                                 : OrvexRequestSavePanel;
        // A menu answer is the item's index; a panel answer is 1, accepted with a path. A negative
        // item is refused, since it would mean dismissal. Answers added before a refusal stay in
        // the script.
        answer.response = a.kind == SScriptedAnswer::eMenuItem ? a.item : 1;
        answer.path = a.kind == SScriptedAnswer::eMenuItem ? nullptr : a.path.c_str();
        if ((a.kind == SScriptedAnswer::eMenuItem && a.item < 0) || !OrvexModalScriptAddAnswer(&answer))
            return false;
    }
    return true;
}

std::vector<CHostEditor::SModalRequest> CHostEditor::TakeModalRequests()
{
    std::vector<SModalRequest> requests;
    for (size_t i = 0; i < OrvexModalRequestCount(); ++i)
    {
        OrvexModalRecord r;
        if (!OrvexModalRequestAt(i, &r))
            break;
        if (r.request == OrvexRequestAlert)
            requests.push_back({r.style == NSCriticalAlertStyle,
                                std::string("alert ") + StyleName(r.style) + " \"" + r.headline + "\": " + r.text,
                                {}});
        else if (r.request == OrvexRequestPopUpMenu)
        {
            SModalRequest menu{false, "pop-up menu dismissed", {}};
            // One line per item: a state mark, the title and its notes.
            std::string items = r.menu ? r.menu : "";
            for (size_t at = 0; at < items.size();)
            {
                // Empty lines stay as items, so positions in menu still match the response: A, an
                // empty line and B give three items. A line break at the very end adds none.
                size_t end = items.find('\n', at);
                if (end == std::string::npos)
                    end = items.size();
                // The mark goes first, then the notes from the end: "[x] Gain (disabled) >"
                // becomes "Gain".
                std::string title = items.substr(at, end - at);
                for (const char* mark : {"[x] ", "[-] "})
                    if (title.compare(0, 4, mark) == 0)
                        title.erase(0, 4);
                for (const char* note : {" >", " (disabled)"})
                {
                    const size_t n = std::strlen(note);
                    if (title.size() >= n && title.compare(title.size() - n, n, note) == 0)
                        title.erase(title.size() - n);
                }
                menu.menu.push_back(title);
                at = end + 1;
            }
            // The sign is tested before the cast, as -1 would turn into a huge index. Without a
            // valid choice the text stays "pop-up menu dismissed".
            if (r.answered && r.response >= 0 && size_t(r.response) < menu.menu.size())
                menu.text = "pop-up menu: chose \"" + menu.menu[size_t(r.response)] + "\"";
            requests.push_back(std::move(menu));
        }
        else
            requests.push_back({false,
                                std::string("panel ") + r.asker + " \"" + r.title + "\" " +
                                    (r.answered && r.response == 1 ? "answered with \"" + std::string(r.path) + "\""
                                                                   : std::string("cancelled")),
                                {}});
    }
    OrvexModalClearRequests();
    OrvexModalClearMessages();
    // One line each: an alert's text may hold line breaks.
    for (SModalRequest& request : requests)
        for (char& c : request.text)
            if (c == '\n' || c == '\r')
                c = ' ';
    return requests;
}

std::vector<CHostEditor::SShownText> CHostEditor::GetShownTexts() const
{
    SDrawing drawing;
    std::string error;
    // A failed drawing and a window without text both give an empty list, as the error is dropped.
    if (!Draw({}, {}, drawing, error))
        return {};
    return drawing.texts;
}

bool CHostEditor::Draw(const std::vector<int32_t>& leaveOutTexts, const std::vector<int32_t>& leaveOutImages,
                       SDrawing& drawing, std::string& error) const
{
    drawing = SDrawing();
    if (!m_window)
    {
        error = "the editor is not open";
        return false;
    }
    NSWindow* window = static_cast<NSWindow*>(m_window);
    // Recording covers just this rendering and ends before the test below, so a failed drawing
    // does not leave it on.
    OrvexCTRecordDrawnLines(true);
    const std::vector<size_t> lines(leaveOutTexts.begin(), leaveOutTexts.end());
    const std::vector<size_t> images(leaveOutImages.begin(), leaveOutImages.end());
    OrvexCTLeaveOutDrawn(lines.data(), lines.size(), images.data(), images.size());
    CGContextRef backing = OrvexWindowRender(window);
    OrvexCTRecordDrawnLines(false);
    // The rows are copied as 4 bytes a pixel at the end, so other pixel depths are refused.
    if (!backing || CGBitmapContextGetBitsPerPixel(backing) != 32)
    {
        error = "the host window could not be drawn";
        return false;
    }
    // The window draws through a buffer of its own size: every line drawn while it renders is
    // seen where it lies in the window, when it lies inside it. A line drawn into a bitmap of
    // a view's own (as a widget drawing off-screen does) lies where that bitmap is copied: over
    // the view, aligned with its top-left corner. Images alike, wherever they lie.
    const NSRect frame = objc_msgSend<NSRect>(static_cast<id>(m_window), S("frame"));
    const NSRect content = objc_msgSend<NSRect>(static_cast<id>(m_window), S("contentRectForFrameRect:"), frame);
    const double width = static_cast<double>(CGBitmapContextGetWidth(backing));
    const double height = static_cast<double>(CGBitmapContextGetHeight(backing));
    const void* backingPixels = CGBitmapContextGetData(backing);
    auto place = [&](CGRect box, const void* pixels, CGPoint viewOrigin) {
        // The data pointers tell the bitmaps apart: a box at 3, 4 in a view's own bitmap with
        // viewOrigin 100, 50 lands at 103, 54.
        if (pixels != backingPixels)
        {
            box.origin.x += viewOrigin.x;
            box.origin.y += viewOrigin.y;
        }
        return box;
    };
    auto screen = [&](CGRect box, float& x, float& y) {
        // The box's y counts up from the bottom edge, the result down from the top: with a height
        // of 200 and a content origin of 0, a box at y 150 and 20 high gives 30.
        x = static_cast<float>(content.origin.x + box.origin.x);
        y = static_cast<float>(content.origin.y + height - box.origin.y - box.size.height);
    };
    for (size_t i = 0; i < OrvexCTDrawnLineCount(); ++i)
    {
        OrvexDrawnLine line{};
        if (!OrvexCTDrawnLineAt(i, &line) || !line.text)
            continue;
        std::string text = line.text;
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        while (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        const CGRect box = place(line.device, line.pixels, line.viewOrigin);
        // The whole line must lie inside, with one pixel of tolerance: in a width of 400 a right
        // edge at 401 stays and one at 401.5 is dropped.
        if (text.empty() || box.origin.x < -1 || box.origin.y < -1 || box.origin.x + box.size.width > width + 1 ||
            box.origin.y + box.size.height > height + 1)
            continue;
        SShownText shown{0, 0, static_cast<float>(box.size.width), static_cast<float>(box.size.height), text,
                         static_cast<int32_t>(i), static_cast<int32_t>(line.order)};
        screen(box, shown.x, shown.y);
        drawing.texts.push_back(shown);
    }
    for (size_t i = 0; i < OrvexCGDrawnImageCount(); ++i)
    {
        OrvexDrawnImage image{};
        if (!OrvexCGDrawnImageAt(i, &image))
            continue;
        // Images get no such test, so their boxes may reach outside the window. The box is the
        // size as drawn, while image.width and image.height are kept beside it.
        const CGRect box = place(image.device, image.pixels, image.viewOrigin);
        SDrawnImage drawn{0,
                          0,
                          static_cast<float>(box.size.width),
                          static_cast<float>(box.size.height),
                          static_cast<int32_t>(image.width),
                          static_cast<int32_t>(image.height),
                          static_cast<int32_t>(image.order)};
        screen(box, drawn.x, drawn.y);
        drawing.images.push_back(drawn);
    }
    // The same origin went into the boxes above, so a text's x minus drawing.x gives its pixel
    // column.
    drawing.x = static_cast<float>(content.origin.x);
    drawing.y = static_cast<float>(content.origin.y);
    drawing.width = static_cast<int32_t>(width);
    drawing.height = static_cast<int32_t>(height);
    // A row in the bitmap may be longer than its pixels, so each row is copied alone and the
    // result is packed: column x of a row is at row * width + x.
    const size_t stride = CGBitmapContextGetBytesPerRow(backing);
    const auto* data = static_cast<const unsigned char*>(backingPixels);
    drawing.pixels.resize(static_cast<size_t>(drawing.width) * static_cast<size_t>(drawing.height));
    for (int32_t row = 0; row < drawing.height; ++row)
        std::memcpy(drawing.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(drawing.width),
                    data + static_cast<size_t>(row) * stride, static_cast<size_t>(drawing.width) * 4);
    return true;
}

bool CHostEditor::WritePNG(const std::string& path, std::string& error)
{
    if (!m_window)
    {
        error = "the editor is not open";
        return false;
    }
    if (!OrvexWindowWritePNG(static_cast<NSWindow*>(m_window), path.c_str()))
    {
        error = "the host window could not be written to " + path;
        return false;
    }
    return true;
}

} // namespace Orvex::Host
