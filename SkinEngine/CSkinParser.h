#pragma once

#include "SkinEngine/CDefineParser.h"
#include "SkinEngine/CTemplateParser.h"
#include "SkinEngine/IParserElementHandler.h"
#include "core/CCharString.h"
#include "core/CCharStringEquals.h"
#include "core/CCharStringHash.h"
#include "core/CNamedAttributes.h"
#include "core/CStepGrowthStrategy.h"
#include "core/IMessageLog.h"
#include "core/TDynamicVector.h"
#include "core/TIArgReturnCommand.h"
#include "core/TIReturnCommand.h"
#include "core/TMemoryCopier.h"
#include "serialization/ISerializable.h"

#include <cstddef>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace SkinEngine {

class CSkinXMLHandler;
class IParsedTemplate;
class IParsedTemplateInstance;

/// Reads a skin file and the files it includes and turns their elements into calls on the
/// element handlers registered by element name. It expands the reserved elements itself
/// (VARIABLE, LOCAL_VARIABLE, INCLUDE, INCLUDE_ONCE, SCRIPT, DEFINE, UNDEFINE, TEMPLATE with
/// TEMPLATE_INNER_CONTENT, REPEAT) and writes every problem into the message log (type 0 error,
/// 1 warning, 2 info, level 0). Elements replayed through the IParserElementHandler side go
/// through the same dispatch as elements read from a file.
///
/// One thread at a time uses a parser; parsers may run on several threads at once. A parse
/// puts only its own thread in the "C" locale. Every element start is matched by exactly one
/// end on the same element, also for refused elements and after a fatal XML error, where the
/// ends of the elements left open are dispatched before the including file goes on. Elements
/// nested more than 1024 deep (counting expansions) are refused with an error.
class CSkinParser : public IParserElementHandler
{
public:
    typedef Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&> IStartHandler;
    typedef Core::TIReturnCommand<bool> IEndHandler;
    /// Lists of name parts for the variant file lookups.
    typedef Core::TDynamicVector<const char*, Core::CStepGrowthStrategy, Core::TMemoryCopier<const char*>> CNameParts;

    /// The root folder ("rootFilePath") and the current file ("currentFile") of a parser, to
    /// carry them into a parser that replays recorded content.
    class CPublicState : public virtual Serialization::ISerializable
    {
    public:
        explicit CPublicState(CSkinParser& parser) : m_parser(parser) {}

        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        ~CPublicState() override = default;
        /// A value that cannot be read becomes empty; false then.
        bool Deserialize(const Serialization::IReadDataStream& stream) override;

    private:
        CSkinParser& m_parser;
    };

    /// The log is borrowed and must outlive the parser.
    explicit CSkinParser(Core::IMessageLog& log);
    CSkinParser(const CSkinParser&) = delete;
    CSkinParser& operator=(const CSkinParser&) = delete;
    ~CSkinParser() override;

    // Handlers

    /// Takes ownership of command and stores it under name, replacing (and destroying) the
    /// handler registered before, reserved ones included. A null name destroys the command and
    /// gives false.
    bool AddElementStartHandler(const char* name, IStartHandler* command);
    bool AddElementEndHandler(const char* name, IEndHandler* command);
    void RemoveElementStartHandler(const char* name);
    void RemoveElementEndHandler(const char* name);
    /// Removes every handler, reserved ones included.
    void ClearHandlers();
    /// ClearHandlers, then the reserved elements again. Owners call it before each pass and
    /// after the last one.
    void ResetHandlers();

    // Parsing

    /// The element that must be the root of the parse; empty or null disables the check.
    void SetRootElementName(const char* name);
    /// Parses the file and everything it includes; true when every dispatched element and the
    /// XML reading succeeded. Definitions, templates and variables are gone afterwards.
    bool Parse(const char* path);
    /// The name of the last element start read from a file; never null.
    const char* GetCurrentElementName() const { return m_currentElementName.GetString(); }
    /// The path of the skin file being read (the prefix of element messages); never null.
    const char* GetCurrentFile() const { return m_currentFile.GetString(); }
    /// False once a handler or the XML reading of the running parse has failed.
    bool IsParseSucceeding() const { return m_success; }
    /// The work of the running or last parse, as counted against the caps of one parse.
    struct CWork
    {
        std::size_t elements;       // element starts dispatched, expansions included
        std::size_t attributeBytes; // attribute text handed on, variables replaced
        std::size_t fileBytes;      // skin file bytes read, a file included again counted again
    };
    CWork GetWork() const { return {m_elementCount, m_expandedText, m_fileBytes}; }
    CPublicState& GetPublicState() { return m_publicState; }
    /// Adds or replaces a variable, visible to the next Parse.
    void SetVariable(const char* name, const char* value);

    // Recorded content

    /// Records the elements that follow, up to the end of the element whose start handler
    /// calls this, instead of dispatching them. Keeps attributes (may be null) until the end;
    /// does nothing while a recording is open.
    void BeginContentRecording(Containers::CNamedAttributes* attributes);
    /// The recording as a template owned by the caller, or null when none is open; attributes
    /// (when given) receives the set handed to BeginContentRecording, or null.
    IParsedTemplate* EndContentRecording(Containers::CNamedAttributes** attributes = nullptr);
    /// Feeds content recorded for a collection through the parser with the parameters; the
    /// paused rest, if any, for the caller. The elements of the content that a collection inside
    /// it records again count as produced when that collection replays them, not here: they
    /// were counted when read, and nested collections would count them once per level. Here they
    /// count as copies, against a bound of their own.
    /// What templates and repeats expand while it plays counts as ever.
    IParsedTemplateInstance* ReplayContent(IParsedTemplate& content, Containers::CNamedAttributes const& parameters);

    // Files (returned paths are new arrays that the caller frees with delete[])

    /// Cached existence test of exactly that text; false for null or "".
    bool FileExists(const char* path);
    void ClearFileCache();
    /// The path attribute name + attributeSuffix; else the path attribute name with fileSuffix
    /// put before its extension; else null. No existence test.
    char* GetVariantFilePath(const Containers::IConstNamedAttributes& attributes, const char* name,
                             const char* attributeSuffix, const char* fileSuffix);
    /// The image of a widget state named by parts such as "image", "_pushed".
    char* FindVariantFilePath(const Containers::IConstNamedAttributes& attributes, const CNameParts& nameParts);
    /// The mask of a widget state: parts such as "image", "_hover" and suffixes "_mouse", "_mask".
    char* FindVariantFilePath(const Containers::IConstNamedAttributes& attributes, const CNameParts& nameParts,
                              const CNameParts& suffixParts);

    // Element stream (the dispatch)

    bool OnElementStart(const char* name, Containers::CNamedAttributes& attributes) override;
    bool OnElementEnd(const char* name) override;

private:
    friend class CSkinXMLHandler;

    // Open elements (read, replayed or expanded) beyond this are refused.
    static const std::size_t kMaxElementNesting = 1024;

    // How an element start was dispatched, so that its end takes the matching way.
    enum EDispatch
    {
        kRepeatRecorded,
        kDefinition,
        kTemplateRecorded,
        kUndefinition,
        kRefused,
        kDefined,
        kTemplateInstance,
        kContentRecorded,
        kHandled
    };
    struct CDispatchEntry
    {
        EDispatch how;
        Core::CCharString name;
        Core::CCharString baseType;        // kDefined: the name its end is dispatched under
        IParsedTemplateInstance* instance; // kTemplateInstance: the paused expansion, owned
    };
    struct CLocalVariable
    {
        int scopeDepth;
        Core::CCharString name;
    };
    typedef std::unordered_map<Core::CCharString, std::unique_ptr<IStartHandler>, Core::CCharStringHash,
                               Core::CCharStringEquals>
        CStartHandlers;
    typedef std::unordered_map<Core::CCharString, std::unique_ptr<IEndHandler>, Core::CCharStringHash,
                               Core::CCharStringEquals>
        CEndHandlers;

    // Dispatch
    bool DispatchStart(const char* name, Containers::CNamedAttributes& attributes);
    bool DispatchEnd(const char* name);
    std::size_t PushEntry(EDispatch how, const char* name);
    IStartHandler* FindStartHandler(const char* name) const;
    // False, with the error naming the element, attribute and variable, when a value grows
    // past the value cap.
    bool ReplaceVariables(const char* name, Containers::CNamedAttributes& attributes);
    // Counts the element and its attribute text against the caps of one parse; false, after
    // the error naming the cap, for an element beyond one of them.
    bool CountElement(const char* name, const Containers::CNamedAttributes& attributes);
    // Counts a copy of recorded content that a nested collection records again; false, after
    // the error naming the cap, beyond it.
    bool CountRecordedCopy(const char* name);
    // Adds what a replacement added to the attribute text of the parse; false past its cap.
    bool CountText(const char* name, std::size_t after, std::size_t before);
    // Stops the parse's reading at a cap: logs name + refusal; false.
    bool StopAtCap(const char* name, const char* refusal);
    /// Adds the bytes of a file about to be read; false (and the rest of the parse is not read)
    /// once the files of this parse are larger than the bound.
    bool CountFileBytes(const char* path, std::size_t bytes);
    // Dispatches the ends of the elements left open above stackSize (a file that stopped early).
    void CloseOpenElements(std::size_t stackSize);
    void LogMessage(int type, const char* text);

    // Files
    void BeginParse();
    void EndParse();
    bool ParseFile(const char* path);
    bool FindVariantFileFromPrefixes(const Containers::IConstNamedAttributes& attributes,
                                     const std::vector<const char*>& parts, char*& found);
    // Called by the XML reader.
    void OnXMLMessage(int type, const char* prefix, unsigned long long line, const char* message);
    unsigned long long GetCurrentLineNumber() const;

    // Reserved elements
    void RegisterReservedElements();
    bool OnInclude(const Containers::IConstNamedAttributes& attributes);
    bool OnIncludeOnce(const Containers::IConstNamedAttributes& attributes);
    bool OnDefineStart(const Containers::IConstNamedAttributes& attributes);
    bool OnDefineEnd();
    bool OnUndefineStart(const Containers::IConstNamedAttributes& attributes);
    bool OnUndefineEnd();
    bool OnTemplateStart(const Containers::IConstNamedAttributes& attributes);
    bool OnTemplateEnd();
    bool OnVariable(const Containers::IConstNamedAttributes& attributes);
    bool OnLocalVariable(const Containers::IConstNamedAttributes& attributes);
    bool OnRepeatStart(const Containers::IConstNamedAttributes& attributes);
    bool OnRepeatEnd();
    bool OnScript(const Containers::IConstNamedAttributes& attributes);
    bool ReadIntegerOrFormula(const char* name, const Containers::IConstNamedAttributes& attributes, int& out);
    void PopLocalVariables();
    void ResetRepeat();

    std::unordered_map<Core::CCharString, bool, Core::CCharStringHash, Core::CCharStringEquals> m_fileCache;
    CStartHandlers m_startHandlers;
    CEndHandlers m_endHandlers;
    Core::IMessageLog& m_log;
    bool m_success;
    Core::CCharString m_currentElementName;
    bool m_rootSeen;
    CDefineParser m_defines;
    CTemplateParser m_templateRecorder;
    CTemplateParser m_repeatRecorder;
    int m_repeatCount;
    int m_repeatStart;
    Core::CCharString m_indexList;
    Core::CCharString m_indexName;
    bool m_repeatRecording;
    std::unique_ptr<CTemplateParser> m_contentRecorder;
    Containers::CNamedAttributes* m_recordedElementAttributes; // the recording's owner's
    int m_recordingDepth;
    int m_contentReplays = 0; // ReplayContent calls under way
    int m_expansions = 0;     // template and repeat expansions under way in the innermost replay
    bool m_defineActive;
    bool m_undefineActive;
    bool m_templateRecording;
    CSkinXMLHandler* m_currentReader; // the reader of the file being read, or null
    Containers::CNamedAttributes m_variables;
    Core::CCharString m_rootElementName;
    Core::CCharString m_currentFile;
    Core::CCharString m_rootFolder;
    std::set<Core::CCharString> m_includeOnce;
    std::vector<Core::CCharString> m_filesBeingRead; // identities, for the include-cycle check
    std::vector<CDispatchEntry> m_dispatchStack;     // one entry per open element
    std::vector<CLocalVariable> m_localVariables;
    std::vector<Core::CCharString> m_definitionChain; // defined names being expanded now
    std::size_t m_elementCount = 0;                   // element starts of this parse
    std::size_t m_recordedCopies = 0;                 // elements recorded again by nested collections
    std::size_t m_expandedText = 0;                   // attribute bytes of this parse
    std::size_t m_fileBytes = 0;                      // file bytes read by this parse
    bool m_capReached = false;                        // a cap of this parse stopped the reading
    std::size_t m_countedLength = 0;                  // attribute bytes of the element just counted
    int m_depth;
    bool m_closingOpenElements;
    CPublicState m_publicState;
};

} // namespace SkinEngine
} // namespace Orvex
