#pragma once

#include "core/CCharString.h"
#include "core/CEventProvider.h"
#include "graphics/IFontDescription.h"

namespace Orvex::Graphics {

/// A font description that notifies its change event after every effective change. The
/// identity of the native font it stands for is face name, escapement, height, weight and
/// italic (IsSameFont); width, quality, underline and strike-out only ride along.
class CFontDescription : public virtual IFontDescription
{
public:
    /// No face, width and height 0, quality 1, weight 400, nothing set, escapement 0.
    CFontDescription();
    /// The defaults, then Assign from the other.
    explicit CFontDescription(IFontDescription const& other);
    /// All nine fields; a new change event without listeners.
    CFontDescription(CFontDescription const& other);
    CFontDescription& operator=(CFontDescription const&) = delete;

    void SetFaceName(const char* faceName) override;
    const char* GetFaceName() const override { return m_faceName.GetString(); }
    void SetWidth(int width) override;
    int GetWidth() const override { return m_width; }
    void SetHeight(int height) override;
    int GetHeight() const override { return m_height; }
    void SetQuality(int quality) override;
    int GetQuality() const override { return m_quality; }
    void SetWeight(int weight) override;
    int GetWeight() const override { return m_weight; }
    void SetItalic(bool italic) override;
    bool IsItalic() const override { return m_italic; }
    void SetUnderline(bool underline) override;
    bool IsUnderline() const override { return m_underline; }
    void SetStrikeOut(bool strikeOut) override;
    bool IsStrikeOut() const override { return m_strikeOut; }
    void SetEscapement(float degrees) override;
    float GetEscapement() const override { return m_escapement; }

    /// Both Assign.
    virtual void CopyFrom(IFontDescription const& other);
    virtual void CopyFromDescription(CFontDescription const& other);

    /// Same face (bytes), escapement (float ==), height, weight and italic.
    bool IsSameFont(IFontDescription const& other) const;
    /// Another identity: all nine fields and one change notification. The same identity:
    /// width, quality, underline and strike-out still come over, without a notification (the
    /// native font does not depend on them).
    void Assign(IFontDescription const& other);

    Core::CEventProvider& GetChangeEvent() { return m_changeEvent; }

private:
    Core::CCharString m_faceName;
    int m_width = 0;
    int m_height = 0;
    int m_quality = 1;
    int m_weight = 400;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    float m_escapement = 0.0f;
    Core::CEventProvider m_changeEvent;
};

} // namespace Orvex::Graphics
