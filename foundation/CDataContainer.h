#pragma once
// Persistent objects. CBaseDataContainer is the bare interface (defaults,
// read, write, exact size); CDataContainer puts a version byte in front of
// the body, refuses newer versions unless told otherwise, and keeps a stack
// of written snapshots that editors use to cancel an edit.

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/MetaMarkers.h"

class CBaseDataContainer {
public:
    virtual ~CBaseDataContainer() = default;
    virtual void SetDefaults() = 0;
    // ReadBody; when it fails the object falls back to its defaults.
    virtual bool Read(std::istream& in);
    virtual bool Write(std::ostream& out) const;
    // Exactly the bytes Write puts out.
    virtual uint32_t GetStreamSize() const = 0;
    virtual bool ReadBody(std::istream& in) = 0;
    virtual bool WriteBody(std::ostream& out) const = 0;
};

// The bytes `record` writes, when reading them into `into` takes all of
// them, alone, and gives what `same` accepts; empty otherwise. A reader that
// finds these very bytes next may step past them and take that record.
std::string BytesThatReadBack(const CBaseDataContainer& record, CBaseDataContainer& into,
                              const std::function<bool()>& same);

class CDataContainer : public CBaseDataContainer, public NMeta::IsDataContainer {
public:
    CDataContainer() = default;
    // Copies only the version byte; snapshots are never copied.
    CDataContainer(const CDataContainer& other);
    CDataContainer& operator=(const CDataContainer& other);
    ~CDataContainer() override;

    bool Read(std::istream& in) override;
    bool Write(std::ostream& out) const override;

    virtual uint8_t GetVersion() const { return 1; }
    // Consulted only for a stored version above GetVersion.
    virtual bool AcceptsVersion(uint8_t /*storedVersion*/) const { return false; }

    virtual void PushSnapshot();
    virtual void RestoreSnapshot();
    virtual bool HasSnapshot() const { return !m_snapshots.empty(); }
    virtual void ClearSnapshots();
    virtual void DropSnapshot();

    virtual bool IsEditable() const { return true; }

    // Report hooks; the report system's types are opaque here.
    virtual int AddToReport(void* /*item*/, void* /*model*/, void* /*exportOptions*/, int row) { return row; }
    virtual void* AddReportSection(void* /*context*/, void* /*model*/, void* previous) { return previous; }
    virtual void OnHook(void* /*argument*/) {}

    // The version byte: GetVersion after Write, the stored version after Read
    // (also while ReadBody runs).
    uint8_t GetStoredVersion() const { return m_version; }

    // Expires when this object is destroyed: a window that was handed the
    // object by plain pointer keeps this to learn that it is gone. Copies
    // have their own.
    std::weak_ptr<const void> GetLifetime() const;

protected:
    struct Snapshot {
        uint32_t size = 0;
        std::vector<char> bytes;
    };
    // A vector: an empty one takes no memory, and most containers never
    // keep a snapshot.
    std::vector<std::unique_ptr<Snapshot>> m_snapshots;
    mutable uint8_t m_version = 0;

private:
    mutable std::shared_ptr<const char> m_lifetime; // made when first asked for
};
