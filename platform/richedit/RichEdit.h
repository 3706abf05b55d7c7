#pragma once
// A rich edit control over the toolkit's text document: character formats
// (the CharFormat record, heights in twips), paragraph alignment, editing,
// options, the content's lines, rich text in and out (the RTF subset of
// RichText.h) and rendering into a rectangle of any device context.
// Positions count characters from 0; paragraphs are separated by one
// position (as a line break).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw/FontFaces.h"
#include "platform/richedit/RichText.h"
#include "platform/window/Window.h"

namespace plat {

class RichEdit : public Window {
public:
    // Options (the rich edit's values).
    static constexpr uint32_t OptAutoVScroll = 0x40, OptAutoHScroll = 0x80;

    RichEdit();
    ~RichEdit() override;

    // A multi-line rich edit child window.
    bool CreateRichEdit(Window* parent, int id, const Rect& rect);

    // --- content ----------------------------------------------------------
    void SetPlainText(const std::u16string& text);  // "\n" or "\r\n" separate paragraphs
    std::u16string GetPlainText() const;            // paragraphs separated by "\n"
    int GetTextLength() const;
    bool IsEmpty() const { return GetTextLength() == 0; }
    int GetParagraphCount() const;
    std::u16string GetParagraphText(int index) const;
    RichText GetRichText() const;
    void SetRichText(const RichText& text);
    std::string StreamOutRtf() const;
    // Replaces the content; false (content unchanged) for an empty text.
    bool StreamInRtf(const std::string& rtf);

    // --- selection --------------------------------------------------------
    void SetSel(int start, int end);                 // end -1: to the end
    void GetSel(int& start, int& end) const;
    void SelectAll() { SetSel(0, -1); }
    // Selects the word at the caret (nothing when the caret is in no word).
    void SelectWordAtCaret();
    void ReplaceSel(const std::u16string& text);

    // --- formats ----------------------------------------------------------
    // The format of the selection: the mask holds the members that are the
    // same over all of it (the character before the caret when empty).
    CharFormat GetSelCharFormat() const;
    CharFormat GetCharFormatAt(int position) const;
    // Sets the masked members on the selection (on the insertion format when
    // the selection is empty).
    void SetSelCharFormat(const CharFormat& format);
    void SetDefaultCharFormat(const CharFormat& format);
    CharFormat GetDefaultCharFormat() const;
    // Alignment of the paragraphs the selection touches.
    void SetParaAlignment(ParaAlign align);
    ParaAlign GetParaAlignment() const;              // of the caret's paragraph

    // --- editing ----------------------------------------------------------
    void Copy();
    void Cut();
    void Paste();
    void Undo();
    bool CanUndo() const;
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    void SetOptions(uint32_t options);
    uint32_t GetOptions() const { return m_options; }
    void ScrollToTop();

    // --- layout -----------------------------------------------------------
    // First character of every display line at the control's width.
    std::vector<int> LineStarts() const;
    // Renders the whole content into the target rectangle (twips of the
    // device), laid out at the target's width; answers the height used in
    // twips.
    int RenderInto(DC& dc, const Rect& targetTwips) const;
    // Keeps toolkit notifications quiet while changing the content in code.
    void SetNotifyChanges(bool on) { m_notify = on; }

    // --- notifications (override) -----------------------------------------
    virtual void OnContentChanged() {}

private:
    uint32_t m_options = OptAutoVScroll;
    bool m_notify = true;
    std::u16string m_defaultFace;
};

} // namespace plat
