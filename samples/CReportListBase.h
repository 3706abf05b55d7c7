#pragma once
// The report list of a document type, owned by the file subsystem under a
// subset id. (Only what the file subsystem needs: before deleting a list
// at exit it marks its table and tells it to shut down.)

#include <cstdint>

class CReportListBase {
public:
    virtual ~CReportListBase() = default;
    // Tells the list's table that the program is ending.
    virtual void ShutDown() { m_shutDown = 1; }
    uint16_t m_tableFlag = 0;
    uint16_t m_shutDown = 0;
};
