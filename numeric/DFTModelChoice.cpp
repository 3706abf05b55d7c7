/*
 * Stores a chosen DFT kernel, keeps the shared list of kernels to choose from and describes the
 * regularization settings. The list is filled lazily: folders wait in m_pendingFolders until a
 * list method such as GetCount, GetAt, Add or Find needs the entries, and AddKernelFolder then
 * turns each new kernel's header into an entry. CreateEditor ties a stored choice to that list.
 */
#include "numeric/DFTModelChoice.h"

#include <algorithm>
#include <utility>

#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "numeric/DFTModelChoiceEdit.h"
#include "platform/os/Files.h"

namespace {
constexpr int TextIdUnknown = 3433;

CStr TwoValueText(int value, int text0, int text1)
{
    return CStr(value == 0 ? text0 : value == 1 ? text1 : TextIdUnknown);
}
} // namespace

// The base part is default-constructed and then filled by Assign; ActiveEditor stays null, so a
// copy does not claim the editor of its source.
CDFTModelSpec::CDFTModelSpec(const CDFTModelSpec& other) : CDataContainer(other), CDFTModelSpecBase()
{
    Assign(other);
}

CDFTModelSpec& CDFTModelSpec::operator=(const CDFTModelSpec& other)
{
    if (this != &other) {
        CDataContainer::operator=(other);
        Assign(other);
    }
    // The pointer is dropped even on self-assignment; the editor itself is not deleted here.
    ActiveEditor = nullptr;
    return *this;
}

bool CDFTModelSpec::ReadData(std::istream& in)
{
    CDFTModelSpecBase::Read(in, GetStoredVersion());
    return bool(in);
}

bool CDFTModelSpec::WriteBody(std::ostream& out) const
{
    // The field order and widths are the stored format, and reading goes through
    // CDFTModelSpecBase::Read, so the two must change together.
    NBinary::Put<uint16_t>(out, uint16_t(Category));
    NBinary::Put<uint16_t>(out, uint16_t(Type));
    NBinary::Put<uint16_t>(out, uint16_t(Geometry));
    NBinary::PutDouble(out, Temperature);
    Gas.Write(out);
    Identifier.Write(out);
    Text3.Write(out);
    Text4.Write(out);
    return bool(out);
}

uint32_t CDFTModelSpec::GetStreamSize() const
{
    // The three 16-bit fields and the double make 6 + 8 = 14 bytes; the fifteenth is not written
    // by WriteBody.
    return 15 + uint32_t(Gas.GetStreamSize() + Identifier.GetStreamSize() + Text3.GetStreamSize() +
                         Text4.GetStreamSize());
}

CDFTModelSpecEdit* CDFTModelSpec::CreateEditor(CMMBaseView* view, uint32_t typeId, uint32_t geometryId,
                                               uint32_t thirdId, uint32_t modelId, CModelSpecChangeNotify* observer,
                                               bool showTypeChoice, bool onlyKind2)
{
    // The choice only remembers the editor; the editor's destructor resets this pointer if it
    // still refers to that editor.
    ActiveEditor = new CDFTModelSpecEdit(&CDFTModelList::Instance(), this, view, typeId, geometryId, thirdId, modelId,
                                         observer, showTypeChoice, onlyKind2);
    return ActiveEditor;
}

CDFTModelList& CDFTModelList::Instance()
{
    static CDFTModelList list;
    return list;
}

int CDFTModelList::GetCount() const
{
    ReadPendingFolders();
    return int(m_entries.size());
}

CDFTModelSpec& CDFTModelList::GetAt(int i) const
{
    ReadPendingFolders();
    // No range check: i must be from 0 to GetCount() - 1. Entries are held by pointer, so the
    // reference survives a later Add but not RemoveAll.
    return *m_entries[size_t(i)];
}

void CDFTModelList::Add(std::unique_ptr<CDFTModelSpec> entry)
{
    ReadPendingFolders();
    m_entries.push_back(std::move(entry));
}

void CDFTModelList::RemoveAll()
{
    m_entries.clear();
    m_pendingFolders.clear();
}

void CDFTModelList::ReadPendingFolders() const
{
    if (m_pendingFolders.empty())
        return;
    std::vector<CStr> folders;
    // The folders are moved out before any is read, because AddKernelFolder calls Find and Add,
    // which come back here; the now empty list ends that recursion. A folder that cannot be found
    // is therefore not tried again.
    folders.swap(m_pendingFolders);
    for (const CStr& folder : folders)
        const_cast<CDFTModelList*>(this)->AddKernelFolder(folder);
}

int CDFTModelList::Find(const CDFTModelSpecBase& choice) const
{
    ReadPendingFolders();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i]->SameModel(choice))
            return int(i);
    return -1;
}

int CDFTModelList::AddKernelFolder(const CStr& folder)
{
    std::string path = folder.ToUtf8();
    if (path.empty() || !plat::IsFolder(path))
        return 0;
    if (path.back() != '/')
        path += '/';
    std::vector<std::string> names = plat::ListFolder(path);
    // Sorting makes the result independent of the order the system lists files in, and decides
    // which of two files with the same identity is kept: the first by name.
    std::sort(names.begin(), names.end());
    int added = 0;
    for (const std::string& name : names) {
        const CStr file = CStr::FromUtf8(path + name);
        if (plat::IsFolder(file.ToUtf8()))
            continue;
        const CDFTModel kernel(file);
        // Entries are added one by one, so this also catches a duplicate within the same folder.
        if (!kernel.IsGood() || !kernel.Header.Valid || Find(kernel.Header) >= 0)
            continue;
        auto entry = std::make_unique<CDFTModelSpec>();
        entry->Assign(kernel.Header);
        entry->FilePath = file;
        entry->Valid = true;
        Add(std::move(entry));
        ++added;
    }
    return added;
}

CStr DFTCategoryText(int value) { return TwoValueText(value, 3622, 3627); }
CStr DFTTypeText(int value) { return TwoValueText(value, 3620, 3621); }
CStr DFTGeometryText(int value) { return TwoValueText(value, 3623, 3624); }

namespace {
template <size_t... I>
std::array<TFormattedNumeric<double>, sizeof...(I)> ZeroParameters(std::index_sequence<I...>)
{
    // The comma expression discards the index and yields one zero with its formatter, so the
    // number of elements follows ParameterCount.
    return {{((void)I, TFormattedNumeric<double>(&GetGeneric0Formatter(), 0.0))...}};
}
} // namespace

CDFTRegularization::CDFTRegularization()
    : parameters(ZeroParameters(std::make_index_sequence<ParameterCount>()))
{
}

void RegisterDFTMetaTypes()
{
    using namespace NMeta;
    auto numberText = [](const TFormattedNumeric<double>& n) { return n.GetValueText(); };
    // Members are reached by offset, so each visitor's type must match the member's declared type;
    // the array is walked in strides of one element and labelled from "[0] ".
    RegisterMetaType<CDFTRegularization>(
        LabelFunctionFromText(CStr(u"CDFTRegularization")),
        {MakeMemberEntry(BoolVisit<int16_t>(), MakeLabelPair(LabelFunctionFromTextId(3616), LabelFunctionFromTextId(3555)),
                         OffsetOf(&CDFTRegularization::option)),
         MakeMemberEntry(IntegerVisit<int16_t>([](long long v) { return CDFTRegularization::TypeText(int(v)); }),
                         LabelFunctionFromTextId(3465), OffsetOf(&CDFTRegularization::regularizationType)),
         MakeMemberEntry(ArrayVisit(CDFTRegularization::ParameterCount, sizeof(TFormattedNumeric<double>),
                                    FormattedVisit<double>(numberText),
                                    [](size_t k) { return CStr(wformat(u"[%d] ") % int(k)); }),
                         LabelFunctionFromTextId(3475), OffsetOf(&CDFTRegularization::parameters))});
}

CStr CDFTRegularization::TypeText(int value)
{
    // The numbered kinds show their number: 7 gives "7", 14 gives the text for Custom, and 15 or
    // -1 the text for unknown.
    if (value >= 0 && value <= 13)
        return CStr(wformat(u"%d") % value);
    return CStr(value == Custom ? 3615 : TextIdUnknown);
}
