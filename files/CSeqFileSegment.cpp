/*
 * Reads and writes one segment of a container file through a cursor, and wraps that cursor in a
 * stream buffer. Read and Write add the cursor to the segment's start and pass the work to the
 * container. End of data and failures go through Close, which detaches the segment and leaves a
 * closed status that later calls return unchanged. The buffer's Fill and Flush are its only way to
 * the segment.
 */
#include "files/CSeqFileSegment.h"

#include <algorithm>

#include "files/CSubsetFile.h"

// Reverses Word. Shifting up and back down extends the sign of both parts: 0x0041 gives kind 1 and
// code 4, closed at the end of data, while a low nibble of 0xF gives kind -1.
SStatusCode SStatusCode::FromWord(uint16_t w)
{
    SStatusCode s;
    s.kind = int8_t(int8_t(w << 4) >> 4);
    s.code = int16_t(int16_t(w) >> 4);
    return s;
}

CSeqFileSegment::~CSeqFileSegment()
{
    // A closed segment has no container and nothing to undo. Otherwise its entry must go, or the
    // list would point to a destroyed object; the writer id is cleared only if this segment still
    // holds it.
    if (m_container) {
        auto& list = m_container->m_segments;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (m_writer && m_container->m_writerId == m_id)
            m_container->m_writerId = 0;
    }
}

// Position, length, last count and id survive closing and can still be queried. A second call just
// replaces the code.
void CSeqFileSegment::Close(int code)
{
    if (m_container) {
        auto& list = m_container->m_segments;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (m_writer && m_container->m_writerId == m_id)
            m_container->m_writerId = 0;
    }
    m_owner = nullptr;
    m_container = nullptr;
    m_writer = 0;
    m_status = {1, int16_t(code)};
}

SStatusCode CSeqFileSegment::Read(void* buffer, uint32_t count, uint32_t* outCount)
{
    if (outCount)
        *outCount = 0;
    if (!m_status.IsGood() || !m_container)
        return m_status;
    // The comparison keeps the unsigned subtraction from wrapping when the cursor is past the end.
    uint32_t want = std::min(count, m_dataLength > m_position ? m_dataLength - m_position : 0u);
    uint32_t got = 0;
    bool ok = want == 0 || m_container->SegmentRead(uint64_t(m_dataStart) + m_position, buffer, want, got);
    m_position += got;
    m_lastCount = got;
    if (outCount)
        *outCount = got;
    // With 10 bytes left and 1024 asked for, a caller with outCount gets 10 and a good status, and
    // the next read closes with CodeEnd. Without outCount the first short read closes at once.
    if (got == count || (outCount && got > 0)) {
        if (!ok)
            Close(CodeStream);
    } else
        Close(CodeEnd);
    return m_status;
}

SStatusCode CSeqFileSegment::Write(const void* buffer, uint32_t count)
{
    if (!m_status.IsGood() || !m_container)
        return m_status;
    // Writing to a segment opened for reading closes it.
    if (!m_writer) {
        Close(CodeStream);
        return m_status;
    }
    int64_t before = -1, after = -1;
    bool ok = m_container->SegmentWrite(uint64_t(m_dataStart) + m_position, buffer, count, before, after);
    // The container reports where the write began and ended, so bytes written before a failure
    // still count. The end only grows: with start 100, length 50 and a write ending at 120, the
    // end passed on stays 150.
    if (before >= 0 && after >= before) {
        m_dataLength = m_container->UpdateSegmentLength(m_id, uint64_t(std::max<int64_t>(
                                                                  after, int64_t(m_dataStart) + m_dataLength)));
        m_position += uint32_t(after - before);
        m_lastCount = uint32_t(after - before);
    }
    if (ok && after - before == int64_t(count)) {
        // Tested after the write, so the block that crosses the limit is already stored; a
        // position of exactly kMaxPosition is still good.
        if (m_position > kMaxPosition)
            Close(CodeTooLong);
    } else
        Close(CodeStream);
    return m_status;
}

// ---- Stream buffer --------------------------------------------------------

CSeqSegmentStreambuff::CSeqSegmentStreambuff(CSeqFileSegmentPtr segment, Form form, size_t size)
    : m_segment(std::move(segment)), m_form(form), m_buffer(std::max<size_t>(1024, size), '\0')
{
    // A reader fills its buffer at once, so construction already moves the segment's cursor, and
    // an empty segment is closed here with CodeEnd.
    if (m_form == Reader) {
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data());
        Fill();
    } else
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

CSeqSegmentStreambuff::~CSeqSegmentStreambuff()
{
    if (m_form == Writer)
        Flush();
}

bool CSeqSegmentStreambuff::Fill()
{
    if (!m_segment || !m_segment->GetStatus().IsGood())
        return false;
    uint32_t got = 0;
    // Passing got makes a short last block count as good, so its bytes reach the stream before the
    // end is reported.
    m_segment->Read(m_buffer.data(), uint32_t(m_buffer.size()), &got);
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
    return got > 0;
}

bool CSeqSegmentStreambuff::Flush()
{
    std::ptrdiff_t n = pptr() - pbase();
    // With nothing pending, the result just tells whether the segment is still good.
    if (n <= 0)
        return m_segment && m_segment->GetStatus().IsGood();
    if (!m_segment)
        return false;
    SStatusCode s = m_segment->Write(pbase(), uint32_t(n));
    if (!s.IsGood() && m_segment->GetLastCount() == 0)
        return false;
    m_flushed += uint64_t(n);
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return s.IsGood();
}

CSeqSegmentStreambuff::int_type CSeqSegmentStreambuff::underflow()
{
    if (m_form != Reader)
        return traits_type::eof();
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!Fill())
        return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

CSeqSegmentStreambuff::int_type CSeqSegmentStreambuff::overflow(int_type ch)
{
    if (m_form != Writer || !Flush())
        return traits_type::eof();
    // Flush has left the put area empty, so there is room for the character. An eof argument asks
    // for the flush alone.
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    // Any value other than eof signals success, so 0 will do.
    return 0;
}

int CSeqSegmentStreambuff::sync()
{
    if (m_form == Writer)
        Flush();
    return 0;
}

// The arguments are ignored and nothing moves; the call serves to report a position. For a writer,
// 2048 characters flushed and 10 pending give 2058.
CSeqSegmentStreambuff::pos_type CSeqSegmentStreambuff::seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode)
{
    if (m_form == Writer)
        return pos_type(off_type(m_flushed + uint64_t(pptr() - pbase())));
    return pos_type(off_type(gptr() - eback()));
}

CSeqSegmentStreambuff::pos_type CSeqSegmentStreambuff::seekpos(pos_type, std::ios_base::openmode)
{
    return pos_type(off_type(0));
}
