// The calibration page of the unit configuration dialog: read-only texts of
// the calibration dates, the transducer zeros and gains and the calibrated
// volumes; the sections of optional transducers and of the furnace only
// when the unit has them.

#include <cstdio>

#include "forms/CMMFormDialog.h"
#include "foundation/ShownNumber.h"
#include "forms/CMMStaticField.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CUnitsType.h"
#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "adsorptives/InstQuantities.h"
#include "operation/CCalData.h"

namespace cal_page {

constexpr int kTextNever = 32687;
constexpr int kTextGainPercent = 32708;
constexpr int kTextPoZeroLabel = 32419;
constexpr int kTextPoGainLabel = 32420;

CStr Never() { return CStr(kTextNever); }

// An empty stamp stands for a calibration that was never made and gives the "never" text.
// Formatting works on a copy, so the stored date stays as it is.
CStr DateText(const CTimeStamp& date)
{
    if (date.IsEmpty())
        return Never();
    CTimeStamp copy = date;
    return copy.FormatLocale();
}

// Block zeros are stored with a bias added, so a word equal to its bias shows as a zero of 0. D
// selects the pressure quantity that formats the difference, and the callers use a different one
// for each range.
template <class D>
CStr ZeroText(float word, float bias)
{
    const float zero = word - bias;
    return FormatValueAndUnit(D(double(zero)));
}

// Shows a gain relative to its nominal value: a word of 0.0102 with nominal 0.01 gives about 102
// for the percent text. The nominal must not be zero; the callers pass fixed constants.
CStr GainText(float word, float nominal)
{
    const float ratio = word / nominal;
    return CStr(wformat(CStr(kTextGainPercent)) % (double(ratio) * 100.0));
}

CStr VolumeText(double value)
{
    return ShownNumber(value, 'f', 4);
}

// The label text has a placeholder for the pressure unit, filled from the base units when the page
// is built.
CStr PoLabel(int textId)
{
    return CStr(wformat(CStr(textId)) % GetBaseUnits().GetUnitsLabel(CUnitsList(GasPo_T::Instance()), false));
}

} // namespace cal_page

using namespace cal_page;

void CCalData::AddConfigPage(CMMFormDialog* dialog)
{
    if (!dialog)
        return;
    // An empty text leaves the control's own caption alone, which is how label controls such as
    // 135 are merely made visible. Passing show as false does not hide a control; it leaves the
    // visibility untouched.
    auto add = [&](uint32_t control, const CStr& text, bool show) {
        auto* field = new CMMStaticField(control);
        dialog->AddField(field);
        if (!text.IsEmpty())
            field->SetText(text);
        if (show)
            field->Show(true);
    };
    const SCalBlock& b = m_block;
    const bool scaleSet = !m_dates[CalDatePressureScale].IsEmpty();
    const bool zeroSet = !m_dates[CalDatePressureZero].IsEmpty();

    add(108, DateText(m_dates[CalDateManifoldTemp]), false);
    add(109, scaleSet ? DateText(m_dates[CalDatePressureZero]) : Never(), false);
    if (scaleSet)
        add(133, ZeroText<DPressure2>(b.GetF32(SCalBlock::MasterZero), SCalBlock::kMasterBias), false);
    add(110, DateText(m_dates[CalDatePressureScale]), false);
    if (scaleSet)
        add(111, GainText(b.GetF32(SCalBlock::MasterGain), 0.01f), false);
    add(112, DateText(m_dates[CalDateVacuumGauge]), false);

    // The three low ranges follow one pattern: zeros depend on the zero date, gains on the scale
    // date. The nominal gain drops tenfold per range, from 1e-4 through 1e-5 to 1e-6, and must
    // match the word it divides.
    if (HasOption(Option10Range)) {
        add(135, CStr(), true);
        add(136, zeroSet ? ZeroText<DPressure4>(b.GetF32(SCalBlock::Zero10), SCalBlock::Zero10Bias()) : Never(), true);
        add(137, CStr(), true);
        add(138, scaleSet ? GainText(b.GetF32(SCalBlock::Gain10), 1e-4f) : Never(), true);
    }
    if (HasOption(Option1Range)) {
        add(143, CStr(), true);
        add(144, zeroSet ? ZeroText<DPressure5>(b.GetF32(SCalBlock::Zero1), SCalBlock::kZero1Bias) : Never(), true);
        add(145, CStr(), true);
        add(146, scaleSet ? GainText(b.GetF32(SCalBlock::Gain1), 1e-5f) : Never(), true);
    }
    if (HasOption(Option01Range)) {
        add(139, CStr(), true);
        add(140, zeroSet ? ZeroText<DPressure6>(b.GetF32(SCalBlock::Zero01), SCalBlock::kZero01Bias) : Never(), true);
        add(141, CStr(), true);
        add(142, scaleSet ? GainText(b.GetF32(SCalBlock::Gain01), 1e-6f) : Never(), true);
    }
    // The Po zero and gain depend on their own dates, not on the two flags above. Without a date
    // the date field says "never" and no value field is added.
    if (HasOption(OptionPo)) {
        add(127, PoLabel(kTextPoZeroLabel), true);
        add(124, DateText(m_dates[CalDatePoZero]), true);
        if (!m_dates[CalDatePoZero].IsEmpty())
            add(134, ZeroText<DPressure2>(b.GetF32(SCalBlock::PoZero), SCalBlock::kPoBias), true);
        add(128, PoLabel(kTextPoGainLabel), true);
        add(125, DateText(m_dates[CalDatePoScale]), true);
        if (!m_dates[CalDatePoScale].IsEmpty())
            add(126, GainText(b.GetF32(SCalBlock::PoGain), 0.01f), true);
    }
    if (HasOption(OptionFurnace)) {
        add(114, CStr(), true);
        add(113, DateText(m_dates[CalDateSampleTemp]), true);
        // A date still equal to the default adds neither label nor date, instead of showing
        // "never".
        if (!m_dates[CalDateFurnaceResistance].Equals(DefaultCalibrationDate())) {
            add(131, CStr(), true);
            add(129, DateText(m_dates[CalDateFurnaceResistance]), true);
        }
        if (!m_dates[CalDateFurnaceVoltage].Equals(DefaultCalibrationDate())) {
            add(132, CStr(), true);
            add(130, DateText(m_dates[CalDateFurnaceVoltage]), true);
        }
    }
    add(107, DateText(m_dates[CalDateVolume]), false);
    // Volumes appear as bare numbers with four decimals. The reference volume comes from its own
    // member, not from the block.
    add(115, VolumeText(b.GetF32(SCalBlock::SysVolume1)), false);
    add(116, VolumeText(b.GetF32(SCalBlock::SysVolume2)), false);
    add(117, VolumeText(m_referenceVolume), false);
}
