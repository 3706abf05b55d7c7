#pragma once
// What the editor container (CContainer) asks of the file subsystem, which
// stands on the floor above the forms: the document it edits is a subset of
// a sample file, and the hub its frames register on, the user's rights, the
// file types and the file selectors' folders are the subsystem's. The file
// subsystem implements this (files/FileLinks.h) and app/'s start-up
// registers it; the start-up stops naming "SetContainerFiles" when it is
// left unset.
//
// Where the program runs without a file subsystem the answers are those of
// no subsystem: no hub, no restricted user, no companion type, no type name,
// no family, the first unnamed document.

#include <cstdint>
#include <memory>

#include "foundation/FilePath.h"
#include "foundation/CStr.h"
#include "foundation/Hub.h"

class CCoordSubset;

class IContainerFiles {
public:
    virtual ~IContainerFiles() = default;

    // --- the file subsystem ---
    // The hub of the file manager the frames register their files on.
    virtual Hub* GetHub() = 0;
    virtual bool IsRestrictedUser() = 0;
    virtual bool AlwaysOpenEditView() = 0;
    virtual int GetUserType() = 0;
    // The number of the next unnamed document.
    virtual uint32_t NextUnnamedCount() = 0;
    // The file selector of that kind starts in the folder next time (unless
    // its folder is a library).
    virtual void SetSelectorFolder(int kind, const CStr& folder) = 0;
    virtual bool IsCompanionProgramType(uint16_t subsetId) = 0;
    // The file type's name of the subset id.
    virtual CStr GetTypeName(uint16_t subsetId) = 0;
    // The group of the file family with that label; -1 when none has it.
    virtual int GetFamilyGroup(const CStr& label) = 0;

    // --- the document ---
    virtual std::weak_ptr<const void> GetLifetime(CCoordSubset& document) = 0;
    virtual void Delete(CCoordSubset* document) = 0;
    virtual void SetWindowWord(CCoordSubset& document, int32_t value) = 0;
    virtual void SetClosing(CCoordSubset& document, bool on) = 0;
    virtual uint16_t GetSubsetId(CCoordSubset& document) = 0;
    virtual bool IsDefaultDocumentFile(CCoordSubset& document) = 0;
    virtual CFileSpec GetFileSpec(CCoordSubset& document) = 0;
    virtual HubKey GetRootFileKey(CCoordSubset& document) = 0;
    virtual int GetReportItemCount(CCoordSubset& document) = 0;
    virtual CStr GetReportItemName(CCoordSubset& document, int n) = 0;
    virtual uint16_t OpenEditor(CCoordSubset& document, void* container) = 0;
    virtual uint16_t Edit(CCoordSubset& document, void* container) = 0;
    virtual uint16_t OpenReportEditor(CCoordSubset& document, void* container, int part) = 0;
    virtual bool ReadFrom(CCoordSubset& document, const CFileSpec& file, int mode) = 0;
    virtual bool WriteTo(CCoordSubset& document, const CFileSpec& file) = 0;
    virtual bool Refresh(CCoordSubset& document) = 0;
    virtual void OnChanged(CCoordSubset& document, void* source, int flags) = 0;
    // The attributes of the document's file; without a file, none.
    virtual bool HasRootFile(CCoordSubset& document) = 0;
    // Whether the document's file changed on disk since it was read (its
    // save would write over another's change).
    virtual bool IsChangedOnDisk(CCoordSubset&) { return false; }
    virtual CStr GetRootAttributeText(CCoordSubset& document, uint16_t index) = 0;
    virtual void SetRootAttributeText(CCoordSubset& document, uint16_t index, const CStr& text) = 0;
    virtual void CommitRootAttributes(CCoordSubset& document) = 0;
};

// Registered at start-up; the implementation outlives every container.
void SetContainerFiles(IContainerFiles& files);
// The registered implementation; unset, it throws std::logic_error naming
// "SetContainerFiles".
IContainerFiles& ContainerFiles();
