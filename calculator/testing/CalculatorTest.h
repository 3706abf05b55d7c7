#pragma once
// The common fixture of the calculator's tests: the start-up state of the
// program (SI units, the property catalogue, the unit lists) with the fluid
// library replaced by the recording fake, and a period-decimal number format.

#include <gtest/gtest.h>

#include <memory>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/State.h"
#include "calculator/testing/FakeFluidLibrary.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"
#include "calculator/shell/SmallDialogs.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"

namespace praxol::testing {

// A one-component fluid as the fake library answers for it (library units).
struct FluidValues {
    double Tc = 190.564, pc = 4599.2, Dc = 10.139;
    double Tmin = 90.6941, Tmax = 625, Dmax = 40.072, pmax = 1000000;
    double molarMass = 16.0428;
    double hc = 10000, sc = 50;
};

class CalculatorTest : public ::testing::Test {
protected:
    std::unique_ptr<FakeFluidLibrary> fake;
    // The message boxes shown, and the answer a Yes/No box gets.
    std::vector<std::string> boxes;
    plat::MsgAnswer yesNoAnswer = plat::MsgAnswer::Yes;

    void SetUp() override
    {
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            boxes.push_back(plat::Utf16ToUtf8(box.text));
            return box.buttons == plat::MsgButtons::YesNo ? yesNoAnswer : plat::MsgAnswer::Ok;
        });
        // The calculator's own windows (notices) are recorded the same way and closed with OK.
        plat::Dialog::SetModalHook([this](plat::Dialog& d) {
            const plat::Window* label = d.GetDlgItem(SmallDialogIds::ErrorLabel);
            boxes.push_back(plat::Utf16ToUtf8(label ? label->GetText() : d.GetText()));
            d.OnOK();
        });
        plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','});
        fake = std::make_unique<FakeFluidLibrary>();
        BuildStartupState();
    }
    void TearDown() override
    {
        fake.reset();
        ResetState();
        plat::SetUserNumberFormat(std::nullopt);
        plat::SetMessageBoxHook(nullptr);
        plat::Dialog::SetModalHook(nullptr);
    }

    // Makes the current substance one fluid that the fake answers for.
    void UseFluid(const FluidValues& v = {})
    {
        ComponentCount = 1;
        BulkComposition = {};
        BulkComposition[0] = 1;
        fake->SetAnswer("PxCriticalPoint", [v](const PxCall& c) {
            c.SetReal(1, v.Tc);
            c.SetReal(2, v.pc);
            c.SetReal(3, v.Dc);
            c.SetInt(4, 0);
        });
        auto limits = [v](size_t first) {
            return [v, first](const PxCall& c) {
                c.SetReal(first, v.Tmin);
                c.SetReal(first + 1, v.Tmax);
                c.SetReal(first + 2, v.Dmax);
                c.SetReal(first + 3, v.pmax);
                c.SetInt(first + 4, 0);
            };
        };
        fake->SetAnswer("PxFluidLimits", limits(5));
        fake->SetAnswer("PxMixtureLimits", limits(5));
        fake->SetAnswer("PxMolarMass", [v](const PxCall& c) { c.SetReal(1, v.molarMass); });
        fake->SetAnswer("PxEnthalpy", [v](const PxCall& c) { c.SetReal(3, v.hc); });
        fake->SetAnswer("PxEntropy", [v](const PxCall& c) { c.SetReal(3, v.sc); });
    }
};

} // namespace praxol::testing
