#pragma once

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
    /// gives no object, Initialize or GetViewSize fails, or the editor is open already.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return m_gui != nullptr; }

    /// What GetViewSize reported at Open.
    AAX_Point GetReportedSize() const { return m_reported; }
    /// Every SetViewSize request since Open, in order.
    const std::vector<AAX_Point>& GetSizeRequests() const { return m_requests; }
    /// The host's view (an NSView), null while closed.
    void* GetView() const { return m_view; }

    int32_t GetType() override { return AAX_eViewContainer_Type_NSView; }
    void* GetPtr() override { return m_view; }
    /// Recorded, and the window's content takes the size.
    AAX_Result SetViewSize(AAX_Point& size) override;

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
