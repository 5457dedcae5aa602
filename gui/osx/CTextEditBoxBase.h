#pragma once

#include "core/CCharString.h"
#include "core/CColor.h"
#include "core/CEventProvider.h"
#include "core/TCommand.h"
#include "datamodel/TICaptureValue.h"
#include "gui/osx/CWidget.h"

namespace Orvex::Graphics {
class IFont;
}

namespace Orvex::GUI::Widgets {

/// A one-line text field (NSTextField) over a text value it does not own: it shows the value,
/// writes typed text back on every keystroke (change on type) or when editing ends, frames each
/// stretch of editing as one edit gesture of the value, follows changes made elsewhere and
/// reports the release of Return. The setters keep their values before creation and apply
/// them to the field once it exists. [main-thread] The source notifies on this thread and must
/// outlive the widget.
class CTextEditBoxBase : public CWidget
{
public:
    /// 75 x 23, bordered, change on type, the I-beam cursor, can become key view.
    explicit CTextEditBoxBase(DataModel::TICaptureValue<char const*>* textSource);
    ~CTextEditBoxBase() override;

    DataModel::TICaptureValue<char const*>* GetTextSource() const { return m_textSource; }

    /// On: every typed change goes to the source at once; off: only the end of editing.
    void SetChangeOnType(bool changeOnType) { m_changeOnType = changeOnType; }
    bool IsChangeOnType() const { return m_changeOnType; }
    /// Sends the colour to the field only when it differs from the kept one.
    void SetTextColor(Graphics::CColor color);
    void SetBackgroundColor(Graphics::CColor color);
    /// Kept; the native field does not use it.
    void SetBackgroundEditColor(Graphics::CColor color);
    void SetBordered(bool bordered);
    Graphics::CColor const& GetTextColor() const { return m_textColor; }
    Graphics::CColor const& GetBackgroundColor() const { return m_backgroundColor; }
    bool IsBordered() const { return m_bordered; }
    /// The kept font, or null (the native default font).
    Graphics::IFont const* GetFont() const { return m_font; }
    /// Keeps a clone (the font given may be the one held) and gives the field its native font.
    void SetFont(Graphics::IFont const& font);
    /// The field takes the focus with its whole text selected.
    void SelectAllText();

    /// Notified each time Return is released in the field.
    Core::IEventProvider& GetReturnKeyEvent() { return m_returnKeyEvent; }

    /// Redraws, then shows the source's text when it differs from the field's.
    void Invalidate() override;
    bool CreateNativeView(IWidget& parent) override;
    Class SetupNativeClass(Class superclass, char const* name) override;
    void OnNativeInputEvent(Private::COSXNativeNSEvent& event) override;

    // The field's editing, from the view's text entries (each after the Cocoa method ran).
    void OnEditingBegan();
    void OnTextChanged();
    void OnEditingEnded();

private:
    /// The field's text (UTF-8) into text; false when the field has no string.
    bool ReadFieldText(Core::CCharString& text) const;
    /// Gives the field the kept font's native font, or none.
    void ApplyFont();

    DataModel::TICaptureValue<char const*>* m_textSource; // borrowed
    Core::TCommand<CTextEditBoxBase> m_refreshConnection;
    bool m_updating = false; // guards Invalidate against re-entry
    bool m_changeOnType = true;
    Core::CEventProvider m_returnKeyEvent;
    Graphics::CColor m_textColor;
    Graphics::CColor m_backgroundColor;
    Graphics::CColor m_backgroundEditColor;
    Graphics::IFont* m_font = nullptr; // owned copy; null: the native default font
    bool m_bordered = true;
};

} // namespace Orvex::GUI::Widgets
