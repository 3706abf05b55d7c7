/*
 * Writes a segment and its record as a pair and takes the segment changes back when either step
 * fails.
 */
#include "files/RecordSegmentWrite.h"

#include "files/CSubsetFile.h"

bool WriteRecordWithSegment(CSubsetFile* file, bool ownFile, uint16_t& segmentId,
                            const std::function<bool()>& writeSegment, const std::function<bool()>& writeRecord)
{
    const uint16_t held = segmentId;
    bool ok = writeSegment();
    const uint16_t written = segmentId;
    // A deletion reaches the disk with the next write, here the record's.
    const bool dropped = ok && ownFile && held != 0 && held != written;
    if (dropped)
        file->DeleteSubset(held);
    if (ok)
        ok = writeRecord();
    if (!ok) {
        if (dropped)
            file->UndoDelete(held);
        // Also reached when writeSegment itself failed after setting a new id.
        if (written != held && written != 0)
            file->DeleteSubset(written);
    }
    // A record written to another file leaves the caller's id unchanged.
    if (!ok || !ownFile)
        segmentId = held;
    return ok;
}
