/*
 * Shows the instrument log in a list, with check boxes for categories, a number filter, a message
 * line and a report. Make creates the controls, fills the list through Refill and then observes
 * the log. Refill turns the stored flags and the filter text into m_filter and queries the log;
 * OnEvent uses the same m_filter to decide whether a new event goes in at the top. A changed check
 * box therefore updates the flags first, then refills, then stores the settings.
 */
#include "app/CInstLogView.h"

#include <algorithm>

#include "services/CInstLog.h"
#include "app/CReportLogDlg.h"
#include "app/ShellReports.h"
#include "files/CFileManager.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "platform/app/Application.h"

namespace {

// The captions of the six check boxes, 2232 to 2237, in the order of the flags.
constexpr int kLogViewTextCheckFirst = 2232;
constexpr int kLogViewTextReport = 2238;
constexpr int kLogViewTextCategoryFirst = 2239;
constexpr int kLogViewTextCategoryOther = 2241;
constexpr int kLogViewTextAddMessage = 2266;
constexpr int kLogViewTextBadPattern = 3364;
constexpr int kLogViewMaxFilterText = 128;
constexpr int kLogViewListLimit = 1000;
constexpr int kLogViewReportLimit = 10000;
constexpr int kLogViewReportLimitFileKind = 8000;

CInstLogView::ReportDialogRunner& LogReportRunner()
{
    static CInstLogView::ReportDialogRunner runner;
    return runner;
}

} // namespace

// ---- the factory ----

std::unique_ptr<NInstLog::CView> MakeInstLogView(CInstLogViewFactory& factory, NInstLog::CInstLogBase& log,
                                                 plat::Window* parent, int left, int top, int right, int bottom)
{
    auto view = std::make_unique<CInstLogView>(log, factory);
    // Without a parent the view comes back with no window and does not observe the log; both start
    // in Make.
    if (parent)
        view->Make(parent, {left, top, right, bottom});
    return view;
}

// ---- the settings subset ----

CInstLogViewSettings::CInstLogViewSettings() : CCoordSubset(static_cast<Hub*>(nullptr)) { SetDefaults(); }

CInstLogViewSettings::CInstLogViewSettings(const CFileSpec& settingsFile)
    : CCoordSubset(CFileManager::GetApp(), settingsFile, 4, 1)
{
    // The defaults go in before the read, which can then overwrite them; the other way round the
    // stored choices would be lost.
    SetDefaults();
    AttachAndRead();
}

void CInstLogViewSettings::SetDefaults()
{
    destination = CReportDest(0, CFileSpec(), 1, 1, 0, 1);
    flags = {1, 1, 1, 1, 1, 1};
    numberText.Empty();
}

uint32_t CInstLogViewSettings::GetStreamSize() const
{
    // The 12 bytes are the six 16-bit flags. The sum has to follow what WriteBody puts out, so a
    // new stored field must be counted here.
    return 1 + destination.GetStreamSize() + 12 + uint32_t(numberText.GetStreamSize());
}

bool CInstLogViewSettings::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (!destination.Read(in))
        return false;
    // Older versions hold fewer flags: 3 up to version 1, 4 in version 2, 5 in version 3 and 6
    // from version 4, which also adds the filter text.
    const int count = version <= 1 ? 3 : version == 2 ? 4 : version == 3 ? 5 : 6;
    // Cleared first, so a flag that the stored version does not have reads as off, not as the
    // default of on.
    flags = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < count; ++i)
        flags[size_t(i)] = NBinary::Get<int16_t>(in);
    numberText.Empty();
    if (version >= 4) {
        numberText.Read(in);
        if (numberText.GetLength() > kLogViewMaxFilterText)
            numberText = numberText.Left(kLogViewMaxFilterText);
    }
    // The stream state shows a short read in the flags or the text, which are not tested one by
    // one.
    return bool(in);
}

// Writes the six flags and the text, in the order ReadBody takes them for version 4.
bool CInstLogViewSettings::WriteBody(std::ostream& out) const
{
    destination.Write(out);
    for (int16_t f : flags)
        NBinary::Put<int16_t>(out, f);
    numberText.Write(out);
    return bool(out);
}

bool CInstLogViewSettings::Store() { return IsOpen() && WriteTo(CFileSpec()); }

// ---- the view ----

bool CInstLogFilterEdit::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    // Enter is taken only when a handler is set; otherwise the edit control handles it like other
    // keys.
    if (virtualKey == plat::Key::Return && onEnter) {
        onEnter();
        return true;
    }
    return plat::Edit::OnKeyDown(virtualKey, shift, control, alt);
}

void CInstLogView::SetReportDialogRunnerForTesting(ReportDialogRunner runner) { LogReportRunner() = std::move(runner); }

CInstLogView::CInstLogView(NInstLog::CInstLogBase& log, const CInstLogViewFactory& factory)
    : m_log(log), m_unit(factory.GetSettings()), m_enabled(factory.GetCategories()), m_action(factory.GetAction()),
      m_showNumbers(factory.GetShowNumbers())
{
    // The stored choices: read, then written back at once.
    if (m_unit && CFileManager::GetApp())
        m_settings = std::make_unique<CInstLogViewSettings>(m_unit->GetSstFile());
    else
        m_settings = std::make_unique<CInstLogViewSettings>();
    // A category the factory does not enable is switched off before the store, so its hidden box
    // cannot leave it on.
    for (int c = 0; c < 6; ++c)
        if (!m_enabled.test(size_t(c)))
            m_settings->flags[size_t(c)] = 0;
    // Remembers whether this first store worked. Later changes are stored only if it did.
    m_settingsStored = m_settings->Store();
}

CInstLogView::~CInstLogView()
{
    // The log holds a plain pointer to this view, so it must be removed before the object goes.
    if (m_observing)
        m_log.RemoveObserver(this);
    if (IsCreated())
        plat::Window::Destroy();
}

// Texts 2239 to 2245 serve categories 0 to 6. Any other category gets 2241, the text that category
// 2 has as well.
CStr CInstLogView::CategoryName(int category)
{
    return category >= 0 && category <= 6 ? CStr(kLogViewTextCategoryFirst + category) : CStr(kLogViewTextCategoryOther);
}

bool CInstLogView::Make(plat::Window* parent, const plat::Rect& rect)
{
    if (!CreateChild(parent, 0, rect, false))
        return false;
    int x = 10;
    // A box is created for each of the six flags, but one that is not enabled is hidden and takes
    // no room. So index, control id and flag number stay in step.
    for (int c = 0; c < 6; ++c) {
        const CStr text(kLogViewTextCheckFirst + c);
        // An estimate of 7 pixels a character: an 8-character caption takes 56 + 28 + 20 = 104,
        // and 89 for the last box, which stands closer to the edit that follows it.
        const int width = text.GetLength() * 7 + 28 + (c == 5 ? 5 : 20);
        m_checks[size_t(c)].Create(this, plat::ControlKind::Check, IdCheckFirst + c, text.Text(), {x, 20, x + width, 40},
                                   m_enabled.test(size_t(c)) ? "tabstop" : "tabstop hidden");
        m_checks[size_t(c)].SetCheck(m_settings->flags[size_t(c)] ? 1 : 0);
        if (m_enabled.test(size_t(c)))
            x += width;
    }
    m_numberEdit.Create(this, plat::ControlKind::Edit, IdNumberFilter, m_settings->numberText.Text(),
                        {x, 20, x + 120, 40}, m_enabled.test(5) ? "tabstop" : "tabstop hidden disabled");
    m_numberEdit.SetLimitText(kLogViewMaxFilterText);
    m_numberEdit.onEnter = [this] { OnNumberFilterCommitted(); };
    // The zero-based rectangles here and below are only starting places; Layout sets the real
    // ones.
    if (m_action)
        m_actionButton.Create(this, plat::ControlKind::Button, IdAction, m_action->GetCaption().Text(), {0, 0, 10, 10});
    m_reportButton.Create(this, plat::ControlKind::Button, IdReport, CStr(kLogViewTextReport).Text(), {0, 0, 10, 10});
    m_addButton.Create(this, plat::ControlKind::Button, IdAddMessage, CStr(kLogViewTextAddMessage).Text(), {0, 0, 10, 10},
                       "tabstop disabled");
    m_messageEdit.Create(this, plat::ControlKind::Edit, IdMessage, u"", {0, 0, 10, 10});
    m_messageEdit.SetLimitText(kLogViewMaxFilterText);
    m_list.Create(this, plat::ControlKind::List, IdList, u"", {0, 0, 10, 10}, "tabstop vscroll hscroll");
    // Wide enough for the visible check boxes and the filter edit.
    const int wanted = x + (m_enabled.test(5) ? 130 : 10);
    // A parent that is too narrow is widened and made at least 300 high; one that is wide enough
    // is left alone.
    if (parent && parent->GetClientRect().Width() < wanted) {
        plat::Rect r = parent->GetRect();
        parent->Move({r.left, r.top, r.left + wanted + 20, std::max(r.bottom, r.top + 300)});
    }
    Refill();
    Show(true);
    Layout();
    // Comes after the controls and the first Refill, because OnEvent needs both the list and
    // m_filter.
    m_log.AddObserver(this);
    m_observing = true;
    return true;
}

// Each child is tested on its own, so this can run on a size change before Make has created them
// all.
void CInstLogView::Layout()
{
    if (!IsCreated())
        return;
    const plat::Rect client = GetClientRect();
    const int cx = client.Width(), cy = client.Height();
    const int charWidth = 7, lineHeight = 16;
    // The button band is two lines high and starts four lines above the bottom: a height of 400
    // puts it from 336 to 368.
    const int bandTop = cy - 4 * lineHeight;
    const int bandBottom = bandTop + 2 * lineHeight;
    int right = cx - 10;
    // Places buttons from right to left. At a width of 600 the action button takes 415 to 590 and
    // the next one ends at 409. A button that was not created takes no room, so the others move
    // right.
    auto place = [&](plat::Window& w, int chars) {
        if (!w.IsCreated())
            return;
        const int width = chars * charWidth;
        w.Move({right - width, bandTop, right, bandBottom});
        right -= width + 6;
    };
    place(m_actionButton, 25);
    place(m_reportButton, 12);
    place(m_addButton, 20);
    // The message edit gets what the buttons leave; the lower bound keeps its right edge beyond
    // its left one in a narrow window.
    if (m_messageEdit.IsCreated())
        m_messageEdit.Move({10, bandTop, std::max(20, right), bandBottom});
    if (m_list.IsCreated())
        m_list.Move({10, 48, std::max(20, cx - 10), std::max(60, bandTop - 8)});
}

void CInstLogView::OnSize(int, int) { Layout(); }

bool CInstLogView::NumberFilterInUse() const
{
    return m_numberEdit.IsCreated() && m_numberEdit.IsEnabled() && !m_numberEdit.GetText().empty();
}

// Turns a list of numbers into a regular expression. Empty means that no pattern can be made, and
// Refill then queries without one. Text after "regex:" is handed on unchanged.
CStr CInstLogView::NumberFilterPattern(const CStr& text)
{
    std::u16string t = text.Text();
    static const std::u16string regexPrefix = u"regex:";
    if (t.rfind(regexPrefix, 0) == 0)
        return CStr(t.substr(regexPrefix.size()));
    // The clean-up runs only when there is a space in the text: "12*, 34" becomes "12*,34".
    if (t.find(u' ') != std::u16string::npos) {
        std::u16string kept;
        for (char16_t c : t)
            if ((c >= u'0' && c <= u'9') || c == u'*' || c == u',' || c == u'-')
                kept.push_back(c);
        t = kept;
    }
    std::u16string starred;
    for (char16_t c : t) {
        if (c == u'*')
            starred += u".*";
        else
            starred.push_back(c);
    }
    std::vector<std::u16string> singles;
    bool anyRange = false;
    size_t begin = 0;
    // The <= lets the last part through even when it is empty; begin then moves past the end and
    // stops the loop.
    while (begin <= starred.size()) {
        size_t end = starred.find(u',', begin);
        if (end == std::u16string::npos)
            end = starred.size();
        const std::u16string part = starred.substr(begin, end - begin);
        if (part.find(u'-') != std::u16string::npos)
            anyRange = true;
        else if (!part.empty())
            singles.push_back(part);
        begin = end + 1;
    }
    // One part with a hyphen gives up the whole pattern, the single numbers included: "12,20-30"
    // yields an empty text.
    if (anyRange || singles.empty())
        return CStr();
    // The anchors make each alternative match a whole number: "12*,34" becomes "(^12.*$)|(^34$)",
    // which takes 12, 125 and 34 but not 134.
    std::u16string pattern;
    for (size_t i = 0; i < singles.size(); ++i)
        pattern += (i ? u"|(^" : u"(^") + singles[i] + u"$)";
    return CStr(pattern);
}

void CInstLogView::Refill()
{
    plat::WaitCursor wait;
    m_list.ResetContent();
    m_list.Show(false);
    m_filter = NInstLog::DefaultEventFilter();
    // Flags 0 to 4 stand for the categories of the same number. Flag 5 is no category here: it
    // switches the number pattern on.
    for (int c = 0; c <= 4; ++c)
        if (m_settings->flags[size_t(c)])
            m_filter.categories.push_back(c);
    bool numberFilter = NumberFilterInUse();
    if (m_settings->flags[5] && numberFilter) {
        const CStr pattern = NumberFilterPattern(CStr(m_numberEdit.GetText()));
        if (pattern.IsEmpty()) {
            numberFilter = false;
        } else {
            // Text typed after "regex:" may be no valid expression, such as "regex:(". The user is
            // told, and the list is filled without a pattern.
            try {
                m_filter.pattern = std::regex(pattern.ToUtf8(), std::regex::ECMAScript);
                m_filter.usePattern = true;
            } catch (const std::regex_error& e) {
                CUserMessage().Error(CStr(wformat(CStr(kLogViewTextBadPattern).Text()) % CStr::FromUtf8(e.what())));
                numberFilter = false;
            }
        }
    }
    // Flag 2 also brings in the registered categories from 5 up. Those of kind 2 are added only
    // while numberFilter is still true, and HasCategory keeps a category with several descriptions
    // from being entered twice.
    if (m_settings->flags[2]) {
        std::vector<NInstLog::SEventDescPtr> descs;
        m_log.ListEventDescs(descs);
        for (const auto& d : descs)
            if (d && d->category >= 5 && !(d->kind == 2 && !numberFilter) && !m_filter.HasCategory(d->category))
                m_filter.categories.push_back(d->category);
    }
    auto it = m_log.Query(kLogViewListLimit, m_filter);
    for (; it && !it->AtEnd(); it->Advance()) {
        const NInstLog::SEvent& e = it->Current();
        AddLine(e.Category(), e.text, e.time, true);
    }
    m_list.Show(true);
}

void CInstLogView::AddLine(int category, const CStr& text, CTimeStamp time, bool append)
{
    const CStr when = time.FormatLocale();
    const CStr name = CategoryName(category);
    CStr line;
    // With the number column on, categories below 6 get a blank of the same width, so the texts
    // stay in line.
    if (!m_showNumbers)
        line = CStr(wformat(u"%-24s\t%-14s\t%s") % when % name % text);
    else if (category < 6)
        line = CStr(wformat(u"%-24s\t%-14s%-8s\t%s") % when % name % CStr(u" ") % text);
    else
        line = CStr(wformat(u"%-24s\t%-14s%-8i\t%s") % when % name % category % text);
    // In a full list an appended line is dropped, while a new event takes the place of the line at
    // the bottom.
    if (m_list.GetCount() >= MaxLines) {
        if (append)
            return;
        m_list.DeleteString(m_list.GetCount() - 1);
    }
    if (append)
        m_list.AddString(line.Text());
    else
        m_list.InsertString(0, line.Text());
    m_list.SetTopIndex(0);
}

void CInstLogView::OnEvent(const NInstLog::SEvent& event)
{
    const int category = event.Category();
    // An event outside the filter gets a second chance through category 7, but only in category 2,
    // 5 or from 8 up, and not of kind 2. Category 9 of kind 1 is thus shown when the filter holds
    // 7; category 3 is not.
    if (!m_filter.HasCategory(category)) {
        if (event.Kind() == 2 || (category != 2 && category != 5 && category < 8))
            return;
        if (!m_filter.HasCategory(7))
            return;
    }
    AddLine(category, event.text, event.time, false);
}

// A category that is not enabled stays 0, whatever state its hidden box is in.
void CInstLogView::ReadChecks()
{
    for (int c = 0; c < 6; ++c)
        m_settings->flags[size_t(c)] =
            m_enabled.test(size_t(c)) && m_checks[size_t(c)].GetCheck() == plat::Button::Checked ? 1 : 0;
}

void CInstLogView::OnNumberFilterCommitted()
{
    // With flag 5 off the typed text is neither applied nor stored.
    if (!m_settings->flags[5])
        return;
    // Cut to the same 128 characters that ReadBody allows, so the text reads back as it was
    // stored.
    m_settings->numberText = CStr(m_numberEdit.GetText()).Left(kLogViewMaxFilterText);
    Refill();
    if (m_settingsStored)
        m_settings->Store();
}

void CInstLogView::AddMessage()
{
    const CStr text(m_messageEdit.GetText());
    if (text.IsEmpty())
        return;
    // The line is not put into the list here: the log tells its observers, and OnEvent of this
    // view adds it if the filter lets it through.
    m_log.Write(2, CTimeStamp(), text, 0);
    m_messageEdit.SetText(u"");
    m_addButton.Enable(false);
}

void CInstLogView::RunReport()
{
    int64_t start = 0;
    bool ok = false;
    if (LogReportRunner()) {
        // The runner gives the start time through its second argument, as the dialog does through
        // GetStartTime.
        ok = LogReportRunner()(*this, start);
    } else {
        CReportLogDlg dlg(this, 1267, m_settings->destination, m_unit);
        ok = dlg.RunModal();
        start = dlg.GetStartTime();
    }
    if (ok)
        PrintLogReport(start);
}

void CInstLogView::PrintLogReport(int64_t startTime)
{
    // A copy, so the report covers the categories and the pattern of the list but its own time
    // span, from startTime to now, and the view's filter stays as it is.
    NInstLog::SEventFilter filter = m_filter;
    filter.from.SetFromTime64(startTime);
    filter.to = CTimeStamp();
    filter.newestFirst = true;
    // Destination kind 2 takes at most 8000 events, the others 10000.
    const size_t limit = m_settings->destination.GetKind() == 2 ? kLogViewReportLimitFileKind : kLogViewReportLimit;
    // Parallel columns: the same index in each belongs to one event. The numbers stay empty unless
    // the view shows them.
    std::vector<CStr> dates, times, categories, numbers, texts;
    for (auto it = m_log.Query(limit, filter); it && !it->AtEnd(); it->Advance()) {
        const NInstLog::SEvent& e = it->Current();
        CTimeStamp t = e.time;
        dates.push_back(t.FormatLocaleDate());
        times.push_back(t.FormatLocaleTime());
        categories.push_back(CategoryName(e.Category()));
        texts.push_back(e.text);
        // Categories below 8 add a blank, so this column keeps the length of the others.
        if (m_showNumbers)
            numbers.push_back(e.Category() >= 8 ? CStr(wformat(u"%i") % e.Category()) : CStr(u" "));
    }
    CStr serial;
    int unitNumber = 0;
    CFileSpec settingsFile;
    // Without an instrument the report gets an empty serial and unit number 0.
    if (m_unit) {
        serial = m_unit->GetSerial();
        unitNumber = m_unit->GetUnitNumber();
        settingsFile = m_unit->GetSstFile();
    }
    ShowInstrumentLogReport(dates, times, categories, numbers, texts, settingsFile, m_settings->destination, serial,
                            unitNumber);
}

bool CInstLogView::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (id >= IdCheckFirst && id < IdCheckFirst + 6 && code == plat::Notify::Clicked) {
        // The flags must be read before Refill, which builds its filter from them and not from the
        // boxes.
        ReadChecks();
        Refill();
        if (m_settingsStored)
            m_settings->Store();
        return true;
    }
    // Leaving the filter edit commits the text just as Enter does.
    if (id == IdNumberFilter && code == plat::Notify::KillFocus) {
        OnNumberFilterCommitted();
        return true;
    }
    if (id == IdMessage && code == plat::Notify::Change) {
        // The Add button can be used only while there is text to add.
        m_addButton.Enable(!m_messageEdit.GetText().empty());
        return true;
    }
    if (id == IdAddMessage && code == plat::Notify::Clicked) {
        AddMessage();
        return true;
    }
    if (id == IdAction && code == plat::Notify::Clicked && m_action) {
        m_action->Run(*this);
        return true;
    }
    if (id == IdReport && code == plat::Notify::Clicked) {
        RunReport();
        return true;
    }
    return plat::Window::OnCommand(id, code, ctrl);
}
