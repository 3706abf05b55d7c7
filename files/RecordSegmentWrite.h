#pragma once

#include <cstdint>
#include <functional>

class CSubsetFile;

// A record that names a segment of its own is written as a pair: the new
// segment first, then the record, with the old segment deleted by the same
// write, so that the file holds either the old pair or the new one. When the
// record cannot be written the old segment is kept and the new one goes
// again. `segmentId` is what `writeSegment` sets; afterwards it names the
// segment the record in the record's own file names (`ownFile`). Answers
// whether both were written.
bool WriteRecordWithSegment(CSubsetFile* file, bool ownFile, uint16_t& segmentId,
                            const std::function<bool()>& writeSegment, const std::function<bool()>& writeRecord);
