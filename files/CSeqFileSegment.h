#pragma once
// Sequential segments: blocks with ids from 2000 up that are read or
// written through a cursor, and a stream buffer on top of it so that a data
// container streams itself through an ordinary binary stream.

#include <cstdint>
#include <memory>
#include <streambuf>
#include <vector>

class CBaseMMI;
class CSubsetFile;

// Kind (4 bits): 5 good (new), 4 good, 1 closed; code (12 bits): the reason.
struct SStatusCode {
    int8_t kind = 5;
    int16_t code = 0;
    bool IsGood() const { return kind == 4 || kind == 5; }
    uint16_t Word() const { return uint16_t((kind & 0x0F) | ((code & 0x0FFF) << 4)); }
    static SStatusCode FromWord(uint16_t w);
};

class CSeqFileSegment {
public:
    enum Code {
        CodeContainerGone = 0, CodeNotRegistered = 1, CodeWriterOpen = 2, CodeNoEntry = 3, CodeEnd = 4,
        CodeStream = 5, CodeNoId = 6, CodeTooLong = 8, CodeCannotWrite = 9
    };
    static constexpr uint32_t kMaxPosition = 40100000;

    CSeqFileSegment(const CSeqFileSegment&) = delete;
    CSeqFileSegment& operator=(const CSeqFileSegment&) = delete;
    // Takes itself out of its container's list.
    virtual ~CSeqFileSegment();

    // With an out count a partial read is good.
    SStatusCode Read(void* buffer, uint32_t count, uint32_t* outCount = nullptr);
    SStatusCode Write(const void* buffer, uint32_t count);
    void Close(int code);

    SStatusCode GetStatus() const { return m_status; }
    uint16_t GetId() const { return m_id; }
    uint32_t GetPosition() const { return m_position; }
    uint32_t GetDataStart() const { return m_dataStart; }
    uint32_t GetDataLength() const { return m_dataLength; }
    uint32_t GetLastCount() const { return m_lastCount; }
    bool IsWriter() const { return m_writer != 0; }
    CSubsetFile* GetContainer() const { return m_container; }
    CBaseMMI* GetOwner() const { return m_owner; }

protected:
    CSeqFileSegment() = default;

private:
    friend class CSubsetFile;

    CBaseMMI* m_owner = nullptr;
    CSubsetFile* m_container = nullptr;
    uint32_t m_dataStart = 0;
    uint32_t m_dataLength = 0;
    uint32_t m_position = 0;
    uint32_t m_lastCount = 0;
    SStatusCode m_status;
    uint16_t m_id = 0;
    uint16_t m_writer = 0;
};

class CReadSegment : public CSeqFileSegment {};
class CWriteSegment : public CSeqFileSegment {};

using CSeqFileSegmentPtr = std::shared_ptr<CSeqFileSegment>;

class CSeqSegmentStreambuff : public std::streambuf {
public:
    enum Form { Reader, Writer };
    CSeqSegmentStreambuff(CSeqFileSegmentPtr segment, Form form, size_t size);
    ~CSeqSegmentStreambuff() override;

protected:
    int_type underflow() override;
    int_type overflow(int_type ch) override;
    int sync() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    bool Fill();
    bool Flush();

    CSeqFileSegmentPtr m_segment;
    Form m_form;
    std::vector<char> m_buffer;
    uint64_t m_flushed = 0;
};
