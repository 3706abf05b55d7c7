#pragma once
// The editor container frame (a document window) as the main frame keeps
// it: asked to close and to save, and asked for the subset it shows and the
// MDI child it lives in.

#include <cstdint>

namespace plat { class MdiChild; }
class CCoordSubset;

class CContainer {
public:
    virtual ~CContainer() = default;
    // Answer false to refuse (a field in error, the user cancelled).
    virtual bool Close() = 0;
    virtual int Save(int flag) = 0;
    virtual CCoordSubset* GetSubset() = 0;
    virtual uint16_t GetSubsetType() = 0;
    virtual plat::MdiChild* GetChildFrame() = 0;
    // The innermost container whose window holds the child (this one by default).
    virtual CContainer* GetInnermost(plat::MdiChild* /*child*/) { return this; }
    virtual void CommitPendingEdit() {}
    virtual bool IsNewDocument() const { return false; }
    virtual void SetNewDocument(bool) {}
    virtual void Activate();
};
