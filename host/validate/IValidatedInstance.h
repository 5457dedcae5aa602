#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/lib/CHostEditor.h"
#include "host/probe/CRealTimeProbe.h"

namespace Orvex::Host::Validation {

/// One plug-in instance as the validation checks drive it, through the host's own paths.
/// Results are AAX result codes (0 is success). Chunks are whole host records: the 56-byte
/// header followed by the data.
class IValidatedInstance
{
public:
    /// One three-byte MIDI message as it travels through the instance's MIDI nodes.
    struct SMIDIMessage
    {
        unsigned char status;
        unsigned char data1;
        unsigned char data2;
    };

    virtual ~IValidatedInstance() = default;

    // Setup. [main-thread]
    /// Initialises the instance at rate (the host reports that rate to this instance only),
    /// for blocks of up to maxBlock samples.
    virtual int32_t Initialize(double rate, int32_t maxBlock) = 0;

    /// What the process procedure did on the thread it runs on while probing was on.
    using SProbeCounts = CRealTimeProbe::SCounts;

    /// One buffer through the instance's process procedure, with one pointer per described
    /// channel; queued MIDI input is delivered with it. Returns when the buffer is done, or
    /// false when it was not: the procedure did not return within the host's limit (the
    /// instance is then hung and processes no more), or the host refused the buffer without
    /// calling it (WhyNotProcessed tells which). The procedure may run on a real-time thread of
    /// the host's; the caller's thread may be any one thread at a time.
    virtual bool Process(const float* const* inputs, float* const* outputs, int32_t samples) = 0;
    /// Why a Process call returned false.
    enum class ENotProcessed
    {
        Hung,          ///< in this call or an earlier one
        NoInstance,    ///< refused: the host made no instance (not initialised, or that failed)
        LengthRefused, ///< refused: negative, or longer than the largest block it was initialised for
    };
    /// Asked on Process's thread right after a Process call returned false; does not allocate.
    /// An instance whose Process returns false only when hung needs not say.
    virtual ENotProcessed WhyNotProcessed() { return ENotProcessed::Hung; }
    /// [main-thread] Counts, from now on, every heap allocation, blocking call and I/O call
    /// made on the process procedure's thread while the procedure runs (CRealTimeProbe); off
    /// stops.
    virtual void SetProbing(bool on) = 0;
    /// [main-thread] The counts since probing was last switched on.
    virtual SProbeCounts GetProbeCounts() = 0;
    /// [main-thread] Messages for the MIDI input of the next Process call (copied).
    virtual void QueueMIDIInput(const std::vector<SMIDIMessage>& messages) = 0;
    /// [main-thread] The messages the instance sent on its MIDI output since the last call.
    virtual std::vector<SMIDIMessage> TakeMIDIOutput() = 0;
    /// [main-thread] Maps control changes of controller on channel (1..16, 0 any) onto the
    /// full range of the parameter at index, through the instance's own MIDI settings.
    virtual int32_t MapMIDIInput(int32_t index, int32_t channel, int32_t controller) = 0;

    // Parameters, by index in the description. [main-thread]
    virtual int32_t SetNormalizedValue(int32_t index, double value) = 0;
    virtual int32_t GetNormalizedValue(int32_t index, double& value) = 0;
    virtual int32_t ValueToText(int32_t index, double normalized, std::string& text) = 0;
    virtual int32_t TextToValue(int32_t index, const std::string& text, double& normalized) = 0;

    // State. [main-thread]
    virtual int32_t SaveChunk(uint32_t chunkID, std::vector<unsigned char>& record) = 0;
    /// Through the host's path, which refuses a malformed record itself (-1) before the effect
    /// sees it.
    virtual int32_t LoadChunk(uint32_t chunkID, const std::vector<unsigned char>& record) = 0;
    /// Straight to the effect's SetChunk, as a host that trusts the record's size field hands
    /// it: in a block as large as that field says (zeros after the record's own bytes), or as
    /// the bytes are when the field is smaller or negative. Returns the effect's result.
    virtual int32_t LoadChunkDirect(uint32_t chunkID, const std::vector<unsigned char>& record) = 0;
    /// [any-thread] SaveChunk from the calling thread, as a host saving a project in the
    /// background; the main thread keeps running its loop meanwhile.
    virtual int32_t SaveChunkFromThread(uint32_t chunkID, std::vector<unsigned char>& record)
    {
        return SaveChunk(chunkID, record);
    }

    // The editor, in a host window at the screen's origin. [main-thread]
    /// What the host saw of one modal request: an alert's style word and texts, or a panel.
    struct SEditorRequest
    {
        bool error = false; ///< an alert of the critical style
        std::string text;   ///< "alert \"Error\": Could not ...", "panel NSOpenPanel \"Choose skin\""
        std::vector<std::string> menu; ///< a pop-up menu's item titles, "---" for a separator
    };
    /// One line of text the editor shows, one image it drew, and one drawing of its window (as
    /// the host's editor window gives them).
    using SShownText = CHostEditor::SShownText;
    using SDrawnImage = CHostEditor::SDrawnImage;
    using SDrawing = CHostEditor::SDrawing;
    struct SToolTip
    {
        float x, y, width, height; ///< screen coordinates, bottom-left origin
        std::string text;
    };
    /// One automation call of the plug-in for a parameter: 't' touch, 'v' set-value request,
    /// 'r' release.
    struct SAutomationCall
    {
        char kind;
        std::string id;
        double value;
    };
    /// A new GUI object made and initialised, its size asked before any view container, then
    /// the host's view attached; width and height are what it reported. An instance whose
    /// effect declares no editor (no GUI create procedure) opens with a size of 0 by 0. False
    /// with a reason when the host cannot open it: a GUI object that gives no view (a size of
    /// 0 by 0) for an editor the effect declares among them.
    virtual bool OpenEditor(int32_t& width, int32_t& height, std::string& error)
    {
        (void)error;
        width = height = 0; // no editor
        return true;
    }
    /// The view container taken away and given back to the same GUI object.
    virtual bool ReattachEditor(std::string& error)
    {
        error = "this host has no editor window";
        return false;
    }
    /// The host window's content size now, which follows the editor's size requests.
    virtual void GetEditorWindowSize(int32_t& width, int32_t& height) { width = height = 0; }
    /// Detaches, uninitialises and releases the GUI object.
    virtual void CloseEditor() {}
    /// The main loop run for seconds, the instance idled as a host does.
    virtual void RunMainLoop(double seconds) { (void)seconds; }
    /// The modal requests since the last call, each answered by the host's script (alerts
    /// with their first button, panels cancelled).
    virtual std::vector<SEditorRequest> TakeEditorRequests() { return {}; }
    virtual std::vector<SToolTip> GetEditorToolTips() { return {}; }
    /// The texts the editor window shows now, drawn afresh.
    virtual std::vector<SShownText> GetEditorTexts() { return {}; }
    /// The window drawn afresh, the texts (by drawn) and images (by index) of a drawing of the
    /// same window left out; false with a reason when it cannot be drawn.
    virtual bool DrawEditor(const std::vector<int32_t>& leaveOutTexts, const std::vector<int32_t>& leaveOutImages,
                            SDrawing& drawing, std::string& error)
    {
        (void)leaveOutTexts, (void)leaveOutImages, (void)drawing;
        error = "this host draws no editor";
        return false;
    }
    /// The image files the editor opened since OpenEditor that the host cannot read as a
    /// picture either, each once.
    virtual std::vector<std::string> GetUnreadableEditorImages() { return {}; }
    /// The user's click at the screen point, with the left or the right button.
    virtual void ClickInEditor(float x, float y, bool right) { (void)x, (void)y, (void)right; }
    /// The user's left-button drag: a press at the screen point, moves by (dx, dy) in a few
    /// steps, then the release.
    virtual void DragInEditor(float x, float y, float dx, float dy) { (void)x, (void)y, (void)dx, (void)dy; }
    /// The user's left-button press at the screen point, and its release there.
    virtual void PressInEditor(float x, float y) { (void)x, (void)y; }
    virtual void ReleaseInEditor(float x, float y) { (void)x, (void)y; }
    /// The plug-in's touch, set-value and release calls since the last call.
    virtual std::vector<SAutomationCall> TakeAutomationCalls() { return {}; }
    /// Gives the instance up as it is (a thread of the host is stuck inside it): nothing of it
    /// or of its bundle is released or unloaded any more.
    virtual void Abandon() {}

    // The user's answers to the editor's modal requests. [main-thread]
    /// One answer: the item at index of a pop-up menu (as SEditorRequest::menu lists them,
    /// separators counted), or OK with path on an open or save panel.
    using SAnswer = CHostEditor::SScriptedAnswer;
    /// The next requests of the answers' kinds take them, in order, before the host's script
    /// answers again (alerts with their first button, panels and menus cancelled); the answers
    /// of an earlier call that were not taken are forgotten. False when one cannot be given.
    virtual bool ScriptAnswers(const std::vector<SAnswer>& answers) { return answers.empty(); }
};

} // namespace Orvex::Host::Validation
