#pragma once
// The metals library: a subset of the material document (subset id 507)
// holding one metal table, from which a sample's active metals take their
// values when the user names a metal. Its editor is the metal table
// editor in library mode, in an editor container of its own.
//
// Record: version byte 1, then the metal table's record (its own version
// byte and body). A record that does not read as one (as the bare list of
// names the library kept before) gives the ten built-in metals.

#include "chemisorption/documents/Metal.h"
#include "files/CCoordSubset.h"

class CContainer;

class MetalSubset : public CCoordSubset {
public:
    static constexpr uint16_t SubsetId = 507;
    static constexpr int EditorTemplateId = 1376;
    static constexpr int TextWindowTitle = 3196;

    explicit MetalSubset(CCoordSubset* parent);
    ~MetalSubset() override;

    uint16_t GetSubsetId() const override { return SubsetId; }
    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // The library-mode editor on template 1376 in the container; 0 when the
    // template is missing.
    uint16_t Edit(void* container) override;
    // Brings the library's window to the front, or opens it.
    plat::Window* OpenWindow() override;

    MetalTable& GetTable() { return m_table; }
    const MetalTable& GetTable() const { return m_table; }
    CContainer* GetWindow() const { return m_window; }

    // The library the program uses (the newest one made, while it lives).
    static MetalSubset* GetLibrary();

private:
    class WindowWatch;
    MetalTable m_table;
    CContainer* m_window = nullptr;
    std::unique_ptr<WindowWatch> m_watch;
};
