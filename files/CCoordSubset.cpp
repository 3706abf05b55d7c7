/*
 * Ties a document, a root subset with nested children, to the container file that stores it. File
 * access goes through the root's m_file, so children share its state, errors and options. The
 * CFileManager behind the hub opens and releases files with the subset as holder. Reads, writes
 * and hub requests do nothing until AttachAndRead or RefreshRegistration has set m_open. WriteTo
 * saves in place or through WriteToOtherFile, after which a root document normally continues on
 * the new file. The factory functions map subset ids to creators and pick the main subset of a
 * file from the ids it contains.
 */
#include "files/CCoordSubset.h"

#include "forms/CContainer.h"

#include "files/CFileManager.h"
#include "files/CSubsetFile.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "platform/os/Files.h"
#include "platform/os/RunLock.h"

#include <cerrno>

namespace {
constexpr int kTextReadOnlyFile = 1398;
constexpr int kTextFolderMissing = 2646;
constexpr int kTextNotWritable = 2647;
constexpr int kTextHeldByRun = 2648;

struct SubsetType {
    SubsetCreator creator;
    // Used by OpenMainSubset: 4 goes before 3, and 3 before all other values, which are compared
    // with each other by size.
    int priority = 0;
};

std::map<uint16_t, SubsetType>& SubsetTypeRegistry()
{
    static std::map<uint16_t, SubsetType> registry;
    return registry;
}

bool SamePathNoCase(const CStr& a, const CStr& b) { return a.CompareNoCase(b) == 0; }
} // namespace

std::function<CCoordSubset*(uint16_t id)> CCoordSubset::s_defaultDocument;
std::function<CStr(int32_t typeCode)> CCoordSubset::s_fileTypeMask;

// A child takes its parent's hub and opens no file; it enters itself in the parent's set, which
// the destructor undoes.
CCoordSubset::CCoordSubset(CCoordSubset* parent) : CFileMMI(parent ? parent->GetHub() : nullptr), m_parent(parent)
{
    if (m_parent)
        m_parent->m_children.insert(this);
}

CCoordSubset::CCoordSubset(Hub* hub) : CFileMMI(hub) {}

CCoordSubset::CCoordSubset(Hub* hub, const CFileSpec& fileSpec, int mode, int flags) : CFileMMI(hub), m_spec(fileSpec)
{
    CFileManager* manager = GetManager();
    // A document on a read-only file opens for reading: it shows the file
    // and can be saved elsewhere, not in place.
    const int disposition = mode == 4 && fileSpec.FileExists() && !fileSpec.IsWritable(false) ? 3 : 2;
    if (manager)
        m_file = manager->OpenFile(this, fileSpec, mode, uint16_t(flags), disposition);
    if (m_file && fileSpec.FileExists() && manager) {
        // Attributes the file already has are kept; empty ones are filled from the manager.
        // Attribute 8 falls back on attribute 0, so with "A" in 0 and nothing for 8 in either
        // place, 8 becomes "A".
        if (m_file->GetAttributeText(0).IsEmpty())
            m_file->SetAttributeText(0, manager->GetFileAttribute(fileSpec, 0));
        if (m_file->GetAttributeText(8).IsEmpty()) {
            m_file->SetAttributeText(8, manager->GetFileAttribute(fileSpec, 8));
            if (m_file->GetAttributeText(8).IsEmpty())
                m_file->SetAttributeText(8, m_file->GetAttributeText(0));
        }
    }
    // Has to follow the attribute filling above, because the choice depends on attributes 0 and 8.
    ChooseOptions();
}

// Unlinks the subset on both sides. Children are not deleted here; their parent pointer is cleared
// so that GetRoot does not follow it into a destroyed object.
CCoordSubset::~CCoordSubset()
{
    if (m_parent)
        m_parent->m_children.erase(this);
    for (CCoordSubset* child : m_children)
        child->m_parent = nullptr;
    if (CFileManager* manager = GetManager())
        manager->ReleaseHolder(this);
    m_file = nullptr;
}

// Null when there is no hub or the hub is not a file manager, so callers test the result.
CFileManager* CCoordSubset::GetManager() const { return dynamic_cast<CFileManager*>(m_hub); }

// Gives a root its own copy of a registered option set; children use the root's. With companion
// type 0 and a non-empty attribute 8, that name alone decides. Otherwise attribute 0 decides, and
// the default set is used only if it is empty. An unregistered name leaves m_options as it was,
// and if that is null GetSubsetOptions answers an empty set.
void CCoordSubset::ChooseOptions()
{
    if (m_parent)
        return;
    CFileManager* manager = GetManager();
    auto copy = [this](const CStr& name) {
        if (CSubsetOptionsPtr p = GetSubsetOptionsFor(name))
            m_options = std::make_unique<CSubsetOptions>(*p);
    };
    CStr attr0 = m_file ? m_file->GetAttributeText(0) : CStr();
    CStr attr8 = m_file ? m_file->GetAttributeText(8) : CStr();
    if (manager && manager->IsCompanionProgramType(0) && !attr8.IsEmpty()) {
        if (IsSubsetOptionsRegistered(attr8))
            copy(attr8);
        return;
    }
    if (!attr0.IsEmpty()) {
        if (!IsSubsetOptionsRegistered(attr0))
            return;
        // A name that has options but is unknown to the manager is replaced by the manager's type
        // name for id 0.
        CStr name = manager && !manager->IsKnownTypeName(attr0) ? manager->GetTypeName(0) : attr0;
        copy(name);
        return;
    }
    if (CSubsetOptionsPtr p = GetDefaultSubsetOptions())
        m_options = std::make_unique<CSubsetOptions>(*p);
}

CCoordSubset* CCoordSubset::GetRoot()
{
    CCoordSubset* s = this;
    while (s->m_parent)
        s = s->m_parent;
    return s;
}

const CCoordSubset* CCoordSubset::GetRoot() const
{
    const CCoordSubset* s = this;
    while (s->m_parent)
        s = s->m_parent;
    return s;
}

CSubsetFile* CCoordSubset::GetRootFile() const { return GetRoot()->m_file; }

HubKey CCoordSubset::GetRootFileKey() const
{
    CSubsetFile* file = GetRootFile();
    return file ? file->GetFileKey() : HubKey();
}

// Falls back on the path given at construction, so a message about a file that did not open can
// still name it.
CFileSpec CCoordSubset::GetFileSpec() const
{
    CSubsetFile* file = GetRootFile();
    return file ? file->GetFileSpec() : m_spec;
}

// The mode in which the root holds its file, as the hub knows it; 0 without a file or hub.
int32_t CCoordSubset::GetFileState() const
{
    const CCoordSubset* root = GetRoot();
    if (!root->m_file || !m_hub)
        return 0;
    return m_hub->GetMode(const_cast<CCoordSubset*>(root), root->m_file->GetFileKey());
}

int CCoordSubset::GetFileError() const
{
    CSubsetFile* file = GetRootFile();
    return file ? file->GetLastError() : 0;
}

CStr CCoordSubset::GetFileLabel() const
{
    CSubsetFile* file = GetRootFile();
    if (!file)
        return CStr();
    CStr label = file->GetAttributeText(0);
    return label.IsEmpty() ? file->GetAttributeText(8) : label;
}

// Wider than the test in WriteTo: state 9 counts as editable here, but only 4 and 10 can be saved
// in place.
bool CCoordSubset::IsEditable() const
{
    int32_t state = GetFileState();
    return state == 4 || state == 9 || state == 10;
}

// Registers the subset with the hub and loads its data. The file is reopened for writing before
// that, if it is on disk and not read-only. A failed read sets the defaults, so the document is
// open either way.
void CCoordSubset::AttachAndRead()
{
    CSubsetFile* file = GetRootFile();
    if (file && m_hub) {
        m_open = 1;
        if (!file->IsReadOnly() && file->IsOnDisk())
            file->ReopenReadWrite();
        m_ownKey = Register(GetSubsetId(), file->GetFileSpec().GetFullPath(), 1);
        OnFileAttached(file);
        if (!file->ReadSubset(this, true))
            SetDefaults();
    }
    m_derivedTypes.clear();
    RegisterDerivedFileTypes();
}

// Does the same registration as AttachAndRead but reads nothing, so the data in memory stays as it
// is.
void CCoordSubset::RefreshRegistration()
{
    CSubsetFile* file = GetRootFile();
    if (file && m_hub) {
        m_open = 1;
        m_ownKey = Register(GetSubsetId(), file->GetFileSpec().GetFullPath(), 1);
        OnFileAttached(file);
    }
    m_derivedTypes.clear();
    RegisterDerivedFileTypes();
}

// Answers 2 for whatever it does not handle. On the file's key, a register request of type 3 gets
// 1, and type 4 gets 0 only if this document has the file in state 4 and does not share it. On its
// own key, in state 4 or 9, a data request is served by writing the subset into the request's
// stream: 1 if that worked, else 0.
int CCoordSubset::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    if (!m_open || !request)
        return 2;
    HubKey fileKey = GetRootFileKey();
    if (!fileKey.IsNull() && key == fileKey) {
        if (request->m_code != CBaseRequest::CodeRegister)
            return 2;
        if (request->m_type == 3)
            return 1;
        if (request->m_type == 4)
            return GetFileState() == 4 && !SharesItsFile() ? 0 : 1;
        return 2;
    }
    int32_t state = GetFileState();
    if (key == m_ownKey && request->m_code == CBaseRequest::CodeData && (state == 4 || state == 9)) {
        auto* data = dynamic_cast<CDataRequest*>(request);
        if (request->m_carrier != CBaseRequest::CarrierData || !data)
            return 0;
        return Write(data->GetStream()) ? 1 : 0;
    }
    return 2;
}

// The manager's error comes first, and the file's own is used if that is 0. Nothing is shown for
// an open document or an error the user has already been told.
int CCoordSubset::ReportOpenError()
{
    if (m_open)
        return 0;
    CFileManager* manager = GetManager();
    int code = manager ? manager->GetLastError() : 0;
    // The file that could not be opened has told why.
    if (code != 0 && manager->IsLastErrorTold())
        return 0;
    if (code == 0)
        code = GetFileError();
    return CUserMessage().FileErrorForSpec(code, GetFileSpec());
}

// A 0 from an open document with a file means that the defaults were set, not that the old data
// was kept.
uint16_t CCoordSubset::ReadFromFile(CSubsetFile* file)
{
    if (!m_open || !file)
        return 0;
    uint16_t ok = file->ReadSubset(this, true);
    if (!ok)
        SetDefaults();
    return ok;
}

int CCoordSubset::WriteToFile(CSubsetFile* file)
{
    if (!m_open || !file)
        return 0;
    return file->WriteSubset(this);
}

// Loads the data of another file without moving the document to it: the other file is released
// again and m_file stays. An empty path or the document's own path rereads its own file.
bool CCoordSubset::ReadFrom(const CFileSpec& fileSpec, int mode)
{
    if (!m_open)
        return false;
    CSubsetFile* root = GetRootFile();
    if (fileSpec.IsEmpty() || (root && SamePathNoCase(fileSpec.GetFullPath(), root->GetFileSpec().GetFullPath())))
        return ReadFromFile(root) != 0;
    CFileManager* manager = GetManager();
    CSubsetFile* other = manager ? manager->OpenFile(this, fileSpec, mode, 0, 1) : nullptr;
    if (!other)
        return false;
    // The document's own attributes 0 and 8 are kept over the read and put back, unless they were
    // empty.
    CStr a0 = root ? root->GetAttributeText(0) : CStr();
    CStr a8 = root ? root->GetAttributeText(8) : CStr();
    uint16_t ok = ReadFromFile(other);
    if (root) {
        if (!a0.IsEmpty())
            root->SetAttributeText(0, a0);
        if (!a8.IsEmpty())
            root->SetAttributeText(8, a8);
    }
    manager->ReleaseFile(this, other);
    return ok != 0;
}

bool CCoordSubset::WriteTo(const CFileSpec& fileSpec)
{
    if (!m_open)
        return false;
    CSubsetFile* root = GetRootFile();
    bool sameFile = fileSpec.IsEmpty() || (root && SamePathNoCase(fileSpec.GetFullPath(), root->GetFileSpec().GetFullPath()));
    if (!sameFile)
        return WriteToOtherFile(fileSpec);
    int32_t state = GetFileState();
    if (state != 4 && state != 10)
        return false;
    // Rewinds the stream where it can. The result is ignored because state 10 can be saved too,
    // though Refresh acts only in state 4.
    Refresh();
    if (root && SavesUnasked())
        root->AskChangeOnDiskOnce();
    // Every subset written reaches the file in one switch.
    CContainerSave save(root);
    const bool ok = WriteToFile(root) != 0;
    return save.End(ok);
}

// Writes the subset to another file, then either stays on its old file or moves to the new one. A
// child or a default document stays, so for them this saves a copy. On failure the document keeps
// its old file, except when the new one cannot be reopened at the end.
bool CCoordSubset::WriteToOtherFile(const CFileSpec& fileSpec)
{
    CFileManager* manager = GetManager();
    if (!manager)
        return false;
    // A file another holder of this program has open is written in place
    // (in one switch): it cannot be replaced under the holder.
    const bool inPlace = manager->IsFileOpen(fileSpec);
    // Else the new container is written beside the target and put in its
    // place whole: until then the target keeps what it held, and a save
    // that stops leaves only a hidden temporary, which the next save or
    // start removes.
    std::unique_ptr<plat::ReplacementFile> replacement;
    CFileSpec writeSpec = fileSpec;
    if (!inPlace) {
        const std::string native = fileSpec.GetNativePath();
        // The checks below apply to the file a link leads to, not to the link.
        const std::string target = plat::ResolveLinks(native);
        // A file a run of another program holds is not replaced under it.
        if (plat::RunLock::IsHeldByAnotherProcess(target)) {
            manager->SetLastError(CSubsetFile::ErrHeldByRun);
            CUserMessage().Error(CStr(wformat(CStr(kTextHeldByRun)) % fileSpec.GetFullPath()));
            return false;
        }
        if (plat::IsFolder(target) || plat::IsWriteProtected(target) || !fileSpec.FolderExists()) {
            manager->SetLastError(plat::IsFolder(target) ? EISDIR : CSubsetFile::ErrReadOnly);
            return false;
        }
        replacement = std::make_unique<plat::ReplacementFile>(native);
        if (!replacement->IsReady()) {
            // errno may be 0 here, and an error of 0 would read as no error in ReportOpenError, so
            // a fixed code takes its place.
            manager->SetLastError(errno ? errno : EACCES);
            return false;
        }
        writeSpec = CFileSpec(CStr::FromUtf8(replacement->Path()));
    }
    CSubsetFile* target = manager->OpenFile(this, writeSpec, 4, 0, 2);
    if (!target)
        return false;
    if (replacement)
        target->SetStandIn(fileSpec);
    // Cut off from its parent while writing, so that GetRoot answers this subset and not the
    // parent document. It is put back before keepsOwnFile is worked out, which depends on it.
    CCoordSubset* parent = m_parent;
    m_parent = nullptr;
    bool ok;
    {
        // The block ends the save object's life before the file is released below.
        CContainerSave save(target);
        target->DropDataSubsets();
        ok = WriteToFile(target) != 0;
        ok = save.End(ok);
    }
    m_parent = parent;
    const bool keepsOwnFile = m_parent || IsDefaultDocumentFile();
    if (replacement) {
        // The temporary is closed before it takes the target's place; the
        // folder's cache learns the attributes under the target's name.
        CFAttrTable attributes;
        // Copied now because the target is not available after its release, while the cache is
        // updated only after the commit.
        if (target->GetAttributes())
            attributes.AssignTable(target->GetAttributes()->Table());
        manager->ReleaseFile(this, target);
        target = nullptr;
        if (ok && !replacement->Commit()) {
            manager->SetLastError(errno ? errno : EIO);
            ok = false;
        }
        replacement.reset();
        if (ok)
            manager->UpdateFileAttributes(fileSpec, attributes, fileSpec.GetLastWriteTime());
        if (!ok || keepsOwnFile)
            return ok;
    } else if (keepsOwnFile) {
        manager->ReleaseFile(this, target);
        return ok;
    } else if (!ok) {
        manager->ReleaseFile(this, target);
        return false;
    }
    // Read before m_file is cleared, since GetFileState answers 0 without a file. A document that
    // had none starts with 4.
    int32_t state = m_file ? GetFileState() : 4;
    if (m_file && m_file != target)
        manager->ReleaseFile(this, m_file);
    m_file = nullptr;
    // After a replacement the temporary has been released, so the finished file is opened under
    // its real name. A file written in place is still open and is used as it is.
    if (!target)
        target = manager->OpenFile(this, fileSpec, 4, 0, 2);
    m_file = target;
    m_spec = fileSpec;
    if (!target)
        return false;
    // Carries the old mode over to the new file: a document in state 10 stays in 10. State 9 is
    // not carried over.
    if (state != 9)
        target->SetHolderMode(this, state);
    return ok;
}

// Changes only the file the subset holds; no data is read or written. The new file is opened
// before the old one is released, so a failure leaves the document where it was, and the same file
// object is not released.
bool CCoordSubset::MoveToFile(const CFileSpec& fileSpec, int mode)
{
    if (!m_open)
        return false;
    CFileManager* manager = GetManager();
    CSubsetFile* file = manager ? manager->OpenFile(this, fileSpec, mode, 0, 2) : nullptr;
    if (!file)
        return false;
    if (m_file && m_file != file)
        manager->ReleaseFile(this, m_file);
    m_file = file;
    m_spec = fileSpec;
    return true;
}

bool CCoordSubset::Refresh()
{
    CSubsetFile* file = GetRootFile();
    if (!m_open || !file || GetFileState() != 4 || file->IsReadOnly())
        return false;
    return file->RewindStream();
}

// Searches depth first: everything below one child is looked at before the next child.
CCoordSubset* CCoordSubset::FindChild(uint16_t id)
{
    for (CCoordSubset* child : m_children) {
        if (child->GetSubsetId() == id)
            return child;
        if (CCoordSubset* found = child->FindChild(id))
            return found;
    }
    return nullptr;
}

// The pairing works one way: a subset with id 300 also answers to 338, but one with id 338 does
// not answer to 300.
bool CCoordSubset::MatchesSubsetId(uint16_t id) const
{
    uint16_t own = GetSubsetId();
    if (id == own)
        return true;
    static const std::map<uint16_t, uint16_t> paired = {{300, 338}, {501, 341}, {625, 635}, {901, 900}};
    auto it = paired.find(own);
    return it != paired.end() && it->second == id;
}

const CSubsetOptions& CCoordSubset::GetSubsetOptions() const
{
    const CCoordSubset* root = GetRoot();
    if (root->m_options)
        return *root->m_options;
    // Static, because the function returns a reference that has to outlive the call.
    static const CSubsetOptions empty;
    return empty;
}

// Compares paths, not objects, so a second document on the default document's file counts as well.
// Without the hook, or with no file on either side, the answer is false.
bool CCoordSubset::IsDefaultDocumentFile() const
{
    if (!s_defaultDocument)
        return false;
    CCoordSubset* def = s_defaultDocument(GetSubsetId());
    CSubsetFile* mine = GetRootFile();
    CSubsetFile* theirs = def ? def->GetRootFile() : nullptr;
    return mine && theirs
        && SamePathNoCase(mine->GetFileSpec().GetFullPath(), theirs->GetFileSpec().GetFullPath());
}

bool CCoordSubset::IsDerivedFileType(const CFileSpec& fileSpec) const
{
    if (!s_fileTypeMask)
        return false;
    for (const auto& [id, mask] : m_derivedTypes) {
        // Only the extensions count, without regard to case: a mask "*.MTH" accepts "a.mth".
        CFileSpec pattern(s_fileTypeMask(id));
        if (pattern.GetExtension().CompareNoCase(fileSpec.GetExtension()) == 0)
            return true;
    }
    return false;
}

void CCoordSubset::SetOptionsByName(const CStr& name)
{
    // An unregistered name keeps the present options.
    if (!IsSubsetOptionsRegistered(name))
        return;
    if (CSubsetOptionsPtr p = GetSubsetOptionsFor(name))
        m_options = std::make_unique<CSubsetOptions>(*p);
}

// ---- Factory --------------------------------------------------------------

void RegisterSubsetType(uint16_t id, SubsetCreator creator, int priority)
{
    // emplace keeps an existing entry, so the first registration of an id wins until
    // ResetSubsetTypes.
    SubsetTypeRegistry().emplace(id, SubsetType{std::move(creator), priority});
}

void ResetSubsetTypes() { SubsetTypeRegistry().clear(); }

// Null means an unknown id or a creator that made nothing. A subset whose file did not open is
// still returned, so callers have to check IsOpen. Messages about a missing folder or an
// unwritable path appear even without reportErrors.
CCoordSubset* CreateSubsetById(uint16_t id, const CFileSpec& path, int value, bool reportErrors)
{
    auto it = SubsetTypeRegistry().find(id);
    if (it == SubsetTypeRegistry().end())
        return nullptr;
    CFileManager* manager = CFileManager::GetApp();
    CStr typeName = manager ? manager->GetTypeName(id) : CStr();
    if (manager)
        manager->ReopenDefaultFile(id);
    // Set before the creator runs, because ChooseOptions takes the default options for a file that
    // has no attribute 0.
    SelectDefaultSubsetOptions(typeName);
    // Asked before the creator runs, which may itself create the file; only a new file gets the
    // type name as attribute 8.
    bool existed = path.FileExists();
    CCoordSubset* subset = it->second.creator(path, value);
    if (!subset)
        return nullptr;
    if (!existed && subset->GetRootFile())
        subset->GetRootFile()->SetAttributeText(8, typeName);
    if (!subset->IsOpen()) {
        if (!path.FolderExists())
            CUserMessage().Error(CStr(wformat(CStr(kTextFolderMissing)) % path.GetFullPath()));
        else if (!path.IsWritable(false))
            CUserMessage().Error(CStr(wformat(CStr(kTextNotWritable)) % path.GetFullPath()));
        else if (reportErrors)
            subset->ReportOpenError();
    }
    return subset;
}

// Opens the file briefly with no holder to list its subset ids and releases it, then has
// CreateSubsetById open the document itself. Answers null if no registered type occurs in the
// file.
CCoordSubset* OpenMainSubset(const CFileSpec& path, int value, bool reportErrors)
{
    CFileManager* manager = CFileManager::GetApp();
    if (!manager)
        return nullptr;
    CSubsetFile* file = manager->OpenFile(nullptr, path, 1, 0, 3);
    if (!file)
        return nullptr;

    std::set<uint16_t> ids;
    file->ListSubsetIds(ids);
    manager->ReleaseFile(nullptr, file);
    // -1 means none found, which no 16-bit id can equal.
    int best4 = -1, best3 = -1, bestOther = -1, bestPriority = -1;
    for (const auto& [id, type] : SubsetTypeRegistry()) {
        if (!ids.count(id))
            continue;
        if (type.priority == 4)
            best4 = id;
        else if (type.priority == 3)
            best3 = id;
        else if (type.priority >= bestPriority) {
            // The registry runs in ascending id order and equal priorities replace each other, so
            // the highest id wins a tie: with ids 10, 20 and 30 at priorities 0, 1 and 1, 30 is
            // chosen.
            bestPriority = type.priority;
            bestOther = id;
        }
    }
    int chosen = best4 >= 0 ? best4 : best3 >= 0 ? best3 : bestOther;
    if (chosen < 0)
        return nullptr;
    CCoordSubset* subset = CreateSubsetById(uint16_t(chosen), path, value, reportErrors);
    // Told once: a read-only file opens for reading only.
    if (subset && subset->IsOpen() && value == 4 && subset->GetRootFile() && subset->GetRootFile()->IsReadOnly())
        CUserMessage().Note(CStr(wformat(CStr(kTextReadOnlyFile)) % path.GetFullPath()));
    return subset;
}

// The container owns the subset once the frame exists. If the frame fails, ownership is given up
// before the delete, which would otherwise destroy the caller's subset.
plat::Window* CCoordSubset::OpenWindow()
{
    if (!IsEditable())
        return nullptr;
    auto* container = new CContainer(this, true);
    if (!container->CreateFrame({})) {
        // The container gives the subset back: the caller still owns it.
        container->SetOwnsSubset(false);
        delete container;
        return nullptr;
    }
    return container;
}
