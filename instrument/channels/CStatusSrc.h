#pragma once
// The status source of a unit: keeps the last analysis status of the unit
// (the first 72 bytes of every status reply), finds out which of its 13
// status kinds changed and calls each changed kind on every subscribed
// sink, in kind order and then in subscription order. Sinks may leave or
// join while they are being called: no other sink misses a kind or hears it
// twice.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CStr.h"
#include "instrument/channels/CStatusSnk.h"
#include "instrument/channels/SStatusReply.h"

class CInstConfig7310;

class CStatusSrc {
public:
    static constexpr int kKinds = 13;
    enum EKind {
        KindSampleInfo = 0, KindRunState, KindRunStateEx, KindGasText, KindCounters, KindPressure, KindPressure2,
        KindQuantity, KindPo, KindTime, KindStepText, KindCalRevision, KindProgress
    };
    enum ETextId { TextGasVacuum = 8234, TextGasFree = 8235, TextGasHelium = 32422 };

    CStatusSrc(const SUnitStatus& initial, std::shared_ptr<CInstConfig7310> config);
    ~CStatusSrc();
    CStatusSrc(const CStatusSrc&) = delete;
    CStatusSrc& operator=(const CStatusSrc&) = delete;

    // Every status reply of the unit.
    void OnStatus(const SUnitStatus& status);
    // Every kind 0 to 12 to one sink, in kind order.
    void SendAll(CStatusSnk* sink);
    // The analysis state's sample text and flag; the quantity is divided by
    // the mass from now on (by 1.0 when it is not above 0). Kinds 0 and 7 go
    // to every sink.
    void SetSampleInfo(const CStr& text, const CStr& name, uint8_t flag, double mass);

    const SUnitStatus& GetStatus() const { return m_status; }
    const CStr& GetStepText() const { return m_stepText; }
    const CStr& GetGasText() const { return m_gasText; }
    const CStr& GetSampleText() const { return m_sampleText; }
    double GetMassDivisor() const { return m_massDivisor; }
    size_t GetSinkCount() const { return m_sinks.size(); }

    // The text of a gas code (vacuum, free, the unit's gas lists, helium).
    static CStr GasText(uint8_t gasCode, const CInstConfig7310* config);

private:
    friend class CStatusSnk;
    // One notification loop under way: its position, and the sink it brings
    // up to date (none when it goes to every sink).
    struct SLoop {
        std::ptrdiff_t index = 0; // -1 after the first sink left during its call
        CStatusSnk* target = nullptr;
        bool ended = false;
    };

    void Add(CStatusSnk* sink);
    void Remove(CStatusSnk* sink);
    void NotifyKinds(const bool (&kinds)[kKinds]);
    void Send(CStatusSnk* sink, int kind);
    void RebuildStepText();

    SUnitStatus m_status;
    std::shared_ptr<CInstConfig7310> m_config;
    std::vector<CStatusSnk*> m_sinks;
    std::vector<SLoop*> m_loops;
    CStr m_sampleText;
    CStr m_stepText;
    CStr m_gasText;
    double m_massDivisor = 1.0;
    uint8_t m_sampleFlag = 0;
};
