/*
 * Wraps a QTextEdit as a rich text control and converts between Qt's text formats and the
 * CharFormat, RichText and RTF types. Setters build a Qt format with ToQFormat and apply it
 * through a text cursor; getters read formats back through FromQFormat, which reports sizes in
 * twips (1/20 point). RTF goes by way of RichText: reading ends in SetRichText and writing starts
 * from GetRichText. Positions count characters of the whole document, each paragraph break taking
 * one. CreateRichEdit has to come first, since the other methods look up the widget on each call
 * and do nothing or answer an empty value without it.
 */
#include "platform/richedit/RichEdit.h"
#include "platform/nonclient/NonClientFrame.h"

#include <algorithm>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "platform/detail/QtConv.h"
#include "platform/window/Hook.h"

namespace plat {

using namespace detail;

namespace {

// Null when the window has no widget or its widget is not a QTextEdit; the callers test for that
// instead of testing IsCreated.
QTextEdit* TextEditOf(const Window* w) { return qobject_cast<QTextEdit*>(w->Widget()); }

// With onlyMasked, members whose mask bit is clear stay unset in the result, so that merging it
// leaves those attributes of the text alone. Without it the mask is ignored and each member is
// converted, as SetRichText needs for complete runs.
QTextCharFormat ToQFormat(const CharFormat& f, bool onlyMasked)
{
    QTextCharFormat q;
    if (!onlyMasked || (f.mask & CharFormat::MaskBold))
        q.setFontWeight((f.effects & CharFormat::EffectBold) ? QFont::Bold : QFont::Normal);
    if (!onlyMasked || (f.mask & CharFormat::MaskItalic))
        q.setFontItalic((f.effects & CharFormat::EffectItalic) != 0);
    if (!onlyMasked || (f.mask & CharFormat::MaskUnderline))
        q.setFontUnderline((f.effects & CharFormat::EffectUnderline) != 0);
    if (!onlyMasked || (f.mask & CharFormat::MaskStrikeOut))
        q.setFontStrikeOut((f.effects & CharFormat::EffectStrikeOut) != 0);
    // A height of 0 means no size given and sets nothing. 20 twips make a point, so 240 becomes 12
    // pt.
    if ((!onlyMasked || (f.mask & CharFormat::MaskSize)) && f.heightTwips > 0)
        q.setFontPointSize(f.heightTwips / 20.0);
    if ((!onlyMasked || (f.mask & CharFormat::MaskFace)) && !f.face.empty()) {
        q.setFontFamilies({Q(FamilyForFace(f.face))});
        // The face name as the caller gave it travels with the text, because the family handed to
        // Qt comes from FamilyForFace and may differ. FaceOf reads it back, so a face survives a
        // round trip.
        q.setProperty(QTextFormat::UserProperty, Q(f.face));
    }
    if (!onlyMasked || (f.mask & CharFormat::MaskColor)) {
        if (f.effects & CharFormat::EffectAutoColor)
            q.clearForeground();
        else
            q.setForeground(QColor(RedOf(f.color), GreenOf(f.color), BlueOf(f.color)));
    }
    return q;
}

// Prefers the face name stored by ToQFormat. Text formatted in another way has no such property
// and answers its first font family, or an empty string when it has none.
std::u16string FaceOf(const QTextCharFormat& q)
{
    if (q.hasProperty(QTextFormat::UserProperty))
        return U(q.property(QTextFormat::UserProperty).toString());
    const QStringList fam = q.fontFamilies().toStringList();
    return fam.isEmpty() ? std::u16string() : U(fam.first());
}

// Sets every mask bit handled here, even for attributes the Qt format does not specify.
// GetSelCharFormat relies on this: it starts from a full mask and clears bits.
CharFormat FromQFormat(const QTextCharFormat& q)
{
    CharFormat f;
    f.mask = CharFormat::MaskBold | CharFormat::MaskItalic | CharFormat::MaskUnderline | CharFormat::MaskStrikeOut |
             CharFormat::MaskSize | CharFormat::MaskColor | CharFormat::MaskFace;
    // Weights below Bold, such as DemiBold, count as not bold.
    if (q.fontWeight() >= QFont::Bold)
        f.effects |= CharFormat::EffectBold;
    if (q.fontItalic())
        f.effects |= CharFormat::EffectItalic;
    if (q.fontUnderline())
        f.effects |= CharFormat::EffectUnderline;
    if (q.fontStrikeOut())
        f.effects |= CharFormat::EffectStrikeOut;
    // The added 0.5 rounds to the nearest twip: 8.25 pt gives 165. A format without a point size
    // gives 0, which SetRichText later replaces by the default height.
    f.heightTwips = static_cast<int32_t>(q.fontPointSize() * 20.0 + 0.5);
    // No foreground brush means that the text has no colour of its own, which is reported as
    // automatic colour.
    if (q.foreground().style() == Qt::NoBrush)
        f.effects |= CharFormat::EffectAutoColor;
    else {
        QColor c = q.foreground().color();
        f.color = Rgb(c.red(), c.green(), c.blue());
    }
    f.face = FaceOf(q);
    return f;
}

// Clears the mask bits of the members in which b differs from a.
void Narrow(CharFormat& a, const CharFormat& b)
{
    auto eff = [&](uint32_t mask, uint32_t effect) {
        if ((a.effects & effect) != (b.effects & effect))
            a.mask &= ~mask;
    };
    eff(CharFormat::MaskBold, CharFormat::EffectBold);
    eff(CharFormat::MaskItalic, CharFormat::EffectItalic);
    eff(CharFormat::MaskUnderline, CharFormat::EffectUnderline);
    eff(CharFormat::MaskStrikeOut, CharFormat::EffectStrikeOut);
    if (a.heightTwips != b.heightTwips)
        a.mask &= ~CharFormat::MaskSize;
    if (a.face != b.face)
        a.mask &= ~CharFormat::MaskFace;
    // The colour value counts only when neither side is automatic; two automatic formats agree
    // whatever their color members hold.
    if ((a.effects & CharFormat::EffectAutoColor) != (b.effects & CharFormat::EffectAutoColor) ||
        (!(a.effects & CharFormat::EffectAutoColor) && a.color != b.color))
        a.mask &= ~CharFormat::MaskColor;
}

RichRun RunOf(const QString& text, const QTextCharFormat& q)
{
    CharFormat f = FromQFormat(q);
    RichRun r;
    r.text = U(text);
    r.face = f.face;
    r.heightTwips = f.heightTwips;
    r.bold = f.effects & CharFormat::EffectBold;
    r.italic = f.effects & CharFormat::EffectItalic;
    r.underline = f.effects & CharFormat::EffectUnderline;
    r.strikeOut = f.effects & CharFormat::EffectStrikeOut;
    r.autoColor = (f.effects & CharFormat::EffectAutoColor) != 0;
    // An automatic run gets colour 0, so that equal-looking runs do not differ in a value that has
    // no meaning.
    r.color = r.autoColor ? 0 : f.color;
    return r;
}

Qt::Alignment QAlignOf(ParaAlign a)
{
    switch (a) {
    case ParaAlign::Center: return Qt::AlignHCenter;
    case ParaAlign::Right: return Qt::AlignRight;
    case ParaAlign::Justify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

// Tests single bits, since a Qt alignment may also carry vertical flags. Whatever is not centred,
// right or justified counts as left.
ParaAlign AlignOf(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return ParaAlign::Center;
    if (a & Qt::AlignRight)
        return ParaAlign::Right;
    if (a & Qt::AlignJustify)
        return ParaAlign::Justify;
    return ParaAlign::Left;
}

} // namespace

// The edit widget; item windows can give it a margin that its frame is
// painted in.
class RichEditWidget : public QTextEdit, public ViewportMarginHost {
public:
    using QTextEdit::QTextEdit;
    // The frame is symmetric: x is used for left and right, y for top and bottom.
    void SetNonClientMargins(int x, int y) override { setViewportMargins(x, y, x, y); }
};

RichEdit::RichEdit() = default;
RichEdit::~RichEdit() = default;

// Answers false and changes nothing when the control already exists. A null parent makes a widget
// without a parent.
bool RichEdit::CreateRichEdit(Window* parent, int id, const Rect& rect)
{
    if (IsCreated())
        return false;
    auto* e = new RichEditWidget(parent ? parent->Widget() : nullptr);
    e->setAcceptRichText(false); // pasted text takes the current format
    e->setFrameShape(QFrame::NoFrame);
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Replaces Qt's larger default margin around the text.
    e->document()->setDocumentMargin(1);
    SetWidgetId(e, id);
    e->setGeometry(QR(rect));
    // The widget is also the context object of the connection, so the connection ends with the
    // widget. m_notify is read at each change, so clearing it silences OnContentChanged without
    // disconnecting.
    QObject::connect(e, &QTextEdit::textChanged, e, [this]() {
        if (m_notify)
            OnContentChanged();
    });
    Bind(e, true);
    e->show();
    return true;
}

// Replaces the whole content through a cursor, which keeps the change on the undo stack, unlike
// QTextEdit::setPlainText.
void RichEdit::SetPlainText(const std::u16string& text)
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return;
    QString s = Q(text);
    // A CR LF pair must become one character, since insertText starts a new paragraph at each
    // break. "a\r\nb" then has length 3 and two paragraphs.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor c(e->document());
    c.select(QTextCursor::Document);
    c.insertText(s);
}

std::u16string RichEdit::GetPlainText() const
{
    QTextEdit* e = TextEditOf(this);
    return e ? U(e->document()->toPlainText()) : std::u16string();
}

int RichEdit::GetTextLength() const
{
    QTextEdit* e = TextEditOf(this);
    // Qt counts the final paragraph separator as a character, so an empty document has a count of
    // 1 and a length of 0.
    return e ? e->document()->characterCount() - 1 : 0;
}

int RichEdit::GetParagraphCount() const
{
    QTextEdit* e = TextEditOf(this);
    // An empty document still has one paragraph.
    return e ? e->document()->blockCount() : 0;
}

std::u16string RichEdit::GetParagraphText(int index) const
{
    QTextEdit* e = TextEditOf(this);
    if (!e || index < 0 || index >= e->document()->blockCount())
        return {};
    return U(e->document()->findBlockByNumber(index).text());
}

// Each text block becomes a paragraph and each fragment, a stretch of text in one format, becomes
// a run. An empty block gives a paragraph without runs, so blank lines are kept.
RichText RichEdit::GetRichText() const
{
    RichText t;
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return t;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next()) {
        RichParagraph p;
        p.align = AlignOf(b.blockFormat().alignment());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            if (frag.isValid())
                p.runs.push_back(RunOf(frag.text(), frag.charFormat()));
        }
        t.paragraphs.push_back(std::move(p));
    }
    t.Normalize();
    return t;
}

// Replaces the whole content. The edit block makes the removal and all insertions a single undo
// step.
void RichEdit::SetRichText(const RichText& text)
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return;
    // Read before the content is removed; it supplies the face and height for runs that leave them
    // open.
    const CharFormat def = GetDefaultCharFormat();
    QTextCursor c(e->document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    bool first = true;
    for (const RichParagraph& p : text.paragraphs) {
        QTextBlockFormat bf;
        bf.setAlignment(QAlignOf(p.align));
        // Removing all text leaves one empty block. The first paragraph takes it over; inserting a
        // block for it would leave a blank line at the top.
        if (first)
            c.setBlockFormat(bf);
        else
            c.insertBlock(bf);
        first = false;
        for (const RichRun& r : p.runs) {
            CharFormat f = def;
            f.mask = CharFormat::MaskBold | CharFormat::MaskItalic | CharFormat::MaskUnderline |
                     CharFormat::MaskStrikeOut | CharFormat::MaskSize | CharFormat::MaskColor | CharFormat::MaskFace;
            if (!r.face.empty())
                f.face = r.face;
            if (r.heightTwips > 0)
                f.heightTwips = r.heightTwips;
            // Effects come from the run alone, so a bold default does not make a plain run bold.
            f.effects = (r.bold ? CharFormat::EffectBold : 0) | (r.italic ? CharFormat::EffectItalic : 0) |
                        (r.underline ? CharFormat::EffectUnderline : 0) |
                        (r.strikeOut ? CharFormat::EffectStrikeOut : 0) |
                        (r.autoColor ? CharFormat::EffectAutoColor : 0);
            f.color = r.color;
            QString s = Q(r.text);
            // A line feed inside a run becomes U+2028, a line break within the block. Left as it
            // is, insertText would split the paragraph and the paragraph count would no longer
            // match the input.
            s.replace(QChar(u'\n'), QChar(0x2028));
            c.insertText(s, ToQFormat(f, false));
        }
    }
    c.endEditBlock();
}

std::string RichEdit::StreamOutRtf() const
{
    return WriteRtf(GetRichText());
}

// Empty input or a control not yet created answers false and leaves the content as it was.
bool RichEdit::StreamInRtf(const std::string& rtf)
{
    if (rtf.empty() || !IsCreated())
        return false;
    RichText t;
    ReadRtf(rtf, t);
    SetRichText(t);
    return true;
}

// A negative end, or one past the text, means the end of the text, so SetSel(0, -1) selects
// everything. start is the anchor and end the caret; they may be in reverse order.
void RichEdit::SetSel(int start, int end)
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return;
    const int len = GetTextLength();
    if (end < 0 || end > len)
        end = len;
    start = std::clamp(start, 0, len);
    QTextCursor c(e->document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
}

// Answers the ends in ascending order, whichever of them holds the caret. Without a selection both
// are the caret position.
void RichEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return;
    QTextCursor c = e->textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
}

void RichEdit::SelectWordAtCaret()
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return;
    QTextCursor c = e->textCursor();
    c.select(QTextCursor::WordUnderCursor);
    e->setTextCursor(c);
}

// textCursor() returns a copy, but editing through it changes the document itself. Without a
// selection the text is inserted at the caret.
void RichEdit::ReplaceSel(const std::u16string& text)
{
    if (QTextEdit* e = TextEditOf(this))
        e->textCursor().insertText(Q(text));
}

CharFormat RichEdit::GetCharFormatAt(int position) const
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return {};
    QTextCursor c(e->document());
    c.setPosition(std::clamp(position, 0, GetTextLength()));
    // A cursor's charFormat describes the character before it, so the cursor steps over the
    // character asked for. At the end of the text there is none to step over, and the last
    // character's format is answered.
    if (position < GetTextLength())
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return FromQFormat(c.charFormat().isEmpty() ? e->document()->begin().charFormat() : c.charFormat());
}

// The mask of the answer tells which attributes are uniform over the selection. With one bold and
// one plain word selected, MaskBold is cleared while MaskItalic stays set. Without a selection it
// is the format at the caret.
CharFormat RichEdit::GetSelCharFormat() const
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return {};
    QTextCursor sel = e->textCursor();
    if (!sel.hasSelection())
        return FromQFormat(sel.charFormat());
    const int start = sel.selectionStart(), end = sel.selectionEnd();
    QTextCursor c(e->document());
    // One past the start, because charFormat looks at the character before the cursor; this yields
    // the first selected character.
    c.setPosition(start + 1);
    CharFormat all = FromQFormat(c.charFormat());
    for (QTextBlock b = e->document()->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFragment frag = it.fragment();
            // Ranges are half open. For a selection from 3 to 7, a fragment covering 0 to 3 ends
            // where the selection starts and is skipped, as is one starting at 7.
            if (!frag.isValid() || frag.position() >= end || frag.position() + frag.length() <= start)
                continue;
            Narrow(all, FromQFormat(frag.charFormat()));
        }
    return all;
}

// With a selection the masked attributes are merged into its text. Without one they go into the
// current format, which applies to text typed next.
void RichEdit::SetSelCharFormat(const CharFormat& format)
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return;
    QTextCursor c = e->textCursor();
    QTextCharFormat q = ToQFormat(format, true);
    if (c.hasSelection())
        c.mergeCharFormat(q);
    else
        e->mergeCurrentCharFormat(q);
}

void RichEdit::SetDefaultCharFormat(const CharFormat& format)
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return;
    Font f = FontFromCharFormat(format, 72); // pixel height at 72 dpi = points
    // The font is built again with the size in points, kept fractional: 165 twips give 8.25.
    // Without a height it is 10 points.
    QFont qf = ToQFont(Font(f.m_face, format.heightTwips > 0 ? format.heightTwips / 20.0 : 10.0, f.m_bold, f.m_italic));
    qf.setUnderline(f.m_underline);
    qf.setStrikeOut(f.m_strikeOut);
    e->document()->setDefaultFont(qf);
    QTextCharFormat q = ToQFormat(format, true);
    e->mergeCurrentCharFormat(q);
    // The document's font holds only what ToQFont made of the face, so GetDefaultCharFormat needs
    // the name kept separately.
    m_defaultFace = format.face;
}

CharFormat RichEdit::GetDefaultCharFormat() const
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return {};
    QTextCharFormat q;
    q.setFont(e->document()->defaultFont());
    CharFormat f = FromQFormat(q);
    if (!m_defaultFace.empty())
        f.face = m_defaultFace;
    f.effects |= CharFormat::EffectAutoColor;
    return f;
}

// Applies to every paragraph the selection touches, or to the caret's paragraph when nothing is
// selected.
void RichEdit::SetParaAlignment(ParaAlign align)
{
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return;
    QTextCursor c = e->textCursor();
    QTextBlockFormat bf;
    bf.setAlignment(QAlignOf(align));
    c.mergeBlockFormat(bf);
}

// Looks only at the paragraph holding the caret, even when the selection spans differently aligned
// ones.
ParaAlign RichEdit::GetParaAlignment() const
{
    QTextEdit* e = TextEditOf(this);
    return e ? AlignOf(e->textCursor().blockFormat().alignment()) : ParaAlign::Left;
}

void RichEdit::Copy() { if (QTextEdit* e = TextEditOf(this)) e->copy(); }
void RichEdit::Cut() { if (QTextEdit* e = TextEditOf(this)) e->cut(); }
void RichEdit::Paste() { if (QTextEdit* e = TextEditOf(this)) e->paste(); }
void RichEdit::Undo() { if (QTextEdit* e = TextEditOf(this)) e->undo(); }
bool RichEdit::CanUndo() const
{
    QTextEdit* e = TextEditOf(this);
    return e && e->document()->isUndoAvailable();
}
void RichEdit::SetReadOnly(bool readOnly) { if (QTextEdit* e = TextEditOf(this)) e->setReadOnly(readOnly); }
bool RichEdit::IsReadOnly() const
{
    QTextEdit* e = TextEditOf(this);
    return e && e->isReadOnly();
}

void RichEdit::SetOptions(uint32_t options)
{
    m_options = options;
    if (QTextEdit* e = TextEditOf(this))
        e->setLineWrapMode((options & OptAutoHScroll) ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void RichEdit::ScrollToTop()
{
    if (QTextEdit* e = TextEditOf(this))
        e->verticalScrollBar()->setValue(0);
}

// Answers the document position of each displayed line, wrapped lines included. A block at
// position 10 whose second line starts at its character 25 adds 10 and 35.
std::vector<int> RichEdit::LineStarts() const
{
    std::vector<int> starts;
    QTextEdit* e = TextEditOf(this);
    if (!e)
        return starts;
    QTextDocument* d = e->document();
    // Line breaks depend on the layout width, so it is set to the visible width before the lines
    // are read.
    d->setTextWidth(e->viewport()->width());
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        QTextLayout* l = b.layout();
        // A block without laid-out lines still counts as one line.
        if (!l || l->lineCount() == 0) {
            starts.push_back(b.position());
            continue;
        }
        for (int i = 0; i < l->lineCount(); ++i)
            starts.push_back(b.position() + l->lineAt(i).textStart());
    }
    return starts;
}

// Draws the text into a rectangle given in twips (1440 to the inch) and answers the height in
// twips that the whole text needs. That can exceed the target's height, in which case the drawing
// is clipped but the answer is not. Without a widget or a painter it answers 0.
int RichEdit::RenderInto(DC& dc, const Rect& targetTwips) const
{
    QTextEdit* e = TextEditOf(this);
    QPainter* p = dc.Painter();
    if (!e || !p)
        return 0;
    const int dpiX = dc.GetDpiX(), dpiY = dc.GetDpiY();
    // A copy is laid out, so that the new width, margin and device do not disturb the document on
    // screen.
    std::unique_ptr<QTextDocument> doc(e->document()->clone());
    // Set before the layout is measured, so that point sizes and line breaks follow the target
    // device's resolution.
    doc->documentLayout()->setPaintDevice(p->device());
    doc->setDocumentMargin(0);
    const double widthPx = double(targetTwips.Width()) * dpiX / 1440.0;
    doc->setTextWidth(widthPx);
    const QRectF target(double(targetTwips.left) * dpiX / 1440.0, double(targetTwips.top) * dpiY / 1440.0, widthPx,
                        double(targetTwips.Height()) * dpiY / 1440.0);
    // Pairs with restore below; the translation and clip must not leak into the caller's later
    // drawing.
    p->save();
    p->translate(target.topLeft());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, 0, target.width(), target.height());
    p->setClipRect(ctx.clip);
    doc->documentLayout()->draw(p, ctx);
    p->restore();
    // Back from pixels to twips, rounded: 300 pixels at 600 dpi are 720 twips.
    return static_cast<int>(doc->size().height() * 1440.0 / dpiY + 0.5);
}

} // namespace plat
