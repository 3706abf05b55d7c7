#pragma once
// What the unit's start-up and controllers use of a running chemisorption
// analysis: the control operations of the analysis state, the layout of the
// analysis parameter record it builds and the lists it collects from the
// unit's replies. The analysis state itself belongs to the chemisorption
// run and implements these.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace NChemiParams {
constexpr uint32_t kRecordSize = 16848;
constexpr uint32_t kFirstTask = 16;
constexpr uint32_t kKind1Size = 16096; // the isotherm task
constexpr uint32_t kKind2Size = 32;
constexpr uint32_t kKind3To5Size = 24;
// Fields of a kind 1 task.
constexpr uint32_t kSecondList = 8;  // u8
constexpr uint32_t kReference = 32;  // f32
constexpr uint32_t kNoFreeSpace = 40; // u8
constexpr uint32_t kTargetCount = 64; // u16
constexpr uint32_t kTargets = 72;     // 8 bytes each {f32 pressure, u16 value}
} // namespace NChemiParams

class CAnalysisStateInterface {
public:
    virtual ~CAnalysisStateInterface() = default;
    virtual void Abort() = 0;             // operations message 12
    virtual void OperatorCommand10() = 0; // message 10
    virtual void OperatorCommand11() = 0; // message 11
    virtual void OperatorCommand9() = 0;  // message 9

    // What the prompts of the analysis wizard's header carry out: one
    // action per prompt kind 0 to 3, the choice offered for a port, and
    // whether a kind offers a choice per port.
    virtual void PromptAction0() {}
    virtual void PromptAction1() {}
    virtual void PromptAction2() {}
    virtual void PromptAction3() {}
    virtual uint8_t DefaultChoice(int /*kind*/, int /*port*/) { return 0; }
    virtual bool OffersPortChoiceKind0() { return true; }
    virtual bool OffersPortChoiceKind1And2() { return true; }
    virtual bool OffersPortChoiceKind3() { return true; }
};

// One point list as the analysis state collects it from replies 102 and
// 104: the reply's list is cumulative, and only the records past those
// already held are appended.
class CAnalysisPointList {
public:
    struct Point {
        float pressure;
        float quantity;
        uint16_t index;
    };
    // reply: u16 count at 0, then records of 16 bytes from offset 8; length
    // is the reply's length (records past it are not read).
    size_t AppendFromReply(const uint8_t* reply, uint32_t length);
    const std::vector<Point>& GetPoints() const { return m_points; }

private:
    std::vector<Point> m_points;
};
