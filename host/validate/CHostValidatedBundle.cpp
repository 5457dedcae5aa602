/*
 * Adapts the host's bundle, instance and editor classes to the interfaces the checks work with.
 * Load opens the module and fills the description by way of a short-lived instance; CreateInstance
 * then hands out CInstance objects, which turn parameter indices into IDs and forward audio, MIDI,
 * chunks and mouse actions. The bundle and its instances share one abandoned flag: an instance
 * that hung or was given up sets it when destroyed, and the bundle's destructor then leaves the
 * module loaded. Instances must therefore be destroyed before their bundle.
 */
#include "host/validate/CHostValidatedBundle.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/mman.h>

#include "platform/aax/AAX_Description.h"
#include "platform/aax/AAX_IEffectParameters.h"
#include "platform/aax/AAX_SPlugInChunk.h"
#include "platform/appkit/AppKitTesting.h"
#include "platform/coregraphics/ImageIO.h"
#include "platform/foundation/CFURL.h"
#include "platform/foundation/CoreFoundation.h"
#include "host/lib/CHostEditor.h"
#include "host/lib/CHostInstance.h"
#include "host/lib/CHostString.h"

namespace Orvex::Host::Validation {

namespace {

constexpr AAX_EStemFormat kMono = 0x00000001;
constexpr AAX_EStemFormat kStereo = 0x00010002;

// The channels a known stem format stands for; -1 for any other format.
int32_t ChannelsOfStem(AAX_CPropertyValue format)
{
    if (static_cast<AAX_EStemFormat>(format) == kMono)
        return 1;
    if (static_cast<AAX_EStemFormat>(format) == kStereo)
        return 2;
    return -1;
}

// The number a value text starts with ("-6.0 dB" gives -6), or fallback when there is none.
double LeadingNumber(const std::string& text, double fallback)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod leaves end at begin when it finds no number, which tells a text such as "Off" from a
    // real zero. It also reads "-inf dB" as minus infinity, and it follows the decimal separator
    // of the current locale.
    const double value = std::strtod(begin, &end);
    return end == begin ? fallback : value;
}

// A process call that takes longer than this has hung (the largest block takes milliseconds).
constexpr std::chrono::seconds kProcessLimit{10};

bool IsImagePath(const std::string& path);
bool ImageLoads(const std::string& path);

// One instance of the effect, usable only after Initialize has succeeded. The thread that
// constructs it counts as the main thread, and Process behaves differently on any other.
class CInstance : public IValidatedInstance
{
public:
    CInstance(CHostBundle& bundle, const CEffectDescription& description, std::shared_ptr<bool> bundleAbandoned)
        : m_instance(std::make_unique<CHostInstance>(bundle.GetEffect(), bundle.GetComponent())),
          m_bundleAbandoned(std::move(bundleAbandoned))
    {
        // Copied in description order, so that an index of the checks picks the matching ID. The
        // list does not change afterwards, which keeps the pointers from Id valid.
        for (const CEffectDescription::CParameter& parameter : description.parameters)
            m_ids.push_back(parameter.id);
        // The sizes fix how many channel pointers Process reads from its arguments. With no audio
        // input the list is empty and inputs is not touched.
        m_inputs.resize(static_cast<size_t>(description.inputChannels));
        m_outputs.resize(static_cast<size_t>(description.outputChannels));
        m_instance->SetProcessLimit(kProcessLimit);
    }

    ~CInstance() override
    {
        if (m_abandoned)
        {
            *m_bundleAbandoned = true;
            // Released, not reset: the objects are leaked on purpose so that none of their
            // destructors runs.
            m_editor.release();
            m_instance.release();
            return;
        }
        // The editor was built on the instance and has to go before it.
        m_editor.reset();
        if (m_instance->IsHung())
        {
            // Its audio thread is still inside the bundle: keep both, as a host that gave up.
            *m_bundleAbandoned = true;
            m_instance.release();
            return;
        }
        // The hooks hold a pointer to this object, so they are taken off before it goes away.
        m_instance->SetProcessHooks(nullptr, nullptr, nullptr);
    }

    int32_t Initialize(double rate, int32_t maxBlock) override
    {
        // Blocks from 1 up to and including kMaxBlock are accepted. Every refusal here gives the
        // same error code, and the text Create supplies is dropped.
        if (maxBlock < 1 || maxBlock > CHostInstance::kMaxBlock)
            return AAX_ERROR_NULL_OBJECT;
        CHostInstance::SSetup setup;
        setup.sampleRate = static_cast<float>(rate);
        setup.maxBlock = maxBlock;
        std::string error;
        if (!m_instance->Create(setup, error))
            return AAX_ERROR_NULL_OBJECT;
        // Installed only once Create has succeeded, so probing covers the process calls made after
        // it.
        m_instance->SetProcessHooks(&CInstance::BeforeProcess, &CInstance::AfterProcess, this);
        return AAX_SUCCESS;
    }

    bool Process(const float* const* inputs, float* const* outputs, int32_t samples) override
    {
        for (size_t c = 0; c < m_inputs.size(); ++c)
            m_inputs[c] = inputs[c];
        for (size_t c = 0; c < m_outputs.size(); ++c)
            m_outputs[c] = outputs[c];
        // From another thread the buffer goes without the host's idle work, which belongs to
        // the main thread (it answers automation there when it sets parameters).
        if (std::this_thread::get_id() != m_mainThread)
            return m_instance->ProcessBuffer(m_inputs, m_outputs, samples, {});
        // Queued MIDI goes with this one block and is cleared even when the call fails, so it is
        // not repeated with the next. A call from another thread leaves the queue alone and
        // collects no MIDI output.
        const bool returned = m_instance->Process(m_inputs, m_outputs, samples, m_queued);
        m_queued.clear();
        if (!returned)
            return false;
        for (const AAX_CMidiPacket& packet : m_instance->TakeMIDIOutput())
            m_sent.push_back({packet.mData[0], packet.mData[1], packet.mData[2]});
        return true;
    }

    // Works by exclusion and so has a meaning only after Process has returned false. A hang is
    // tested first, because a hung instance can still have its effect; with an effect present and
    // no hang, the block length remains as the cause.
    ENotProcessed WhyNotProcessed() override
    {
        if (m_instance->IsHung())
            return ENotProcessed::Hung;
        return m_instance->GetEffect() ? ENotProcessed::LengthRefused : ENotProcessed::NoInstance;
    }

    void SetProbing(bool on) override
    {
        // Switching on starts from zero; switching off keeps the counts, so they can be read
        // afterwards.
        if (on)
            m_counts = {};
        m_probing = on;
    }
    SProbeCounts GetProbeCounts() override { return m_counts; }

    // Messages add up over several calls until the next Process on the main thread takes them, in
    // the order they were queued.
    void QueueMIDIInput(const std::vector<SMIDIMessage>& messages) override
    {
        for (const SMIDIMessage& m : messages)
        {
            AAX_CMidiPacket packet{};
            packet.mLength = 3;
            packet.mData[0] = m.status;
            packet.mData[1] = m.data1;
            packet.mData[2] = m.data2;
            m_queued.push_back(packet);
        }
    }
    std::vector<SMIDIMessage> TakeMIDIOutput() override
    {
        std::vector<SMIDIMessage> sent;
        // The swap hands over what has gathered since the last call and leaves the list empty, so
        // no message is reported twice.
        sent.swap(m_sent);
        return sent;
    }
    int32_t MapMIDIInput(int32_t index, int32_t channel, int32_t controller) override;

    int32_t SetNormalizedValue(int32_t index, double value) override
    {
        if (!Valid(index))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        const AAX_Result result = Effect().SetParameterNormalizedValue(Id(index), value);
        // Gives the host its turn to answer the automation that the change sets off, before the
        // caller looks at the value.
        m_instance->Idle();
        return result;
    }
    int32_t GetNormalizedValue(int32_t index, double& value) override
    {
        if (!Valid(index))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        return Effect().GetParameterNormalizedValue(Id(index), &value);
    }
    int32_t ValueToText(int32_t index, double normalized, std::string& text) override
    {
        if (!Valid(index))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        CHostString out;
        const AAX_Result result = Effect().GetParameterStringFromValue(Id(index), normalized, &out, 64);
        // The text is overwritten even when the effect reports an error, so callers go by the
        // result first.
        text = out.Text();
        return result;
    }
    int32_t TextToValue(int32_t index, const std::string& text, double& normalized) override
    {
        if (!Valid(index))
            return AAX_ERROR_INVALID_PARAMETER_ID;
        AAX_IEffectParameters& effect = Effect();
        const AAX_Result result = effect.GetParameterValueFromString(Id(index), &normalized, CHostString(text));
        if (result == AAX_SUCCESS)
            return result;
        // The effect parses numbers only; as the host does, a discrete parameter also takes
        // the text of one of its steps ("On").
        int32_t steps = 0;
        // At least two steps are needed, since the loop divides by steps - 1; the upper bound
        // keeps the search short. The effect's own error is returned when no step is tried or none
        // matches.
        if (effect.GetParameterNumberOfSteps(Id(index), &steps) != AAX_SUCCESS || steps < 2 || steps > 128)
            return result;
        for (int32_t step = 0; step < steps; ++step)
        {
            // Steps are spread evenly over 0..1: with 5 steps, step 3 gives 0.75; a switch has
            // just 0 and 1. The first step whose text matches exactly wins.
            const double candidate = static_cast<double>(step) / (steps - 1);
            CHostString stepText;
            if (effect.GetParameterStringFromValue(Id(index), candidate, &stepText, 64) == AAX_SUCCESS &&
                stepText.Text() == text)
            {
                normalized = candidate;
                return AAX_SUCCESS;
            }
        }
        return result;
    }

    int32_t SaveChunk(uint32_t id, std::vector<unsigned char>& record) override { return SaveOneChunk(id, record); }
    // -1 when the host finds the record malformed or the effect refuses it.
    int32_t LoadChunk(uint32_t id, const std::vector<unsigned char>& record) override
    {
        std::string error;
        if (!m_instance->GetEffect())
            return AAX_ERROR_NULL_OBJECT;
        return m_instance->LoadChunks({{id, record}}, error) ? AAX_SUCCESS : -1;
    }
    int32_t LoadChunkDirect(uint32_t id, const std::vector<unsigned char>& record) override;
    int32_t SaveChunkFromThread(uint32_t id, std::vector<unsigned char>& record) override
    {
        return SaveOneChunk(id, record);
    }

    bool OpenEditor(int32_t& width, int32_t& height, std::string& error) override
    {
        // A size of 0x0 together with true means that the effect declares no editor; together with
        // false it means that opening failed, with the reason in error.
        width = height = 0;
        if (m_editor && m_editor->IsOpen())
        {
            error = "the editor is open already";
            return false;
        }
        if (!m_instance->GetEffect())
        {
            error = "the instance is not initialised";
            return false;
        }
        // Done once per instance, and not at all when ScriptAnswers came first, so that opening
        // the editor does not replace answers a check has set up.
        if (!m_scripted)
        {
            CHostEditor::ScriptModalAnswers();
            m_scripted = true;
        }
        // Only an effect without a GUI create procedure declares no editor.
        if (!m_instance->GetDescription().GetProcPtr(kAAX_ProcPtrID_Create_EffectGUI))
            return true;
        // Takes the place of an editor closed earlier. The file watch is made only once and kept,
        // so images opened by an earlier editor stay on its list.
        m_editor = std::make_unique<CHostEditor>(*m_instance);
        // The files the editor opens, so that an image that does not load can be named.
        if (!m_watch)
            m_watch = std::make_unique<CRealTimeProbe::CFileWatch>();
        if (!m_editor->Open(error))
            return false;
        width = static_cast<int32_t>(m_editor->GetReportedSize().horz);
        height = static_cast<int32_t>(m_editor->GetReportedSize().vert);
        if (width < 1 || height < 1)
        {
            error = "the effect declares an editor (a GUI create procedure) and its GUI object gives a view of " +
                    std::to_string(width) + "x" + std::to_string(height) + ": there is no editor to show";
            m_editor->Close();
            width = height = 0;
            return false;
        }
        return true;
    }
    bool ReattachEditor(std::string& error) override
    {
        if (!m_editor)
        {
            error = "the editor is not open";
            return false;
        }
        return m_editor->Reattach(error);
    }
    void GetEditorWindowSize(int32_t& width, int32_t& height) override
    {
        const AAX_Point size = m_editor ? m_editor->GetWindowSize() : AAX_Point{0, 0};
        width = static_cast<int32_t>(size.horz);
        height = static_cast<int32_t>(size.vert);
    }
    void CloseEditor() override
    {
        if (m_editor)
            m_editor->Close();
    }
    void RunMainLoop(double seconds) override
    {
        // Without an editor a temporary one is made just to run the loop; it is never opened.
        if (m_editor)
            m_editor->RunFor(seconds);
        else
            CHostEditor(*m_instance).RunFor(seconds);
    }
    std::vector<SEditorRequest> TakeEditorRequests() override
    {
        std::vector<SEditorRequest> requests;
        // The requests are taken through a static call, so they are not tied to this instance or
        // its editor.
        for (const CHostEditor::SModalRequest& r : CHostEditor::TakeModalRequests())
            requests.push_back({r.error, r.text, r.menu});
        return requests;
    }
    std::vector<SToolTip> GetEditorToolTips() override
    {
        std::vector<SToolTip> tips;
        if (m_editor)
            for (const CHostEditor::SToolTip& t : m_editor->GetToolTips())
                tips.push_back({t.x, t.y, t.width, t.height, t.text});
        return tips;
    }
    std::vector<SShownText> GetEditorTexts() override
    {
        return m_editor ? m_editor->GetShownTexts() : std::vector<SShownText>();
    }
    bool DrawEditor(const std::vector<int32_t>& leaveOutTexts, const std::vector<int32_t>& leaveOutImages,
                    SDrawing& drawing, std::string& error) override
    {
        if (m_editor)
            return m_editor->Draw(leaveOutTexts, leaveOutImages, drawing, error);
        error = "the editor is not open";
        return false;
    }
    std::vector<std::string> GetUnreadableEditorImages() override
    {
        std::vector<std::string> unreadable;
        if (!m_watch)
            return unreadable;
        // The cheap tests come first: only a path with an image extension that is not yet on the
        // list is loaded. Since the watch outlives CloseEditor, this also works after the editor
        // has been closed.
        for (const std::string& path : m_watch->GetPaths())
            if (IsImagePath(path) && std::find(unreadable.begin(), unreadable.end(), path) == unreadable.end() &&
                !ImageLoads(path))
                unreadable.push_back(path);
        return unreadable;
    }
    void ClickInEditor(float x, float y, bool right) override
    {
        // The pointer moves there before the button goes down, as with a real mouse, so the view
        // gets the move before the press.
        OrvexUserMoveMouse(NSMakePoint(x, y));
        OrvexUserClick(NSMakePoint(x, y), right ? OrvexRightButton : OrvexLeftButton, 1);
    }
    void DragInEditor(float x, float y, float dx, float dy) override
    {
        // The way is split so that a control sees movement rather than one jump. From x = 10 with
        // dx = 40 the drags go to 20, 30, 40 and 50, and the release follows at 50.
        constexpr int kSteps = 4;
        OrvexUserMoveMouse(NSMakePoint(x, y));
        OrvexUserPress(NSMakePoint(x, y), OrvexLeftButton, 1);
        for (int step = 1; step <= kSteps; ++step)
            OrvexUserDrag(NSMakePoint(x + dx * step / kSteps, y + dy * step / kSteps));
        OrvexUserRelease(NSMakePoint(x + dx, y + dy));
    }
    // Leaves the button down until ReleaseInEditor, so that a check can act while a control is
    // held.
    void PressInEditor(float x, float y) override
    {
        OrvexUserMoveMouse(NSMakePoint(x, y));
        OrvexUserPress(NSMakePoint(x, y), OrvexLeftButton, 1);
    }
    void ReleaseInEditor(float x, float y) override { OrvexUserRelease(NSMakePoint(x, y)); }
    std::vector<SAutomationCall> TakeAutomationCalls() override
    {
        std::vector<SAutomationCall> calls;
        CHostAutomation* automation = m_instance->GetServices().GetAutomation();
        if (!automation)
            return calls;
        // Only touches, value requests and releases are passed on, as t, v and r in the order
        // recorded. Other kinds are skipped here and go with the clearing below.
        for (const CHostAutomation::SEvent& e : automation->GetEvents())
            if (e.kind == CHostAutomation::eTouch || e.kind == CHostAutomation::eRequest ||
                e.kind == CHostAutomation::eRelease)
                calls.push_back({e.kind == CHostAutomation::eTouch     ? 't'
                                 : e.kind == CHostAutomation::eRequest ? 'v'
                                                                       : 'r',
                                 e.id, e.value});
        automation->ClearEvents();
        return calls;
    }
    // Only sets the mark; it takes effect in the destructor, which then leaves the editor and the
    // instance alive.
    void Abandon() override { m_abandoned = true; }
    bool ScriptAnswers(const std::vector<SAnswer>& answers) override
    {
        m_scripted = true;
        return CHostEditor::ScriptNextAnswers(answers);
    }

private:
    // Has to come before Effect and Id, which check nothing themselves. It is false for every
    // index as long as there is no effect, so calls before Initialize end in an error code.
    bool Valid(int32_t index)
    {
        return m_instance->GetEffect() && index >= 0 && index < static_cast<int32_t>(m_ids.size());
    }
    AAX_IEffectParameters& Effect() { return *m_instance->GetEffect(); }
    const char* Id(int32_t index) const { return m_ids[static_cast<size_t>(index)].c_str(); }
    // The host saves all chunks together, so asking for one costs as much as asking for all. The
    // first with the ID is moved out, and record stays as it was on any failure.
    int32_t SaveOneChunk(uint32_t id, std::vector<unsigned char>& record)
    {
        std::vector<CHostInstance::SChunk> chunks;
        std::string error;
        if (!m_instance->GetEffect() || !m_instance->SaveChunks(chunks, error))
            return AAX_ERROR_NULL_OBJECT;
        for (CHostInstance::SChunk& chunk : chunks)
            if (chunk.id == id)
            {
                record = std::move(chunk.bytes);
                return AAX_SUCCESS;
            }
        return AAX_ERROR_INVALID_CHUNK_ID;
    }

    // [audio-thread] Around each call of the process procedure: only the procedure itself is
    // probed, not the host's hand-over of the buffer before and after it.
    static void BeforeProcess(void* user)
    {
        // The flag is read here and again in AfterProcess. It must not change during a process
        // call, or arming and disarming would no longer pair up.
        if (static_cast<CInstance*>(user)->m_probing)
            CRealTimeProbe::Arm();
    }
    static void AfterProcess(void* user)
    {
        CInstance& self = *static_cast<CInstance*>(user);
        if (!self.m_probing)
            return;
        CRealTimeProbe::Disarm();
        // Added up over blocks, so the counts cover every process call since probing was switched
        // on.
        self.m_counts += CRealTimeProbe::GetCounts();
    }

    std::unique_ptr<CHostInstance> m_instance;
    std::unique_ptr<CHostEditor> m_editor;
    std::unique_ptr<CRealTimeProbe::CFileWatch> m_watch;
    bool m_scripted = false;
    bool m_abandoned = false;
    // Shared with the bundle; both destructors use it, so each side holds it alive.
    std::shared_ptr<bool> m_bundleAbandoned;
    const std::thread::id m_mainThread = std::this_thread::get_id();
    std::vector<std::string> m_ids;
    std::vector<const float*> m_inputs;
    std::vector<float*> m_outputs;
    std::vector<AAX_CMidiPacket> m_queued;
    std::vector<SMIDIMessage> m_sent;
    // Written by the audio thread inside a process call, read by the main thread after it:
    // the host's hand-over orders them.
    bool m_probing = false;
    SProbeCounts m_counts;
};

constexpr AAX_CTypeID kOwnChunk = 0x6D72766B; // 'mrvk'

// The text of an own-state record, and a record for a text.
std::string TextOf(const std::vector<unsigned char>& record)
{
    // A record with nothing behind its header gives an empty text. Otherwise the text ends at the
    // first zero byte, which leaves out the padding that RecordOf puts behind it.
    if (record.size() <= AAX_kPlugInChunkHeaderSize)
        return {};
    return std::string(reinterpret_cast<const char*>(record.data() + AAX_kPlugInChunkHeaderSize));
}

std::vector<unsigned char> RecordOf(const std::vector<unsigned char>& model, const std::string& text)
{
    // The size field counts 58 bytes beyond the text; the host wants that many behind the header.
    const int32_t size = static_cast<int32_t>(text.size() + 58);
    // A text of 100 characters gives a size of 158 and a record of the header plus 158 bytes, the
    // last 58 of them zero.
    std::vector<unsigned char> record(AAX_kPlugInChunkHeaderSize + static_cast<size_t>(size), 0);
    std::copy(model.begin(), model.begin() + AAX_kPlugInChunkHeaderSize, record.begin());
    std::copy(text.begin(), text.end(), record.begin() + AAX_kPlugInChunkHeaderSize);
    // The header comes from model so that its other fields carry over. The size is written after
    // that copy, or model's old size would overwrite it.
    std::memcpy(record.data(), &size, sizeof size);
    return record;
}

// Replaces the content of the first <tag>...</tag> at or after from, before end.
bool ReplaceElement(std::string& text, size_t from, size_t end, const std::string& tag, const std::string& value)
{
    // Both tags must lie within the bounds, and the text stays untouched when they don't. The tags
    // themselves are kept, but a value of another length shifts everything behind it.
    const std::string open = "<" + tag + ">", close = "</" + tag + ">";
    const size_t start = text.find(open, from);
    if (start == std::string::npos || start >= end)
        return false;
    const size_t stop = text.find(close, start);
    if (stop == std::string::npos || stop > end)
        return false;
    text.replace(start + open.size(), stop - start - open.size(), value);
    return true;
}

// Whether the path names a picture by its extension.
bool IsImagePath(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    // Lower-cased, so "Knob.PNG" counts too. A dot in a folder name does no harm: "/a.b/file"
    // gives "b/file", which matches nothing.
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : {"png", "jpg", "jpeg", "bmp", "gif", "tga"})
        if (extension == known)
            return true;
    return false;
}

// Whether the host reads the file as a picture.
bool ImageLoads(const std::string& path)
{
    // Each step runs only if the one before gave an object, so a failure anywhere leaves image
    // null. The null test in the loop is needed because CFRelease must not be given null.
    CFStringRef text = CFStringCreateWithCString(nullptr, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = text ? CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, false) : nullptr;
    CGImageSourceRef source = url ? CGImageSourceCreateWithURL(url, nullptr) : nullptr;
    CGImageRef image = source ? CGImageSourceCreateImageAtIndex(source, 0, nullptr) : nullptr;
    const bool loads = image != nullptr;
    for (CFTypeRef object : {static_cast<CFTypeRef>(image), static_cast<CFTypeRef>(source),
                             static_cast<CFTypeRef>(url), static_cast<CFTypeRef>(text)})
        if (object)
            CFRelease(object);
    return loads;
}

// Works on the saved state as text: it switches the global defaults off, loads and saves once more
// so that the effect writes out its list of settings, then edits one entry and loads the result.
// If a step fails after that first load, the defaults stay switched off.
int32_t CInstance::MapMIDIInput(int32_t index, int32_t channel, int32_t controller)
{
    // The mapping is part of the instance state: the input settings follow the global
    // defaults until the state says otherwise, and then list one setting per input parameter.
    if (!Valid(index))
        return AAX_ERROR_INVALID_PARAMETER_ID;
    std::vector<unsigned char> record;
    if (SaveChunk(kOwnChunk, record) != AAX_SUCCESS)
        return AAX_ERROR_NULL_OBJECT;
    std::string text = TextOf(record);
    if (!ReplaceElement(text, 0, text.size(), "MIDIInputDefault", "0") ||
        LoadChunk(kOwnChunk, RecordOf(record, text)) != AAX_SUCCESS || SaveChunk(kOwnChunk, record) != AAX_SUCCESS)
        return AAX_ERROR_NULL_OBJECT;
    text = TextOf(record);
    const size_t list = text.find("<MIDIInputSettings>");
    const size_t listEnd = text.find("</MIDIInputSettings>");
    if (list == std::string::npos || listEnd == std::string::npos)
        return AAX_ERROR_NULL_OBJECT;
    // The closing bracket belongs to the search text: without it "<setting1" would also find
    // "<setting12>". The test against listEnd below keeps an entry of the same name in a later
    // list from being taken.
    const std::string item = "<setting" + std::to_string(index) + ">";
    const size_t at = text.find(item, list);
    if (at == std::string::npos || at > listEnd)
        return AAX_ERROR_NULL_OBJECT;
    const size_t itemEnd = text.find("</setting" + std::to_string(index) + ">", at);
    CHostString minimum, maximum;
    Effect().GetParameterStringFromValue(Id(index), 0.0, &minimum, 64);
    Effect().GetParameterStringFromValue(Id(index), 1.0, &maximum, 64);
    // The mapped range is the parameter's full range in its own units: ends shown as "-60.0 dB"
    // and "12.0 dB" become -60.000000 and 12.000000. An end without a number falls back to 0 or 1.
    const std::string low = std::to_string(LeadingNumber(minimum.Text(), 0.0));
    const std::string high = std::to_string(LeadingNumber(maximum.Text(), 1.0));
    // Replace from the back so that the earlier offsets stay valid.
    if (!ReplaceElement(text, at, itemEnd, "max", high) || !ReplaceElement(text, at, itemEnd, "min", low) ||
        !ReplaceElement(text, at, itemEnd, "enabled", "1") ||
        !ReplaceElement(text, at, itemEnd, "number", std::to_string(controller)) ||
        !ReplaceElement(text, at, itemEnd, "channel", std::to_string(channel)))
        return AAX_ERROR_NULL_OBJECT;
    return LoadChunk(kOwnChunk, RecordOf(record, text));
}

// Passes the record straight to the effect's SetChunk without the host's check that LoadChunk goes
// through, so the effect itself has to deal with a malformed one.
int32_t CInstance::LoadChunkDirect(uint32_t id, const std::vector<unsigned char>& record)
{
    if (!m_instance->GetEffect())
        return AAX_ERROR_NULL_OBJECT;
    // A record too short to hold the size field counts as size 0.
    int32_t size = 0;
    if (record.size() >= sizeof size)
        std::memcpy(&size, record.data(), sizeof size);
    // The record's one-byte data array is there even for an empty record.
    const size_t header = AAX_kPlugInChunkHeaderSize;
    // The block is as long as the size field claims, even if the record is shorter, and a negative
    // size counts as zero. With a claim of 1000 and only 20 bytes behind the header, it holds the
    // header plus 1001 bytes, and those not supplied read as zero.
    const size_t promised = header + (size > 0 ? static_cast<size_t>(size) : 0) + 1;
    const size_t length = std::max(promised, std::max(record.size(), header + 1));
    // Reserved, not committed: untouched pages of a block as large as a huge size field
    // promises cost nothing.
    void* block = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED)
        return AAX_ERROR_NULL_OBJECT;
    std::memcpy(block, record.data(), record.size());
    const AAX_Result result = Effect().SetChunk(id, static_cast<const AAX_SPlugInChunk*>(block));
    // The block lasts only for the call, so the effect has to copy what it wants to keep.
    munmap(block, length);
    m_instance->Idle();
    return result;
}

} // namespace

std::unique_ptr<IValidatedBundle> CHostValidatedBundle::Load(const std::string& path, std::string& error)
{
    std::unique_ptr<CHostValidatedBundle> bundle(new CHostValidatedBundle());
    // The description is read only from a module that did load. If either step fails, the
    // half-built bundle is destroyed on return and error holds the reason.
    if (!bundle->m_bundle->Load(path, error) || !bundle->ReadDescription(error))
        return nullptr;
    return bundle;
}

CHostValidatedBundle::~CHostValidatedBundle()
{
    // A hung instance still runs inside the module: unloading it would pull the code away.
    if (*m_abandoned)
        m_bundle.release();
}

std::unique_ptr<IValidatedInstance> CHostValidatedBundle::CreateInstance(std::string&)
{
    // The effect itself is created later, in Initialize, so there is nothing to report in the
    // error argument here.
    return std::make_unique<CInstance>(*m_bundle, m_description, m_abandoned);
}

bool CHostValidatedBundle::ReadDescription(std::string& error)
{
    CEffectDescription& d = m_description;
    d.names = m_bundle->GetEffect().GetNames();
    const CHostComponentDescriptor& component = m_bundle->GetComponent();
    AAX_CPropertyValue input = 0, output = 0;
    if (const CHostPropertyMap* properties = component.GetProperties())
    {
        properties->Find(AAX_eProperty_InputStemFormat, &input);
        properties->Find(AAX_eProperty_OutputStemFormat, &output);
    }
    // A property that is not there stays 0, which is no known format and so gives -1, as any other
    // unknown format does.
    d.inputStemChannels = ChannelsOfStem(input);
    d.outputStemChannels = ChannelsOfStem(output);
    bool audioIn = false, audioOut = false;
    for (const CHostComponentDescriptor::SField& field : component.GetFields())
    {
        audioIn = audioIn || field.kind == CHostComponentDescriptor::eAudioIn;
        audioOut = audioOut || field.kind == CHostComponentDescriptor::eAudioOut;
    }

    // The parameters and chunks live on an instance.
    CHostInstance instance(m_bundle->GetEffect(), component);
    // This instance runs with the default setup and serves only to read the description; it is
    // gone when the function returns.
    if (!instance.Create({}, error))
    {
        error = "cannot create an instance: " + error;
        return false;
    }
    // A component without an audio input or output field counts as having 0 channels there,
    // whatever the instance says.
    d.inputChannels = audioIn ? instance.GetInputChannels() : 0;
    d.outputChannels = audioOut ? instance.GetOutputChannels() : 0;
    AAX_IEffectParameters& effect = *instance.GetEffect();
    CHostString bypass;
    effect.GetMasterBypassParameter(&bypass);
    int32_t count = 0;
    effect.GetNumberOfParameters(&count);
    for (int32_t i = 0; i < count; ++i)
    {
        CHostString id, name;
        // One parameter without an ID fails the whole bundle, because every later call addresses
        // parameters by ID. It also means that no index is skipped, so position i in the list is
        // the effect's parameter i.
        if (effect.GetParameterIDFromIndex(i, &id) != AAX_SUCCESS)
        {
            error = "parameter " + std::to_string(i) + " has no ID";
            return false;
        }
        effect.GetParameterName(id.Get(), &name);
        CEffectDescription::CParameter p;
        p.id = id.Text();
        p.name = name.Text();
        double normalized = 0;
        effect.GetParameterDefaultNormalizedValue(id.Get(), &normalized);
        CHostString minimum, maximum, initial;
        // The plain range is read from the texts the effect shows at both ends and at its default:
        // "-60.0 dB", "12.0 dB" and "0.0 dB" give -60, 12 and 0. A switch showing "Off" and "On"
        // has no numbers and gets 0 and 1, with the normalized default as its default.
        effect.GetParameterStringFromValue(id.Get(), 0.0, &minimum, 64);
        effect.GetParameterStringFromValue(id.Get(), 1.0, &maximum, 64);
        effect.GetParameterStringFromValue(id.Get(), normalized, &initial, 64);
        p.minimum = LeadingNumber(minimum.Text(), 0.0);
        p.maximum = LeadingNumber(maximum.Text(), 1.0);
        p.defaultValue = LeadingNumber(initial.Text(), normalized);
        p.defaultNormalized = normalized;
        // A range that runs downwards still has its default between the ends.
        if (p.minimum > p.maximum)
            std::swap(p.minimum, p.maximum);
        effect.GetParameterNumberOfSteps(id.Get(), &p.steps);
        AAX_EParameterType type = AAX_eParameterType_Continuous;
        effect.GetParameterType(id.Get(), &type);
        p.discrete = type == AAX_eParameterType_Discrete;
        effect.GetParameterIsAutomatable(id.Get(), &p.automatable);
        // Searching backwards from position 0 can only match at the very start, so "OUT:" further
        // on in a name does not count.
        p.isOutput = p.name.rfind("OUT:", 0) == 0;
        if (p.id == bypass.Text())
            d.bypassIndex = i;
        d.parameters.push_back(std::move(p));
    }
    int32_t chunks = 0;
    effect.GetNumberOfChunks(&chunks);
    for (int32_t i = 0; i < chunks; ++i)
    {
        AAX_CTypeID id = 0;
        // An ID that cannot be read is left out and does not fail the bundle, so positions in this
        // list can differ from the effect's own chunk indices.
        if (effect.GetChunkIDFromIndex(i, &id) == AAX_SUCCESS)
            d.chunkIDs.push_back(id);
    }
    return true;
}

} // namespace Orvex::Host::Validation
