/*
 * Runs plugin model instances against small files in a scratch folder and checks loading, sharing,
 * thread lifetime and saved state. The fixture installs a fake reader through the global
 * SetPluginModelFileReader; SetConnections on an instance then leads to that reader, which records
 * how often and with what it was called. Tests compare these records and the process's thread
 * count with what the live instances call for. The shared model stays cached while an instance
 * uses it, so the order in which instances connect, disconnect and die decides the expected parse
 * counts.
 */
#include "PluginTestSupport.h"

#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/ISkinModelExposure.h"
#include "SkinEngine/LookupObject.h"
#include "audio/plugin/CAudioPluginFilePathsBase.h"
#include "audio/plugin/CAudioPluginModel.h"
#include "audio/plugin/CGUIConnections.h"
#include "audio/plugin/PluginModelFiles.h"
#include "core/CMemMessageLog.h"
#include "core/IThreadInvoker.h"
#include "datamodel/CCaptureParam.h"
#include "serialization/CMemDataObject.h"
#include "serialization/CXmlDataObject.h"
#include "serialization/IWriteDataStream.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace Orvex::Audio::Plugin {
namespace {

using DataModel::Objects::CCaptureParam;
using Testing::TempFolder;

/// Threads of this process right now.
int ThreadCount()
{
    // Linux keeps one directory entry per live thread under /proc/self/task, so counting entries
    // counts threads. Threads of the test runner are included, so callers compare the result with
    // an earlier count and not with a fixed number.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    {
        (void)entry;
        ++count;
    }
    return count;
}

/// Stands in for the editor layer's MODEL reader. A model file holds lines "name <id>",
/// "param <id> <value>" (a persistent parameter from 0 to 100, notifying) or "error" (the
/// reader logs an error).
class CTestModelFileReader : public IPluginModelFileReader
{
public:
    bool LoadPluginModelFile(const char* path, SkinEngine::CSkinModel& model, const IPluginGUIConnections& connections,
                             CoreUtilities::CMemMessageLog& log, Core::ICommand&, Core::ICommand&,
                             SkinEngine::CSkinModel* sharedModel) override
    {
        // Counting comes before reading, so a parse that ends in an error is counted too. The
        // recorded shared model is null when the instance has none to offer.
        ++privateParses;
        sharedSeen = sharedModel;
        pathsSeen = connections.GetFilePaths();
        return Read(path, model, log);
    }
    bool LoadSharedModelFile(const char* path, SkinEngine::CSkinModel& model,
                             CoreUtilities::CMemMessageLog& log) override
    {
        ++sharedParses;
        return Read(path, model, log);
    }

    // Atomic, so the test thread can read the records whichever thread ran the parse.
    std::atomic<int> privateParses{0};
    std::atomic<int> sharedParses{0};
    std::atomic<SkinEngine::CSkinModel*> sharedSeen{nullptr};
    std::atomic<const IAudioPluginDataPath*> pathsSeen{nullptr};
    /// The last parameter created under each id.
    std::map<std::string, CCaptureParam*> params;

private:
    // Consumes whitespace-separated words and acts on each as it comes. For "param gain 5 error"
    // the parameter gain is already in the model with value 5 when the error makes the method
    // return false, so a failed read can leave a partly filled model. A file that can't be opened
    // yields no words and returns true with the model untouched.
    bool Read(const char* path, SkinEngine::CSkinModel& model, CoreUtilities::CMemMessageLog& log)
    {
        std::ifstream file(path);
        std::string word;
        while (file >> word)
        {
            if (word == "error")
            {
                log.AddMessage(0, "broken model", 0);
                return false;
            }
            std::string id;
            file >> id;
            if (word == "name")
            {
                model.SetName(id.c_str());
            }
            else if (word == "param")
            {
                float value = 0.0f;
                file >> value;
                CCaptureParam* param = new CCaptureParam;
                // The range is set before the value, so that a value such as 50 meets a maximum of
                // 100 and not the parameter's initial one. MakePersistent names the parameter by
                // its id and therefore follows AddParam.
                param->GetParamInfo().SetMax(100.0f);
                param->SetValue(value);
                model.AddParam(id.c_str(), param, SkinEngine::ISkinModelExposure::kObject, true);
                model.MakePersistent(id.c_str(), true);
                params[id] = param;
            }
        }
        return true;
    }
};

/// The two model files of a data folder in a scratch folder.
class CTestPaths : public CAudioPluginFilePathsBase
{
public:
    explicit CTestPaths(const TempFolder& folder)
    {
        m_modelFile = folder.File("model.model").c_str();
        m_sharedModelFile = folder.File("shared.model").c_str();
    }
};

/// A write stream whose every write fails.
class CFailingStream : public Serialization::IWriteDataStream
{
public:
    bool WriteBool(const char*, const bool&) override { return false; }
    bool WriteInt(const char*, const int&) override { return false; }
    bool WriteFloat(const char*, const float&) override { return false; }
    bool WriteDouble(const char*, const double&) override { return false; }
    bool WriteString(const char*, const char*) override { return false; }
    bool WriteData(const char*, const char*, int) override { return false; }
    bool WriteObject(const char*, const Serialization::ISerialize&) override { return false; }
};

// The reader is reached through a global pointer, so it is installed in SetUp and taken away in
// TearDown, before the member it points to is destroyed. The member order matters as well: paths
// is constructed from folder and must stay declared after it.
class CAudioPluginModelThreads : public ::testing::Test
{
protected:
    CAudioPluginModelThreads() : paths(folder) { connections.SetFilePaths(&paths); }
    void SetUp() override
    {
        // ThreadSanitizer starts a helper thread with the first thread of the process; let it
        // exist before threads are counted.
        std::thread([] {}).join();
        SetPluginModelFileReader(&reader);
    }
    void TearDown() override { SetPluginModelFileReader(nullptr); }

    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next SetConnections reads it. An existing file is replaced.
    void Write(const char* name, const std::string& text) { std::ofstream(folder.File(name)) << text; }

    TempFolder folder;
    CTestPaths paths;
    CGUIConnections connections;
    CTestModelFileReader reader;
};

TEST_F(CAudioPluginModelThreads, TwoInstancesShareOneSharedModelThatGoesWithTheLastTogetherWithTheLoopThread)
{
    Write("shared.model", "param width 50");
    Write("model.model", "param gain 5");
    const int threadsBefore = ThreadCount();

    auto first = std::make_unique<CAudioPluginModel>();
    EXPECT_EQ(ThreadCount(), threadsBefore) << "no thread before a model needs one";
    first->SetConnections(&connections);
    auto second = std::make_unique<CAudioPluginModel>();
    second->SetConnections(&connections);

    EXPECT_EQ(ThreadCount(), threadsBefore + 1) << "one loop thread for the bundle";
    // Two instances with two files each give three parses, not four: the second instance finds the
    // shared model already loaded.
    EXPECT_EQ(reader.sharedParses, 1);
    EXPECT_EQ(reader.privateParses, 2);
    ASSERT_NE(first->GetSharedModel(), nullptr);
    EXPECT_EQ(first->GetSharedModel(), second->GetSharedModel());
    EXPECT_EQ(reader.sharedSeen.load(), first->GetSharedModel()) << "the private model sees the shared one";
    EXPECT_EQ(reader.pathsSeen.load(), &paths);
    EXPECT_NE(first->GetModel(), second->GetModel());
    EXPECT_EQ(first->GetSharedModelUseCount(), 2);

    // Connecting again keeps the shared model and rebuilds the private one from its file.
    second->SetConnections(&connections);
    EXPECT_EQ(reader.sharedParses, 1);
    EXPECT_EQ(reader.privateParses, 3);
    // Still 2: reconnecting must not count the same instance twice, or the shared model would
    // outlive its users.
    EXPECT_EQ(second->GetSharedModelUseCount(), 2);

    first.reset();
    ASSERT_NE(second->GetSharedModel(), nullptr);
    EXPECT_EQ(second->GetSharedModelUseCount(), 1);
    EXPECT_EQ(ThreadCount(), threadsBefore + 1);
    second.reset();
    EXPECT_EQ(ThreadCount(), threadsBefore) << "the loop thread stops with the last model";

    // No instance holds the shared model any more, so this connection parses its file again and
    // the count goes from 1 to 2.
    CAudioPluginModel third;
    third.SetConnections(&connections);
    EXPECT_EQ(reader.sharedParses, 2) << "the shared model was deleted with its last user";
    third.SetConnections(nullptr);
    EXPECT_EQ(third.GetModel(), nullptr);
    EXPECT_EQ(third.GetSharedModel(), nullptr);
}

TEST_F(CAudioPluginModelThreads, ASharedModelThatFailsIsNotCachedAndEveryInstanceTriesAgain)
{
    // The width parameter is read before the error, so this also covers a shared model that was
    // partly filled when it failed.
    Write("shared.model", "param width 50 error");
    Write("model.model", "param gain 5");
    CAudioPluginModel first;
    first.SetConnections(&connections);
    CAudioPluginModel second;
    second.SetConnections(&connections);

    EXPECT_EQ(reader.sharedParses, 2);
    EXPECT_EQ(first.GetSharedModel(), nullptr);
    EXPECT_EQ(second.GetSharedModel(), nullptr);
    EXPECT_EQ(reader.sharedSeen.load(), nullptr);
    EXPECT_NE(first.GetModel(), nullptr) << "the private model loads without the shared one";
}

TEST_F(CAudioPluginModelThreads, MissingOrFailingModelFilesLeaveTheInstanceUsableWithoutThem)
{
    struct CCase
    {
        const char* name;
        const char* model;
        bool readerInstalled;
        bool connectPaths;
    };
    // The cases make loading fail at different points. Without an installed reader the file goes
    // to the built-in model factory, for which "param gain 5" is no MODEL section, so that case
    // ends without a model as well.
    const CCase cases[] = {
        {"no files", nullptr, true, true},
        {"a model file that reports an error", "param gain 5 error", true, true},
        {"no reader installed", "param gain 5", false, true},
        {"no file paths connected", "param gain 5", true, false},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder.File("model.model"));
        if (c.model != nullptr)
            Write("model.model", c.model);
        SetPluginModelFileReader(c.readerInstalled ? &reader : nullptr);
        // A local record instead of the fixture's, since one case needs it without paths. It is
        // declared before the model and so outlives it.
        CGUIConnections record;
        record.SetFilePaths(c.connectPaths ? &paths : nullptr);
        const int threadsBefore = ThreadCount();

        CAudioPluginModel model;
        model.SetConnections(&record);

        EXPECT_EQ(model.GetModel(), nullptr);
        EXPECT_EQ(model.GetSharedModel(), nullptr);
        if (c.model == nullptr || !c.connectPaths)
        {
            EXPECT_EQ(ThreadCount(), threadsBefore) << "nothing to load, no thread";
        }
        Serialization::CMemDataObject stream;
        EXPECT_TRUE(model.Serialize(stream));
        EXPECT_TRUE(model.Deserialize(stream));
        CFailingStream failing;
        EXPECT_TRUE(model.Serialize(failing)) << "nothing to write, nothing failed";
    }
}

TEST_F(CAudioPluginModelThreads, ThePrivateModelIsSavedUnderItsNameAndRestored)
{
    struct CCase
    {
        const char* file;
        const char* objectName;
    };
    const CCase cases[] = {{"name Lead param gain 5", "Lead"}, {"param gain 5", "model"}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.objectName);
        Write("model.model", c.file);
        CAudioPluginModel model;
        model.SetConnections(&connections);
        ASSERT_NE(model.GetModel(), nullptr);
        CCaptureParam* gain = reader.params["gain"];
        // Listening starts after loading, so the log holds only what follows. Serialize must add
        // nothing to it, since exactly two entries are expected after the one SetValue below.
        Testing::EventLog log;
        log.Listen(model.GetPersistentChangedEvent(), "changed");
        log.Listen(model.GetPersistentNotifyEvent(), "notify");

        // Captures gain at 5. The change to 9 comes afterwards, so reading 5 after Deserialize
        // proves that the value came from the state.
        Serialization::CXmlDataObject saved("model", 0);
        EXPECT_TRUE(model.Serialize(saved));
        CFailingStream failing;
        EXPECT_FALSE(model.Serialize(failing)) << "a failed write is reported";
        gain->SetValue(9.0f);
        EXPECT_EQ(log.entries, (std::vector<std::string>{"changed", "notify"}))
            << "a persistent change reaches both events of the instance";
        EXPECT_TRUE(model.Deserialize(saved));
        EXPECT_EQ(gain->GetValue(), 5.0f);
        // This state has content but no object under the model's name. That counts as success, and
        // the parameter keeps its current 7 instead of falling back to 5.
        Serialization::CXmlDataObject unnamed("model", 0);
        unnamed.WriteInt("unrelated", 1);
        gain->SetValue(7.0f);
        EXPECT_TRUE(model.Deserialize(unnamed)) << "a state without the model's object";
        EXPECT_EQ(gain->GetValue(), 7.0f);

        // Accepts whatever content it is given, so the result of ReadObject depends on whether the
        // state holds an object of the expected name.
        class CProbe : public Serialization::IDeSerialize
        {
        public:
            bool Deserialize(const Serialization::IReadDataStream&) override { return true; }
        } probe;
        EXPECT_TRUE(saved.ReadObject(c.objectName, probe)) << Testing::Printed(saved);
        model.SetConnections(nullptr);
    }
}

// Serialize and Deserialize are called from a command that already runs on the model's loop
// thread. Had they queued their work there and waited for it, the loop would wait for itself and
// the test would hang.
TEST_F(CAudioPluginModelThreads, SerializeCalledOnTheLoopThreadRunsAtOnce)
{
    Write("model.model", "param gain 5");
    CAudioPluginModel model;
    model.SetConnections(&connections);
    ASSERT_NE(model.GetModel(), nullptr);
    System::IThreadInvoker* loop = model.GetModel()->GetThreadInvoker();
    ASSERT_NE(loop, nullptr);

    struct CSave : public Core::ICommand
    {
        explicit CSave(CAudioPluginModel& model) : model(model), saved("model", 0) {}
        void Execute() override
        {
            written = model.Serialize(saved);
            read = model.Deserialize(saved);
        }
        CAudioPluginModel& model;
        Serialization::CXmlDataObject saved;
        bool written = false;
        bool read = false;
    } save(model);
    // The flags are read right after this call and the command lives on the stack, so Invoke has
    // to return only after Execute is done.
    loop->Invoke(&save, false);

    EXPECT_TRUE(save.written);
    EXPECT_TRUE(save.read);
}

TEST_F(CAudioPluginModelThreads, WithoutAnInstalledReaderSelfContainedModelSectionsAreReadWithTheModelFactory)
{
    SetPluginModelFileReader(nullptr);
    Write("shared.model", "<MODEL id=\"shared\"><PARAM id=\"width\" max=\"100\" default=\"50\"/></MODEL>");
    // Gain is listed under PERSISTENT_PARAMS, which makes it part of the saved state: saved at 5,
    // changed to 8, and back at 5 after Deserialize.
    Write("model.model", "<MODEL id=\"Lead\"><PARAM id=\"gain\" max=\"10\" default=\"5\"/>"
                         "<PERSISTENT_PARAMS param_ids=\"gain\"/></MODEL>");
    CAudioPluginModel first;
    first.SetConnections(&connections);
    CAudioPluginModel second;
    second.SetConnections(&connections);

    ASSERT_NE(first.GetSharedModel(), nullptr);
    EXPECT_EQ(first.GetSharedModel(), second.GetSharedModel());
    EXPECT_EQ(second.GetSharedModelUseCount(), 2);
    EXPECT_STREQ(first.GetSharedModel()->GetName(), "shared");
    ASSERT_NE(first.GetModel(), nullptr);
    EXPECT_STREQ(first.GetModel()->GetName(), "Lead");
    auto* gain = SkinEngine::LookupObject<DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>>(
        first.GetModel()->GetAllObjects(), "gain", false);
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetValue(), 5.0f);

    Serialization::CXmlDataObject saved("model", 0);
    EXPECT_TRUE(first.Serialize(saved));
    gain->SetValue(8.0f);
    EXPECT_TRUE(first.Deserialize(saved));
    EXPECT_EQ(gain->GetValue(), 5.0f) << Testing::Printed(saved);

    // Both files are broken while two instances still hold the good shared model. The empty
    // parameter id spoils the shared file, the missing end tag the private one; the third instance
    // meets only the private error.
    Write("shared.model", "<MODEL><PARAM id=\"\"/></MODEL>");
    Write("model.model", "<MODEL><PARAM id=\"solo\"/>");
    CAudioPluginModel third;
    third.SetConnections(&connections);
    EXPECT_EQ(third.GetSharedModel(), first.GetSharedModel()) << "the cached shared model is used, not the file";
    EXPECT_EQ(third.GetModel(), nullptr) << "a malformed model file";
    // All three must let go, the third included, since it took over the cached model. One
    // remaining user would keep the good model alive, and the fourth instance would get it instead
    // of reading the broken file.
    first.SetConnections(nullptr);
    second.SetConnections(nullptr);
    third.SetConnections(nullptr);
    CAudioPluginModel fourth;
    fourth.SetConnections(&connections);
    EXPECT_EQ(fourth.GetSharedModel(), nullptr) << "a shared model file with an error";
}

} // namespace
} // namespace Orvex::Audio::Plugin
