/*
 * Runs the volume calibration as a state machine: 0 is idle, 1 the choice page, 2 the conditions
 * page, 3 measuring and 4 the results page. OnStart moves it forward and stores the result,
 * CreatePage builds the page for the current state, and Leave returns it to 0. During state 3 the
 * script's run state and data replies drive it instead of button 0, filling series1 and series2,
 * from which ComputeStatistics derives means and deviations. The pages edit the wizard's public
 * fields directly, so their edits must be committed before OnStart reads them. State 3 alone can
 * be resumed from the state file.
 */
#include "operation/CCalVolume.h"

#include <cmath>
#include <cstdio>

#include "foundation/ShownNumber.h"
#include "services/CDefaults.h"
#include "services/CInstLog.h"
#include "services/RestartRegistration.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CCalData.h"
#include "operation/CCalPressZero.h"
#include "operation/CCalibConfirmCancel.h"
#include "instrument/CScrScript7310.h"

namespace volume_wizard {
constexpr int kVolumeStart = 2030, kVolumeStop = 2027, kTextFinish = 2032, kTextNext = 2026;
constexpr int kVolumeCancelLog = 32456, kVolumeDone = 32489, kTextNoPort = 6593;
constexpr int kTextLogDefault = 32510, kTextLogEntered = 32511, kTextLogLast = 32512, kTextLogMean = 32513;
constexpr int kTextCount = 32514;
constexpr uint16_t kVolumeProgramTag = 0xFFFF;
// Replies shorter than this are dropped before any header field is read; the rows begin right
// after it.
constexpr uint32_t kDataHeaderSize = 12;

CStr Fixed4(double value)
{
    return ShownNumber(value, 'f', 4);
}

// Frames that are not instrument system frames have no page rectangle to give, so they get a
// default one.
plat::Rect PageRect(CMMViewFrame* frame)
{
    if (auto* system = dynamic_cast<CInstrumentSystemFrame*>(frame))
        return system->GetPageRect();
    return plat::Rect{};
}

// Little-endian whatever the host's byte order: the bytes 34 12 give 0x1234.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
float F32(const uint8_t* p)
{
    // The top byte is made unsigned before the shift, because shifting a set high bit into a
    // signed int would be trouble for negative floats. The bytes 00 00 80 3F give 0x3F800000,
    // which is 1.0.
    return std::bit_cast<float>(static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24)));
}
} // namespace volume_wizard

using namespace volume_wizard;

SControllerDescriptor CCalVolume::Descriptor()
{
    SControllerDescriptor d;
    d.commandOffset = 57;
    d.placementKey = CStr(u"VolumeWindoww");
    d.titleTextId = 32508;
    d.shortTitleTextId = 32509;
    d.iconId = 3055;
    return d;
}

CCalVolume::CCalVolume(const SCalWizardContext& context) : CCalWizardController(context.config, Descriptor())
{
    // Attach looks at the state the wizard's constructor has just settled, so a resumed
    // measurement is already recognisable here.
    Attach(new CCalVolumeWizard(this, context));
}

// Replaces the base behaviour to add the restart case: an idle wizard is entered, a registered
// restart goes through OnStart, and otherwise the base just refreshes the page.
void CCalVolume::Open(CInstrumentSystemFrame* frame)
{
    CCalVolumeWizard* wizard = Wizard();
    if (!wizard)
        return;
    if (wizard->GetState() == 0)
        wizard->Enter();
    else if (IsRestartRegistered())
        wizard->OnStart(); // in the measuring state this only shows the page again
    else
        CCalWizardController::Open(frame);
}

// --- The wizard --------------------------------------------------------------------------

CCalVolumeWizard::CCalVolumeWizard(CCalWizardController* controller, const SCalWizardContext& context)
    : CCalWizardBase(controller, context), CScrDataNotify(context.transport)
{
    // The state file is read from this constructor and not the base's, since virtual calls made
    // while the base is being built would not reach ReadBody and SetDefaults of this class.
    SetDefaults();
    AttachStateFile();
    CScrCommTransport* transport = m_context.transport;
    // A saved measurement is taken up only if the unit's script is still active. The busy mark and
    // the restart registration are not part of the saved data, so they are set again here.
    if (m_state == 3 && transport && transport->GetScriptState() != 0) {
        Resume();
        SetUnitBusy();
        AcquireRestartRegistration();
        EnableButton(0, false);
    } else {
        // Other saved states fall back to idle: the measured series is not in the file, so a
        // results page could not be rebuilt from it.
        m_state = 0;
    }
    ShowButton(1, false);
    ShowButton(2, false);
    SetButtonCaption(0, CStr(kVolumeStart));
    SetButtonCaption(3, CStr(kVolumeStop));
    if (transport) {
        CScrStateNotify::Subscribe();
        CScrDataNotify::Subscribe();
    }
}

CCalVolumeWizard::~CCalVolumeWizard()
{
    // Pages hold pointers into this wizard, and the measuring page calls back into it when
    // destroyed, so the page is closed while the wizard is still whole.
    ClosePage();
    CScrDataNotify::Unsubscribe();
}

void CCalVolumeWizard::SetDefaults()
{
    m_state = 0;
    type = eDefault;
    refTemp = DRefTemp();
    repeatCount = UCalRepeatCount();
    averageCount = UCalRepeatCount();
}

// The fields must be read in exactly the order and widths WriteBody uses; a change to one needs
// the same change in the other.
bool CCalVolumeWizard::ReadBody(std::istream& in)
{
    refTemp = DRefTemp(NBinary::GetDouble(in));
    repeatCount = UCalRepeatCount(NBinary::Get<uint16_t>(in));
    averageCount = UCalRepeatCount(NBinary::Get<uint16_t>(in));
    m_state = NBinary::Get<uint32_t>(in);
    const uint32_t stored = NBinary::Get<uint32_t>(in);
    // A stored choice beyond eAverage becomes eDefault, so a value of 7 in the file reads as 0 and
    // type always names a real choice.
    type = static_cast<short>(stored <= uint32_t(eAverage) ? stored : uint32_t(eDefault));
    return bool(in);
}

bool CCalVolumeWizard::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, refTemp.GetValue());
    NBinary::Put<uint16_t>(out, repeatCount.GetValue());
    NBinary::Put<uint16_t>(out, averageCount.GetValue());
    NBinary::Put<uint32_t>(out, m_state);
    NBinary::Put<uint32_t>(out, static_cast<uint32_t>(type));
    return bool(out);
}

bool CCalVolumeWizard::IsMenuItemGrayed() const
{
    // Without defaults the service mode counts as off. Both tests apply only to an idle wizard,
    // because a running one has marked the unit busy itself and must stay reachable from the menu.
    const CDefaults* defaults = CDefaults::Get();
    const bool serviceOff = !defaults || !defaults->IsServiceMode();
    const bool busy = m_context.config && m_context.config->IsBusy();
    return (m_state == 0 && (busy || serviceOff)) || CCalWizardBase::IsMenuItemGrayed();
}

void CCalVolumeWizard::Enter()
{
    CWizzardHandler::Enter();
    SetUnitBusy();
    m_state = 1;
    // The entered volumes start from the unit's present ones, so the operator edits known values.
    // volCurrent2 is kept apart because the default choice stores it again as the second volume.
    if (CCalData* cal = m_context.calData) {
        volEntered1 = DSysVolume(cal->GetSystemVolume1());
        volEntered2 = DSysVolume(cal->GetSystemVolume2());
        volCurrent2 = DSysVolume(cal->GetSystemVolume2());
        refVolume = DRefVolume(cal->GetReferenceVolume());
    }
    type = eDefault;
    // Results of an earlier run are cleared; measuredCount above 0 is what later sends the wizard
    // to the results page.
    measuredCount = 0;
    lastV1 = lastV2 = meanV1 = meanV2 = devV1 = devV2 = 0;
    refTemp = DRefTemp();
    repeatCount = UCalRepeatCount();
    EnableButton(0, true);
    UpdateView();
    SaveState();
}

void CCalVolumeWizard::Leave()
{
    ClearUnitBusy();
    // This test has to come before m_state is cleared. Only state 3 still holds the registration;
    // the change to state 4 has already released it.
    if (m_state == 3)
        ReleaseRestartRegistration();
    m_state = 0;
    DropConfirmCancel();
    m_operView = nullptr;
    CWizzardHandler::Leave();
    // Saved last, so that the file records the idle state and nothing is resumed at the next
    // start.
    SaveState();
}

// Only the low 16 bits count: 0 there enables button 0, any other value disables it.
void CCalVolumeWizard::OnPageValidity(uint32_t value, CMMFrameInterface*) { EnableButton(0, (value & 0xFFFF) == 0); }

void CCalVolumeWizard::UpdateStartCaption()
{
    int caption = kVolumeStart;
    // The default and entered volumes need no measurement, so from the first page they finish at
    // once, while eMeasured leads on to the conditions page. In state 4 every choice finishes.
    if (m_state == 4 || (m_state == 1 && (type == eDefault || type == eEntered)))
        caption = kTextFinish;
    else if (m_state == 1 && type == eMeasured)
        caption = kTextNext;
    SetButtonCaption(0, CStr(caption));
}

CMMFrameInterface* CCalVolumeWizard::CreatePage(CWizzardView* view)
{
    CMMViewFrame* frame = view ? view->GetFrame() : nullptr;
    if (!frame)
        return nullptr;
    switch (m_state) {
    case 1: return new CCalVolumeTypeView(frame, PageRect(frame), this, false);
    case 2: {
        // The choice page sets its own caption while it is built, but this page does not, so the
        // caption left by the choice page is replaced here.
        SetButtonCaption(0, CStr(kVolumeStart));
        return new CCalVolumeCondView(frame, PageRect(frame), this);
    }
    case 3: return new CCalVolumeOperView(frame, PageRect(frame), this, m_context.status);
    case 4: return new CCalVolumeTypeView(frame, PageRect(frame), this, true);
    default: return nullptr;
    }
}

// Only logs the volumes and tells the operator; the callers hand the values to the calibration
// data themselves.
void CCalVolumeWizard::Store(int logText, double v1, double v2, bool withAverage)
{
    wformat log{CStr(logText)};
    // The average count fills the first placeholder, so the mean's log text must name it before
    // the two volumes.
    if (withAverage)
        log % static_cast<int>(averageCount.GetValue());
    log % v1 % v2;
    if (m_context.instLog)
        m_context.instLog->LogCalibration(CTimeStamp(), CStr(log), 1);
    CUserMessage().Warning(
        CStr(wformat(CStr(kVolumeDone)) % (m_context.calData ? m_context.calData->GetUnitLabel() : CStr())));
}

void CCalVolumeWizard::OnStart()
{
    // A mean over a count of measurements that were not made is no volume.
    if (auto* results = dynamic_cast<CCalVolumeTypeView*>(GetCurrentPage()))
        if (!results->AverageCountIsValid())
            return;
    // The fields of the page on screen hold what the operator typed.
    if (auto* form = dynamic_cast<CMMFormView*>(GetCurrentPage()))
        for (CMMField* field : form->Fields())
            if (field->IsModified())
                field->CommitChange();
    CCalData* cal = m_context.calData;
    // Checked ahead of the switch because these two choices end the wizard in the same way from
    // the first page and from the results page.
    if ((m_state == 1 || m_state == 4) && (type == eDefault || type == eEntered)) {
        if (type == eDefault) {
            // The log gets the value converted by the formatter, while StoreVolumeCalibration
            // below gets the internal one.
            const double v1 = volDefault.GetFormatter()->FromInternal(volDefault.GetValue());
            if (m_context.instLog)
                m_context.instLog->LogCalibration(CTimeStamp(), CStr(wformat(CStr(kTextLogDefault)) % v1), 1);
            CUserMessage().Warning(CStr(wformat(CStr(kVolumeDone)) % (cal ? cal->GetUnitLabel() : CStr())));
            // The default concerns the first system volume only; the second is written back as it
            // was on entry.
            if (cal)
                cal->StoreVolumeCalibration(refVolume.GetValue(), volDefault.GetValue(), volCurrent2.GetValue());
        } else {
            Store(kTextLogEntered, volEntered1.GetValue(), volEntered2.GetValue(), false);
            if (cal)
                cal->StoreVolumeCalibration(refVolume.GetValue(), volEntered1.GetValue(), volEntered2.GetValue());
        }
        Leave();
        return;
    }
    switch (m_state) {
    case 1:
        m_state = 2;
        break;
    case 2: {
        const int port = m_context.config ? m_context.config->FindGasPort(CStr(u"N2"), false) : 0;
        // Port 0 means no N2 port was found. The state stays 2, so the conditions page remains and
        // the start can be tried again.
        if (port == 0) {
            CUserMessage().Error(CStr(wformat(CStr(kTextNoPort)) % u"N2"));
            return;
        }
        CScrScript7310 program(2048);
        CScrScript7310::PutOp0(program, 1);
        CScrScript7310::PutOp1(program, 0, 2);
        CScrScript7310::PutVolumeCalibration(program, repeatCount.GetValue(), static_cast<uint8_t>(port),
                                             refVolume.GetValue(), refTemp.GetValue());
        // Cleared before the program is sent, so that a leftover count cannot pass for a result of
        // this run and a leftover request mark cannot block RequestData.
        dataRequested = 0;
        measuredCount = 0;
        if (m_context.transport)
            m_context.transport->SendProgram(program, kVolumeProgramTag);
        m_state = 3;
        AcquireRestartRegistration();
        EnableButton(0, false);
        UpdateView();
        SaveState();
        return;
    }
    // Reached from CCalVolume::Open when the window is opened during a measurement. No second
    // program is sent; the page is only shown again.
    case 3:
        if (!IsRestartRegistered() || type != eMeasured)
            return;
        break; // the measuring page again
    case 4:
        if (type == eMeasured) {
            Store(kTextLogLast, lastV1, lastV2, false);
            if (cal)
                cal->StoreVolumeCalibration(refVolume.GetValue(), lastV1, lastV2);
            Leave();
        } else if (type == eAverage) {
            Store(kTextLogMean, meanV1, meanV2, true);
            if (cal)
                cal->StoreVolumeCalibration(refVolume.GetValue(), meanV1, meanV2);
            Leave();
        }
        return;
    default: return;
    }
    UpdateView();
    SaveState();
}

void CCalVolumeWizard::OnCancel()
{
    // Outside a measurement nothing is running on the unit, so the wizard can leave at once.
    if (m_state != 3) {
        Leave();
        return;
    }
    // One prompt is kept and reused until the run state or Leave drops it.
    if (!m_confirm)
        ReplaceConfirmCancel(std::make_unique<CCalibConfirmCancel>(this, m_context.instLog, ViewWindow(),
                                                                   CStr(kVolumeCancelLog), CStr(), CStr()));
    // Only the stop is sent here and the state stays 3. OnScriptRunState moves on when the script
    // reports its end, so measurements already received can still be used.
    if (m_confirm->ConfirmCancel() && m_context.transport)
        m_context.transport->SendStop();
}

void CCalVolumeWizard::RequestData()
{
    // At most one request is outstanding. The mark is set only if the transport took the request,
    // and OnScriptData clears it.
    if (dataRequested || !m_context.transport)
        return;
    if (m_context.transport->SendRequest(0, 0, this))
        dataRequested = 1;
}

void CCalVolumeWizard::OnItem(uint16_t index, uint16_t, uint16_t, uint16_t)
{
    if (index >= 128 && m_state == 3)
        RequestData();
}

void CCalVolumeWizard::OnScriptRunState(uint8_t runState)
{
    if (m_state != 3)
        return;
    switch (runState) {
    case 0:
        // With at least one measurement, even from a stopped run, the operator gets the results
        // page; without any there is nothing to choose from and the wizard leaves.
        if (measuredCount > 0) {
            m_state = 4;
            ReleaseRestartRegistration();
            EnableButton(0, true);
            // Dropped before the page changes, so that late data does not reach the measuring
            // page. Its destructor then finds another pointer and does nothing.
            m_operView = nullptr;
            UpdateView();
            UpdateStartCaption();
            SaveState();
        } else {
            Leave();
        }
        break;
    case 3:
    case 4:
        // The data is asked for before the clear is sent, because run state 0 then judges the run
        // by the measurements received.
        RequestData();
        if (m_context.transport)
            m_context.transport->SendClear();
        DropConfirmCancel();
        break;
    default: break;
    }
}

void CCalVolumeWizard::OnScriptData(const uint8_t* data, uint32_t length)
{
    // Cleared even for a reply that is rejected below; otherwise one bad block would stop all
    // later requests.
    dataRequested = 0;
    if (!data || length < kDataHeaderSize)
        return;
    const uint32_t channels = U16(data + 2);
    const uint32_t rows = U16(data + 8);
    // A block is used only when it holds its rows whole and at least the
    // two volume columns; nothing outside the series is written.
    if (rows == 0 || channels < 2 || uint64_t(rows) * (channels + 1) * 4 > length - kDataHeaderSize)
        return;
    const uint32_t kept = rows < kSeries ? rows : kSeries;
    // With 12 rows, kept is 9 and first is 3, so rows 3 to 11 are copied.
    const uint32_t first = rows - kept; // the last nine measurements
    auto value = [&](uint32_t row, uint32_t column) {
        // Each row has one column more than channels. With 2 channels, row 1 column 2 lies at byte
        // 12 + (1 * 3 + 2) * 4 = 32.
        return double(F32(data + kDataHeaderSize + (row * (channels + 1) + column) * 4));
    };
    // Each block replaces the series from its start and does not append, so repeated requests
    // count no measurement twice.
    measuredCount = static_cast<uint16_t>(kept);
    for (uint32_t i = 0; i < kept; ++i) {
        series1[i] = value(first + i, 1);
        series2[i] = value(first + i, 2);
    }
    lastV1 = series1[kept - 1];
    lastV2 = series2[kept - 1];
    // The mean covers every kept measurement until the operator narrows it on the results page.
    averageCount = UCalRepeatCount(static_cast<unsigned short>(kept));
    ComputeStatistics(true);
    ShowMeasurements();
}

void CCalVolumeWizard::ComputeStatistics(bool all)
{
    // Averages run over the newest measurements: with 5 measured and 3 averaged, start is 2 and
    // entries 2 to 4 are used. A count above measuredCount wraps to a large start, the loop does
    // not run, and mean and deviation become 0.
    const uint16_t start = all ? 0 : static_cast<uint16_t>(measuredCount - averageCount.GetValue());
    auto stats = [&](const std::array<double, kSeries>& series, double& mean, double& dev) {
        double sum = 0, squares = 0;
        int k = 0;
        for (uint32_t i = start; i < measuredCount && i < kSeries; ++i, ++k) {
            sum += series[i];
            squares += series[i] * series[i];
        }
        mean = k ? sum / k : 0.0;
        // The deviation divides by k, not k - 1: 10 and 12 give mean 11, radicand 244 / 2 - 121 =
        // 1 and deviation 1. Rounding can push the radicand of equal values just below 0, which
        // the next line turns into 0.
        const double radicand = k ? squares / k - mean * mean : 0.0;
        dev = radicand > 0 ? std::sqrt(radicand) : 0.0;
    };
    stats(series1, meanV1, devV1);
    stats(series2, meanV2, devV2);
}

void CCalVolumeWizard::ShowMeasurements()
{
    if (!m_operView)
        return;
    m_operView->ShowCount();
    if (measuredCount > 0)
        m_operView->ShowResults();
}

// --- The measuring page ------------------------------------------------------------------

CCalVolumeCondView::CCalVolumeCondView(CMMViewFrame* frame, const plat::Rect& rect, CCalVolumeWizard* wizard)
    : CMMFormView(frame, TemplateId, rect)
{
    // These fields are bound to the wizard's members; OnStart commits them before it builds the
    // program from the same members.
    AddField(new CMMNumericEditField<double>(140, &wizard->refVolume));
    AddField(new CMMNumericEditField<double>(141, &wizard->refTemp, 142, 143));
    AddField(new CMMNumericEditField<unsigned short>(153, &wizard->repeatCount));
    AttachFields();
}

CCalVolumeOperView::CCalVolumeOperView(CMMViewFrame* frame, const plat::Rect& rect, CCalVolumeWizard* wizard,
                                       CStatusSrc* status)
    : CMMFormView(frame, TemplateId, rect), m_wizard(wizard)
{
    m_wizard->SetOperView(this);
    ShowCount();
    // A page opened again in the middle of a run shows at once what has been measured so far.
    if (m_wizard->measuredCount > 0)
        ShowResults();
    if (status)
        CStatusSnk::Subscribe(status);
}

CCalVolumeOperView::~CCalVolumeOperView()
{
    CStatusSnk::Unsubscribe();
    if (m_wizard)
        m_wizard->ForgetOperView(this); // a page that replaced this one may be on show
}

CStr CCalVolumeOperView::GetControlText(int id) const
{
    plat::Window* w = GetDlgItem(id);
    return w ? CStr(w->GetText()) : CStr();
}

void CCalVolumeOperView::ShowCount()
{
    const uint16_t measured = m_wizard->measuredCount;
    const uint16_t repeat = m_wizard->repeatCount.GetValue();
    // While the run goes on, the number shown is that of the measurement in progress: 2 done of 5
    // shows 3, and 5 done of 5 stays at 5.
    const int shown = measured < repeat ? measured + 1 : measured;
    if (plat::Window* w = GetDlgItem(153))
        w->SetText(CStr(wformat(CStr(kTextCount)) % shown % static_cast<int>(repeat)).Text());
}

void CCalVolumeOperView::ShowResults()
{
    // The order must follow the controls from 154 to 159: last values, means, then deviations,
    // each with the first volume before the second.
    const double values[] = {m_wizard->lastV1, m_wizard->lastV2, m_wizard->meanV1,
                             m_wizard->meanV2, m_wizard->devV1,  m_wizard->devV2};
    for (int i = 0; i < 6; ++i)
        if (plat::Window* w = GetDlgItem(154 + i))
            w->SetText(Fixed4(values[i]).Text());
}

void CCalVolumeOperView::OnStepText(const CStr& text)
{
    // The text is kept even when it is not shown, so that OnProgress can display it once the
    // progress becomes 1 or 2.
    m_stepText = text;
    if (m_progress == 1 || m_progress == 2)
        if (plat::Window* w = GetDlgItem(160))
            w->SetText(CCalPressZeroView::StatusLine(m_progress, m_stepText).Text());
}

void CCalVolumeOperView::OnProgress(int8_t progress)
{
    m_progress = progress;
    OnStepText(m_stepText);
}

// --- The choice --------------------------------------------------------------------------

CCalVolumeTypeView::CCalVolumeTypeView(CMMViewFrame* frame, const plat::Rect& rect, CCalVolumeWizard* wizard,
                                       bool results)
    : CMMFormView(frame, results ? 32032 : 32025, rect), m_wizard(wizard), m_results(results)
{
    // Button 100 + type stands for each choice. The first page ends at 102 and has no mean, so a
    // leftover eAverage (3 > 2) falls back to the default.
    const int last = results ? 103 : 102;
    if (m_wizard->type > last - 100)
        m_wizard->type = CCalVolumeWizard::eDefault;
    m_radio = new CMMRadioField(100, last, &m_wizard->type);
    AddField(m_radio);
    auto* def = new CMMStaticField(110);
    AddField(def);
    def->SetText(m_wizard->volDefault.GetValueText());
    auto* current = new CMMStaticField(111);
    AddField(current);
    current->SetText(m_wizard->volCurrent2.GetValueText());
    AddField(new CMMNumericEditField<double>(113, &m_wizard->volEntered1));
    AddField(new CMMNumericEditField<double>(114, &m_wizard->volEntered2));
    if (results) {
        auto* average = new CMMNumericEditField<unsigned short>(154, &m_wizard->averageCount, 124, 125);
        AddField(average);
        // The upper limit is what was really measured, and at least 1 so that the range is never
        // empty.
        average->SetRange(1, m_wizard->measuredCount ? m_wizard->measuredCount : 1);
        average->Subscribe(EventTextChanged, this, &CCalVolumeTypeView::OnAverageCountChanged, 154);
    }
    AttachFields();
    OnTypeChanged();
    // Fills the result texts for the first time: m_lastAverage starts at 0, which differs from any
    // count in the range.
    if (results)
        OnAverageCountChanged(nullptr);
}

CStr CCalVolumeTypeView::GetControlText(int id) const
{
    plat::Window* w = GetDlgItem(id);
    return w ? CStr(w->GetText()) : CStr();
}

void CCalVolumeTypeView::ApplyShowRules()
{
    const int t = m_wizard->type;
    auto show = [&](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (plat::Window* w = GetDlgItem(id))
                w->Show(on);
    };
    show({112}, t == CCalVolumeWizard::eDefault);
    show({113, 114, 115}, t == CCalVolumeWizard::eEntered);
    // The result controls belong to the results template only, so the first page leaves them
    // alone.
    if (m_results) {
        show({116, 117, 118}, t == CCalVolumeWizard::eMeasured);
        show({119, 120, 121, 154, 124, 125, 126, 127, 128, 129}, t == CCalVolumeWizard::eAverage);
    }
}

bool CCalVolumeTypeView::OnCommand(int id, int code, plat::Window* ctrl)
{
    const bool handled = CMMFormView::OnCommand(id, code, ctrl);
    if (id >= 100 && id <= 103) {
        // The choice is committed at once rather than at OnStart, because the visible controls,
        // the caption and the validity all depend on type.
        m_radio->CommitChange();
        OnTypeChanged();
    }
    return handled;
}

void CCalVolumeTypeView::OnTypeChanged()
{
    ApplyShowRules();
    m_wizard->UpdateStartCaption();
    TellValidity();
}

bool CCalVolumeTypeView::AverageCountIsValid()
{
    // A bad count matters only while the mean is chosen; it must not keep the operator from
    // finishing with another choice.
    if (!m_results || m_wizard->type != CCalVolumeWizard::eAverage)
        return true;
    CMMField* field = FindField(154);
    return !field || field->Validate() == 0;
}

void CCalVolumeTypeView::OnFieldError(CMMField* field)
{
    CMMFormView::OnFieldError(field);
    // Called after the base handling, so that this page's own verdict on button 0 comes last.
    TellValidity();
}

void CCalVolumeTypeView::OnFieldErrorCleared(CMMField* field)
{
    CMMFormView::OnFieldErrorCleared(field);
    TellValidity();
}

void CCalVolumeTypeView::TellValidity()
{
    if (m_results)
        m_wizard->OnPageValidity(AverageCountIsValid() ? 0 : 1, this);
}

int CCalVolumeTypeView::OnAverageCountChanged(zEvent*)
{
    TellValidity();
    // Checked before the commit, so an invalid count never reaches averageCount or the statistics.
    if (!AverageCountIsValid())
        return 1; // the means of the count last valid stay shown
    if (CMMField* field = FindField(154))
        field->CommitChange();
    const uint16_t count = m_wizard->averageCount.GetValue();
    // An unchanged count needs no new statistics or texts.
    if (count == m_lastAverage)
        return 1;
    m_lastAverage = count;
    m_wizard->ComputeStatistics(false);
    const std::pair<int, double> texts[] = {{116, m_wizard->lastV1}, {117, m_wizard->lastV2},
                                            {119, m_wizard->meanV1}, {120, m_wizard->meanV2},
                                            {126, m_wizard->devV1},  {127, m_wizard->devV2}};
    for (const auto& [id, value] : texts)
        if (plat::Window* w = GetDlgItem(id))
            w->SetText(Fixed4(value).Text());
    return 1;
}
