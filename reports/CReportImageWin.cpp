#include "reports/CReportImageWin.h"

#include <algorithm>

#include <memory>
#include <vector>

#include "platform/os/RegularFile.h"
#include "reports/CReportTypeWin.h"
#include "reports/CRptRichEditCtrl.h"

bool (*CReportImageWin::s_browseForPictureFile)(plat::Window* parent, CStr& path) = nullptr;

namespace {
struct SMetafileEntry {
    CStr path;
    int count = 0;
    std::unique_ptr<plat::Image> picture;
};

std::vector<SMetafileEntry>& MetafileCache()
{
    static std::vector<SMetafileEntry> cache;
    return cache;
}

int& MetafileOpenCount()
{
    static int opens = 0;
    return opens;
}

// A picture file is read only when it is a regular file within the size cap.
std::unique_ptr<plat::Image> OpenPictureFile(const CStr& path)
{
    ++MetafileOpenCount();
    const std::optional<std::vector<uint8_t>> bytes = plat::ReadRegularFile(path.ToUtf8(), CReportImageData::GetFileSizeCap());
    if (!bytes)
        return nullptr;
    auto image = std::make_unique<plat::Image>();
    if (!image->LoadFromData(std::vector<unsigned char>(bytes->begin(), bytes->end())))
        return nullptr;
    return image;
}
} // namespace

void CReportImageWin::AcquireMetafile(const CStr& path)
{
    std::vector<SMetafileEntry>& cache = MetafileCache();
    for (SMetafileEntry& e : cache)
        if (e.path.Equals(path)) {
            ++e.count;
            return;
        }
    if (cache.size() == cache.capacity())
        cache.reserve(2 * cache.capacity() + 4);
    cache.push_back({path, 1, OpenPictureFile(path)});
}

const plat::Image* CReportImageWin::FindMetafile(const CStr& path)
{
    for (const SMetafileEntry& e : MetafileCache())
        if (e.path.Equals(path))
            return e.picture.get();
    return nullptr;
}

void CReportImageWin::ReleaseMetafile(const CStr& path)
{
    std::vector<SMetafileEntry>& cache = MetafileCache();
    for (size_t i = 0; i < cache.size(); ++i)
        if (cache[i].path.Equals(path)) {
            if (--cache[i].count <= 0) {
                cache[i] = std::move(cache.back());
                cache.pop_back();
            }
            return;
        }
}

int CReportImageWin::GetMetafileCount(const CStr& path)
{
    for (const SMetafileEntry& e : MetafileCache())
        if (e.path.Equals(path))
            return e.count;
    return 0;
}

int CReportImageWin::GetMetafileEntries() { return int(MetafileCache().size()); }
int CReportImageWin::GetMetafileOpens() { return MetafileOpenCount(); }

CReportImageWin::CReportImageWin() = default;

CReportImageWin::~CReportImageWin()
{
    ReleaseHeld();
    CReportDataItemViewBase::Detach();
    Destroy();
}

void CReportImageWin::ReleaseHeld()
{
    if (m_holdsMetafile) {
        ReleaseMetafile(m_heldPath);
        m_holdsMetafile = 0;
        m_heldPath = CStr();
    }
}

void CReportImageWin::AttachTo(CReportDataItemBase* item)
{
    CReportDataItemViewBase::AttachTo(item);
    m_image = dynamic_cast<CReportImageData*>(item);
}

// The picture item went: nothing of it is kept or drawn.
void CReportImageWin::OnUnlinked()
{
    m_image = nullptr;
    ReleaseHeld();
    if (IsCreated())
        Invalidate();
}

void CReportImageWin::OnLinkNotify(unsigned long hint)
{
    HandleLinkHint(hint);
    ReleaseHeld();
    Invalidate();
}

bool CReportImageWin::CreateItemWindow(CReportDataItemBase* item, plat::Window* parent)
{
    PrepareCreate(item, parent);
    plat::Rect r;
    if (item) {
        r = GetPixelRect();
        int sx = 0, sy = 0;
        if (m_typeWin)
            m_typeWin->GetScrollPos(sx, sy);
        r = {r.left - sx, r.top - sy, r.right - sx, r.bottom - sy};
    }
    if (!CreateChild(parent, NextReportControlId(), r))
        return false;
    OnItemCreate();
    const plat::Rect c = ItemClientRect();
    m_clientWidth = c.Width();
    m_clientHeight = c.Height();
    return true;
}

bool CReportImageWin::DrawPicture(plat::DC& dc, const plat::Rect& rect)
{
    if (!m_image)
        return false;
    switch (m_image->GetPictureKind()) {
    case CReportImageData::KindBitmapData: {
        plat::Image picture;
        if (!picture.LoadFromData(std::vector<unsigned char>(m_image->GetData().begin(), m_image->GetData().end())))
            return false;
        dc.DrawImage(rect, picture);
        return true;
    }
    case CReportImageData::KindBitmapFile: {
        std::unique_ptr<plat::Image> picture = OpenPictureFile(m_image->GetPath());
        if (!picture)
            return false;
        dc.DrawImage(rect, *picture);
        return true;
    }
    case CReportImageData::KindMetafile: {
        if (!m_holdsMetafile) {
            m_heldPath = m_image->GetPath();
            AcquireMetafile(m_heldPath);
            m_holdsMetafile = 1;
        }
        const plat::Image* picture = FindMetafile(m_heldPath);
        if (!picture)
            return false;
        dc.DrawImage(rect, *picture);
        return true;
    }
    default: return false;
    }
}

plat::Rect CReportImageWin::PrintPage(plat::DC& dc, int page, const plat::Rect&)
{
    if (!HasSliceOnPage(page))
        return {};
    DrawPicture(dc, GetSliceRect(page));
    return GetDeviceRect(dc);
}

void CReportImageWin::OnPaint(plat::DC& dc)
{
    const plat::Rect client = ItemClientRect();
    dc.FillRect(client, 0xFFFFFF);
    DrawPicture(dc, {0, 0, std::min(m_clientWidth, client.Width()), std::min(m_clientHeight, client.Height())});
}

void CReportImageWin::OnSize(int cx, int cy)
{
    m_clientWidth = cx;
    m_clientHeight = cy;
}

void CReportImageWin::OnSetFocus(plat::Window*) { OnItemSetFocus(); }
void CReportImageWin::OnKillFocus(plat::Window* next) { OnItemKillFocus(next); }

void CReportImageWin::ChoosePictureFile()
{
    CStr path;
    if (!m_image || !s_browseForPictureFile || !s_browseForPictureFile(this, path))
        return;
    m_image->LoadImageFile(path);
    ReleaseHeld(); // the next painting takes the new picture
    Invalidate();
    if (IsCreated())
        SetFocus();
}

bool CReportImageWin::OnKeyDown(int vk, bool shift, bool control, bool)
{
    if (vk == plat::Key::F1 + 8 && shift) {
        ChoosePictureFile();
        return true;
    }
    return OnItemKeyDown(vk, shift, control);
}

bool CReportImageWin::OnMouseUp(plat::Point, int button)
{
    if (button == 2) {
        ChoosePictureFile();
        return true;
    }
    return false;
}

bool CReportImageWin::OnMouseMove(plat::Point)
{
    OnItemMouseMove();
    return false;
}
