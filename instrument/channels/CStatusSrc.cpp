#include "instrument/channels/CStatusSrc.h"

#include <algorithm>

#include "instrument/CInstConfig7310.h"
#include "instrument/channels/RecordBytes.h"

using NRecordBytes::FloatDiffers;

CStatusSrc::CStatusSrc(const SUnitStatus& initial, std::shared_ptr<CInstConfig7310> config)
    : m_status(initial), m_config(std::move(config))
{
    RebuildStepText();
    m_gasText = GasText(m_status.gasCode, m_config.get());
}

CStatusSrc::~CStatusSrc()
{
    // Sinks that outlive the source must not leave it later.
    for (CStatusSnk* s : m_sinks) {
        s->m_subscribed = 0;
        s->m_source = nullptr;
    }
}

CStr CStatusSrc::GasText(uint8_t gasCode, const CInstConfig7310* config)
{
    if (gasCode == 0)
        return CStr(TextGasVacuum);
    if (gasCode == 1)
        return CStr(TextGasFree);
    if (gasCode == 15)
        return CStr(TextGasHelium);
    if (config && gasCode >= 2 && gasCode <= 7)
        return config->GetFirstGasName(gasCode - 2);
    if (config && gasCode >= 8 && gasCode <= 13)
        return config->GetSecondGasName(gasCode - 8);
    return CStr();
}

void CStatusSrc::RebuildStepText()
{
    m_stepText = m_config ? m_config->GetItemText(m_status.stepItem, 4, m_status.stepValues) : CStr();
}

void CStatusSrc::OnStatus(const SUnitStatus& n)
{
    const SUnitStatus& o = m_status;
    bool k[kKinds] = {};
    for (int i = 0; i < 4; ++i)
        k[KindStepText] |= FloatDiffers(n.stepValues[i], o.stepValues[i]);
    k[KindStepText] |= n.stepItem != o.stepItem;
    k[KindRunState] = n.runState != o.runState || (n.runFlag != 0) != (o.runFlag != 0);
    k[KindRunStateEx] = k[KindRunState] || n.runDetail != o.runDetail;
    k[KindGasText] = n.gasCode != o.gasCode;
    if ((n.active != 0) != (o.active != 0))
        for (int kind = KindCounters; kind <= KindTime; ++kind)
            k[kind] = true;
    k[KindCounters] |= n.count1 != o.count1 || n.count2 != o.count2;
    if ((n.pressureValid != 0) != (o.pressureValid != 0))
        k[KindPressure] = k[KindPressure2] = k[KindQuantity] = true;
    k[KindPressure] |= FloatDiffers(n.pressure, o.pressure);
    k[KindPressure2] |= FloatDiffers(n.pressure2, o.pressure2);
    k[KindQuantity] |= FloatDiffers(n.quantity, o.quantity);
    k[KindPo] |= (n.poValid != 0) != (o.poValid != 0) || FloatDiffers(n.po, o.po);
    k[KindTime] |= n.timeSeconds != o.timeSeconds;
    k[KindCalRevision] = n.calRevision != o.calRevision;
    k[KindProgress] = n.progress != o.progress;

    m_status = n;
    if (k[KindStepText])
        RebuildStepText();
    if (k[KindGasText])
        m_gasText = GasText(m_status.gasCode, m_config.get());
    NotifyKinds(k);
}

void CStatusSrc::SetSampleInfo(const CStr& text, const CStr&, uint8_t flag, double mass)
{
    m_sampleText = text;
    m_sampleFlag = flag;
    m_massDivisor = mass > 0 ? mass : 1.0;
    bool k[kKinds] = {};
    k[KindSampleInfo] = k[KindQuantity] = true;
    NotifyKinds(k);
}

void CStatusSrc::NotifyKinds(const bool (&kinds)[kKinds])
{
    SLoop loop;
    m_loops.push_back(&loop);
    for (int kind = 0; kind < kKinds && !loop.ended; ++kind) {
        if (!kinds[kind])
            continue;
        for (loop.index = 0; !loop.ended && loop.index < std::ssize(m_sinks); ++loop.index)
            Send(m_sinks[size_t(loop.index)], kind);
    }
    m_loops.erase(std::find(m_loops.begin(), m_loops.end(), &loop));
}

void CStatusSrc::SendAll(CStatusSnk* sink)
{
    if (!sink)
        return;
    SLoop loop;
    loop.target = sink;
    m_loops.push_back(&loop);
    for (int kind = 0; kind < kKinds && !loop.ended; ++kind)
        Send(sink, kind);
    m_loops.erase(std::find(m_loops.begin(), m_loops.end(), &loop));
}

void CStatusSrc::Send(CStatusSnk* s, int kind)
{
    const SUnitStatus& r = m_status;
    const bool shown = r.active && r.pressureValid;
    switch (kind) {
    case KindSampleInfo: s->OnSampleInfo(m_sampleText, m_sampleFlag); break;
    case KindRunState: s->OnRunState(r.runState, r.runFlag != 0); break;
    case KindRunStateEx: s->OnRunStateEx(r.runState, r.runFlag != 0, r.runDetail); break;
    case KindGasText: s->OnGasText(m_gasText); break;
    case KindCounters: s->OnCounters(r.active != 0, r.count1, r.count2); break;
    case KindPressure: s->OnPressure(shown, r.pressure); break;
    case KindPressure2: s->OnPressure2(shown, r.pressure2); break;
    case KindQuantity: s->OnQuantity(shown, r.quantity / m_massDivisor); break;
    case KindPo: s->OnPo(r.active && r.poValid, r.po); break;
    case KindTime: s->OnTime(r.active != 0, r.timeSeconds); break;
    case KindStepText: s->OnStepText(m_stepText); break;
    case KindCalRevision: s->OnCalRevision(r.calRevision); break;
    case KindProgress: s->OnProgress(r.progress); break;
    default: break;
    }
}

void CStatusSrc::Add(CStatusSnk* sink)
{
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void CStatusSrc::Remove(CStatusSnk* sink)
{
    auto it = std::find(m_sinks.begin(), m_sinks.end(), sink);
    if (it == m_sinks.end())
        return;
    const std::ptrdiff_t p = it - m_sinks.begin();
    m_sinks.erase(it);
    for (SLoop* loop : m_loops) {
        if (loop->target) {
            loop->ended |= loop->target == sink;
        } else if (loop->index >= p) {
            // The loop steps on after this call: step back so that the sink
            // that moved into this place is the next one called.
            --loop->index;
        }
    }
}
