// The AAX GUI object over the skin editor of an instance: measuring before the host has a view,
// following a skin switch with the host view's size.

#include "SkinEditorTestSupport.h"

#include "aaxplugin/CAAXPluginParameters.h"
#include "editor/CAAXPluginGUI.h"
#include "platform/aax/AAX_IViewContainer.h"
#include "serialization/CMemDataObject.h"
#include "tests/host/CStubEffectParameters.h"

#include <cstring>

using namespace EditorTest;

namespace {

/// Answers 'igui' with the editor, as the instance's effect parameters do.
class CEditorEffect : public HostTest::CStubEffectParameters
{
public:
    explicit CEditorEffect(Orvex::Audio::Plugin::IPluginGUI* editor) : m_editor(editor) {}
    AAX_Result GetCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) override
    {
        *written = 0;
        // Only the editor ID with a buffer of exactly one pointer is answered. Every other request
        // gets an error with written at 0, so the copy below cannot overrun data.
        if (type != OrvexExt::AAXPlugin::CAAXPluginParameters::kEditorDataID || size != sizeof m_editor)
            return AAX_ERROR_NULL_OBJECT;
        // Copies the pointer, not the editor; the plug-in instance keeps the object.
        std::memcpy(data, &m_editor, sizeof m_editor);
        *written = sizeof m_editor;
        return AAX_SUCCESS;
    }

private:
    Orvex::Audio::Plugin::IPluginGUI* m_editor;
};

class CHostView : public AAX_IViewContainer
{
public:
    explicit CHostView(void* view) : m_view(view) {}
    int32_t GetType() override { return AAX_eViewContainer_Type_NSView; }
    void* GetPtr() override { return m_view; }
    AAX_Result SetViewSize(AAX_Point& size) override
    {
        // The request is only recorded and accepted. The real view keeps its size, and the test
        // reads the sizes in order of arrival.
        sizes.push_back(size);
        return AAX_SUCCESS;
    }
    std::vector<AAX_Point> sizes;

private:
    void* m_view;
};

} // namespace

class SkinEditorGUIObjectTest : public SkinEditorTest
{
protected:
    void SetUpGUIObject()
    {
        m_effect = std::make_unique<CEditorEffect>(&Editor());
        m_gui = OrvexExt::AAXPlugin::CAAXPluginGUI::Create();
        m_gui->Initialize(m_effect.get());
    }
    // Undoes SetUpGUIObject in reverse. Clearing the pointer lets a test call this itself and the
    // destructor call it again without a second Release.
    void ReleaseGUIObject()
    {
        if (m_gui == nullptr)
            return;
        m_gui->Uninitialize();
        m_gui->Release();
        m_gui = nullptr;
    }
    // Runs before m_effect and the base fixture's instance are destroyed, so the GUI object does
    // not outlive the effect and editor it was given.
    ~SkinEditorGUIObjectTest() override { ReleaseGUIObject(); }

    std::unique_ptr<CEditorEffect> m_effect;
    AAX_IEffectGUI* m_gui = nullptr;
};

TEST_F(SkinEditorGUIObjectTest, BeforeAnyViewTheSkinIsMeasuredInAHiddenWindowAndClosedWhenTheObjectGoes)
{
    WriteFile(FactorySkin(), PlainSkin(680, 540));
    SetUpGUIObject();
    // Negative start values cannot pass for a measured size.
    AAX_Point size{-1, -1};
    ASSERT_EQ(AAX_SUCCESS, m_gui->GetViewSize(&size));
    EXPECT_EQ(540.0f, size.vert);
    EXPECT_EQ(680.0f, size.horz);
    id view = static_cast<id>(Editor().GetNativeView());
    ASSERT_NE(nil, view);
    id window = objc_msgSend<id>(view, Sel("window"));
    ASSERT_NE(nil, window);
    EXPECT_FALSE(objc_msgSend<BOOL>(window, Sel("isVisible")));

    ReleaseGUIObject();
    EXPECT_EQ(nullptr, Editor().GetNativeView()) << "the editor does not stay in the frame window";
}

TEST_F(SkinEditorGUIObjectTest, ASkinSwitchResizesTheHostViewThroughSetViewSize)
{
    WriteFile(FactorySkin(), PlainSkin(680, 540));
    WriteFile(ModuleFile("small.xml"), PlainSkin(500, 120));
    SetUpGUIObject();
    CHostView host(HostView());
    m_gui->SetViewContainer(&host);
    ASSERT_TRUE(Editor().GetSkinWindow().IsLoaded());
    ASSERT_TRUE(RunLoopUntil([&] { return !host.sizes.empty(); })) << "the size at the load";
    // Without this the next wait would end at once on the size of the 680 x 540 load instead of
    // waiting for the 500 x 120 one.
    host.sizes.clear();

    Orvex::Serialization::CMemDataObject preset;
    WritePresetState(preset, ModuleFile("small.xml"));
    ASSERT_TRUE(Editor().Deserialize(preset));
    ASSERT_TRUE(RunLoopUntil([&] { return !host.sizes.empty(); }));
    EXPECT_EQ(120.0f, host.sizes.back().vert);
    EXPECT_EQ(500.0f, host.sizes.back().horz);
    // host is a local and dies before the fixture's destructor releases the GUI object, so the
    // container is taken away first.
    m_gui->SetViewContainer(nullptr);
}
