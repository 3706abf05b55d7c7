/*
 * Turns a free-space record into an editable page, with the building done in the constructor. Each
 * field receives the address of a record member and so works on the record itself. The kind radio
 * is made first because most other fields are enabled through it. Optional fields are created
 * where the template has their control, then attached together, and the hub's status locks the
 * page last.
 */
#include "gasads/conditions/CGasAdsFreespace.h"

#include <cmath>

#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "platform/window/Window.h"

namespace {
constexpr int32_t kFreespaceOptLockMask = 7178;
constexpr double kFreespacePlainLimit = 10.0;
} // namespace

CGasAdsFreespaceEditor::CGasAdsFreespaceEditor(int templateId, Hub* hub, CGasAdsFreespace& freeSpace,
                                               CContainer* container, const CFileSpec& file)
    : CMMIEditor(templateId, container, &freeSpace, hub, file), m_freeSpace(freeSpace)
{
    const bool plainAnalysis = freeSpace.IsOptionSet(CGasAdsFreespace::OptionPlainAnalysis);
    // The field made below accepts -10 to 10 in plain mode, so a stored value outside that is
    // zeroed first: 25.0 becomes 0.0, while -10.0 stays. This precedes the snapshot, which
    // therefore starts from a value the field can show.
    if (plainAnalysis && std::fabs(freeSpace.analysisFreeSpace.GetValue()) > kFreespacePlainLimit)
        freeSpace.analysisFreeSpace = DFreespaceVolume(0.0);
    freeSpace.PushSnapshot();
    // Mask 5 lacks the bit of value 2 that mask 7 has, so option 7178 takes that bit out of the
    // lock registration.
    const uint16_t mask = freeSpace.IsOptionSet(kFreespaceOptLockMask) ? 5 : 7;
    const bool allKinds = HasControl(11528);
    auto* type = new CMMRadioField(11521, allKinds ? 11528 : 11525, &freeSpace.freeSpaceType);
    AddField(type);
    AddLockableField(type, mask);
    auto add = [&](CMMField* field, bool lockable) {
        AddField(field);
        if (lockable)
            AddLockableField(field, mask);
        return field;
    };
    // Fields enabled while a kind is chosen.
    auto whileKind = [&](CMMField* field, int kind) { type->EnableWhenSelected(field, 11521 + kind); };
    if (HasControl(11531)) {
        auto* ambient = new CMMNumericEditField<double>(11531, &freeSpace.ambientFreeSpace, 11530, 11532);
        whileKind(add(ambient, true), 2);
    }
    if (HasControl(11534)) {
        auto* analysis =
            new CMMNumericEditField<double>(11534, &freeSpace.analysisFreeSpace, plainAnalysis ? 0 : 11533, 11535);
        if (plainAnalysis)
            analysis->SetRange(-kFreespacePlainLimit, kFreespacePlainLimit);
        whileKind(add(analysis, true), 2);
    }
    if (HasControl(11536)) {
        auto* measure = new CMMCheckField(11536, &freeSpace.measureFlag);
        whileKind(add(measure, true), 0);
        auto* time = new CMMNumericEditField<double>(11540, &freeSpace.evacuationTime, 11537, 11545);
        whileKind(add(time, true), 0);
    }
    if (HasControl(11541)) {
        auto* outgas = new CMMCheckField(11541, &freeSpace.outgasOn);
        whileKind(add(outgas, true), 0);
        auto* duration = new CMMNumericEditField<double>(11543, &freeSpace.outgasDuration, 11542, 11544);
        // The duration follows the outgas box instead of the kind, and it is not registered with
        // the lock mask.
        add(duration, false);
        outgas->EnableWhenChecked(duration);
    }
    // Control 12517 stands for the whole second group; a template that has it needs 12520 and
    // 12523 too.
    if (freeSpace.IsOptionSet(CGasAdsFreespace::OptionSecondMeasured) && HasControl(12517)) {
        whileKind(add(new CMMNumericEditField<double>(12517, &freeSpace.evacuationTime2, 12516, 12518), true), 1);
        whileKind(add(new CMMNumericEditField<double>(12520, &freeSpace.ambientFreeSpace2, 12519, 12521), true), 1);
        whileKind(add(new CMMNumericEditField<double>(12523, &freeSpace.analysisFreeSpace2, 12522, 12524), true), 1);
    }
    AttachFields();
    if (freeSpace.IsOptionSet(CGasAdsFreespace::OptionAltLabels)) {
        // HasControl also answers false without a window, so GetWnd() is not dereferenced when
        // null.
        if (plat::Window* label = HasControl(11530) ? GetWnd()->GetDlgItem(11530) : nullptr)
            label->SetText(CStr(8189).Text());
        if (plat::Window* label = HasControl(11533) ? GetWnd()->GetDlgItem(11533) : nullptr)
            label->SetText(CStr(8190).Text());
    }
    // The other holders of the file answer with its lock state.
    if (Hub* hub = Binding().GetHub()) {
        CodeRequest request(0, CBaseRequest::CodeStatusQuery);
        if (hub->Ask(&Binding(), GetHubKey(), &request) != 0)
            ApplyLockMask(request.m_value, true);
    }
}

CGasAdsFreespaceEditor::~CGasAdsFreespaceEditor() = default;

bool CGasAdsFreespaceEditor::HasControl(int id)
{
    plat::Window* window = GetWnd();
    return window && window->GetDlgItem(id) != nullptr;
}
