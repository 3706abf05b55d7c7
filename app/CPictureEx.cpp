/*
 * Loads a picture or an animated GIF from memory and shows it on an off-screen surface that
 * OnPaint copies to the window. Loading splits a GIF of several graphics into frames that are
 * decoded one by one; Draw then either paints the single picture or starts a thread that composes
 * the frames on the surface. Load has to succeed before Draw does anything. The mutex guards the
 * surface, the flags and the listener list between that thread and the window's callers, and Stop
 * joins the thread before anything it reads is cleared.
 */
#include "app/CPictureEx.h"

#include <fstream>
#include <iterator>

#include "platform/sound/Sound.h"

namespace {

constexpr unsigned kSplashRepaintMessage = 0x8101;
// Six signature bytes and the seven of the logical screen descriptor; the global colour table, if
// present, starts right after them.
constexpr size_t kSplashGifHeaderBytes = 13;

// Reads a little-endian word: bytes 0x40 0x01 give 320. It does no bounds check, so callers must
// know that at + 1 lies inside the data.
uint16_t GifWord(const std::vector<uint8_t>& d, size_t at) { return uint16_t(d[at] | (d[at + 1] << 8)); }

} // namespace

// The blocks of a GIF after its header: each graphic block is an optional
// graphic control extension (other extensions skipped) and an image
// descriptor with its data.
struct CPictureEx::SBlockWalk {
    struct SGraphic {
        size_t begin = 0, end = 0;  // from the extension (or descriptor) through the data
        int delay = -1, disposal = 0;
        int left = 0, top = 0, width = 0, height = 0;
    };
    std::vector<SGraphic> graphics;

    // Sub-blocks from pos: false when a length passes the end.
    static bool SkipSubBlocks(const std::vector<uint8_t>& d, size_t& pos)
    {
        while (pos < d.size()) {
            // Each sub-block is a length byte and that many data bytes, and a length of 0 ends the
            // chain. The bytes 02 AA BB 00 move pos on by 4.
            const size_t n = d[pos];
            if (pos + 1 + n > d.size())
                return false;
            pos += 1 + n;
            if (n == 0)
                return true;
        }
        return false;
    }

    // Collects the graphics from pos onwards and stops at the trailer, at a block that is cut off
    // or at an unknown byte. The graphics completed before that point are kept, so a truncated
    // file can still yield its first frames.
    void Walk(const std::vector<uint8_t>& d, size_t pos)
    {
        SGraphic pending;
        bool havePending = false;
        while (pos < d.size()) {
            const uint8_t b = d[pos];
            if (b == 0x3B)
                break;
            if (b == 0x21 && pos + 1 < d.size()) {
                const uint8_t label = d[pos + 1];
                if (label == 0xF9) {
                    if (pos + 8 > d.size())
                        break;
                    // The control extension applies to the next image only, so it is held until a
                    // descriptor comes. Its begin is kept as well, which makes the extension part
                    // of the bytes later cut out for the frame.
                    pending = SGraphic();
                    pending.begin = pos;
                    // Flags of 0x0D give disposal 3: 0x0D >> 2 is 3, and the mask drops the
                    // reserved bits above.
                    pending.disposal = (d[pos + 3] >> 2) & 7;
                    pending.delay = GifWord(d, pos + 4);
                    havePending = true;
                    pos += 8;
                    continue;
                }
                // The fixed part to step over before the sub-blocks: 14 bytes for an application
                // extension, 2 for a comment and 15 for plain text. Another label gives 0 and ends
                // the walk.
                size_t fixed = label == 0xFF ? 14 : label == 0xFE ? 2 : label == 0x01 ? 15 : 0;
                if (!fixed || pos + fixed > d.size())
                    break;
                pos += fixed;
                if (!SkipSubBlocks(d, pos))
                    break;
                continue;
            }
            if (b == 0x2C) {
                if (pos + 10 > d.size())
                    break;
                SGraphic g = havePending ? pending : SGraphic();
                if (!havePending)
                    g.begin = pos;
                g.left = GifWord(d, pos + 1);
                g.top = GifWord(d, pos + 3);
                g.width = GifWord(d, pos + 5);
                g.height = GifWord(d, pos + 7);
                const uint8_t packed = d[pos + 9];
                size_t next = pos + 10;
                // A local colour table follows the descriptor when the top bit is set. Packed 0x87
                // means 256 entries of 3 bytes, 768 in all.
                if (packed & 0x80)
                    next += 3u * (1u << ((packed & 7) + 1));
                next += 1; // the LZW code size
                if (next > d.size())
                    break;
                if (!SkipSubBlocks(d, next))
                    break;
                g.end = next;
                graphics.push_back(g);
                havePending = false;
                pos = next;
                continue;
            }
            break; // any other byte ends the walk
        }
    }
};

CPictureEx::CPictureEx(const CStr& folder)
{
    m_base = folder;
    if (!m_base.IsEmpty() && m_base.GetAt(m_base.GetLength() - 1) != u'/')
        m_base.AppendChar(u'/');
    m_base.Append(CStr(u"splash"));
}

CPictureEx::~CPictureEx()
{
    plat::StopSound();
    Unload();
    // The thread has been joined by Unload at this point, so it can no longer post to the window
    // being destroyed.
    if (IsCreated())
        plat::Window::Destroy();
}

CStr CPictureEx::GetPicturePath() const { return m_base + CStr(u".gif"); }
CStr CPictureEx::GetSoundPath() const { return m_base + CStr(u".wav"); }

bool CPictureEx::Load(const CStr& path)
{
    std::ifstream in(path.ToUtf8(), std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    return LoadFromMemory(data);
}

bool CPictureEx::LoadFromMemory(const std::vector<uint8_t>& data)
{
    // Also ends a running animation, so the frames and sizes below can be filled in without the
    // lock.
    Unload();
    m_isGif = data.size() >= kSplashGifHeaderBytes && data[0] == 'G' && data[1] == 'I' && data[2] == 'F' &&
              data[3] == '8' && (data[4] == '7' || data[4] == '9') && data[5] == 'a';
    if (!m_isGif) {
        // Anything that is not a GIF goes whole to the image decoder, and the size comes from the
        // decoded picture.
        if (!m_single.LoadFromData(std::vector<unsigned char>(data.begin(), data.end())))
            return false;
        m_width = m_single.Width();
        m_height = m_single.Height();
        PrepareSurface();
        return true;
    }
    m_width = GifWord(data, 6);
    m_height = GifWord(data, 8);
    const uint8_t packed = data[10];
    if (packed & 0x80) {
        m_globalTableSize = 3u * (1u << ((packed & 7) + 1));
        const size_t entry = kSplashGifHeaderBytes + 3u * data[11];
        if (kSplashGifHeaderBytes + m_globalTableSize > data.size())
            return false;
        if (entry + 2 < kSplashGifHeaderBytes + m_globalTableSize)
            m_background = plat::Color(data[entry] | (data[entry + 1] << 8) | (data[entry + 2] << 16));
    }
    SBlockWalk walk;
    // The blocks start after the header and the global table: at 13 without a table, at 13 + 768 =
    // 781 with 256 colours.
    walk.Walk(data, kSplashGifHeaderBytes + m_globalTableSize);
    if (walk.graphics.empty())
        return false;
    if (walk.graphics.size() == 1) {
        if (!m_single.LoadFromData(std::vector<unsigned char>(data.begin(), data.end())))
            return false;
        PrepareSurface();
        return true;
    }
    for (const auto& g : walk.graphics) {
        // Each frame is decoded as a small GIF of its own: the shared header and global colour
        // table, the bytes of this graphic, and the 0x3B trailer. Without the global table, a
        // frame that has no local one would lose its colours.
        std::vector<unsigned char> one(data.begin(), data.begin() + std::ptrdiff_t(kSplashGifHeaderBytes + m_globalTableSize));
        one.insert(one.end(), data.begin() + std::ptrdiff_t(g.begin), data.begin() + std::ptrdiff_t(g.end));
        one.push_back(0x3B);
        SFrame frame;
        // A frame that cannot be decoded is left out and the others are kept.
        if (!frame.picture.LoadFromData(one))
            continue;
        frame.left = g.left;
        frame.top = g.top;
        frame.width = g.width;
        frame.height = g.height;
        frame.delay = g.delay;
        frame.disposal = g.disposal;
        m_frames.push_back(std::move(frame));
    }
    if (m_frames.empty())
        return false;
    PrepareSurface();
    return true;
}

void CPictureEx::PrepareSurface()
{
    if (IsCreated()) {
        const plat::Rect r = GetRect();
        Move({r.left, r.top, r.left + m_width, r.top + m_height});
    }
    m_background = plat::GetSysColor(plat::SysColor::ButtonFace);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The size is at least 1 by 1, so a GIF that states a zero width or height still gets a
    // surface.
    m_surface = plat::Image(std::max(1, m_width), std::max(1, m_height), m_background);
    m_saved = plat::Image(std::max(1, m_width), std::max(1, m_height), m_background);
    m_ready = true;
}

bool CPictureEx::Draw()
{
    if (!m_ready)
        return false;
    if (m_frames.size() > 1) {
        // Assigning to a std::thread that is still joinable terminates the program, so the earlier
        // run must be joined first, even if it has already finished.
        Stop();
        m_thread = std::thread([this] { AnimationThread(); });
        return false;
    }
    bool drawn = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        plat::DC dc(m_surface);
        if (dc.IsValid() && !m_single.IsNull()) {
            dc.DrawImage({0, 0, m_width, m_height}, m_single);
            drawn = true;
        }
    }
    if (IsCreated())
        Invalidate();
    return drawn;
}

int CPictureEx::FrameWaitMs(int delay)
{
    if (delay < 0)
        return -1;
    // A delay of 5 gives 50 ms, while 0 to 4 give 100 ms.
    return delay <= 4 ? 100 : delay * 10;
}

bool CPictureEx::IsPlaying() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playing;
}

// Runs on m_thread and plays the frames once. It reads m_frames without the lock, which holds only
// because Unload joins the thread before clearing them. The lock is taken anew for each frame, so
// OnPaint can copy the surface in between.
void CPictureEx::AnimationThread()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_playing = true;
    }
    plat::PlaySoundAsync(GetSoundPath().ToUtf8());
    for (const SFrame& frame : m_frames) {
        const plat::Rect area{frame.left, frame.top, frame.left + frame.width, frame.top + frame.height};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_exit)
                break;
            plat::DC dc(m_surface);
            // Disposal 3 means that the area goes back to what it showed before the frame, so the
            // surface is saved before the frame is drawn on it.
            if (frame.disposal == 3) {
                plat::DC save(m_saved);
                save.FillRect({0, 0, m_width, m_height}, m_background);
                // Keep what lies under the frame.
                save.DrawImage(0, 0, m_surface);
            }
            dc.DrawImage(area, frame.picture);
        }
        // The thread only posts; Invalidate is called when the window handles the message.
        Post(kSplashRepaintMessage);
        // The wait gives up the mutex while it sleeps and holds it again on return, so the
        // disposal drawing below is covered by the same lock. Testing m_exit in the predicate
        // keeps a spurious wake-up from cutting the frame short.
        std::unique_lock<std::mutex> lock(m_mutex);
        const int wait = FrameWaitMs(frame.delay);
        if (wait < 0)
            m_stopEvent.wait(lock, [this] { return m_exit; });
        else
            m_stopEvent.wait_for(lock, std::chrono::milliseconds(wait), [this] { return m_exit; });
        if (m_exit) {
            m_playing = false;
            return;
        }
        plat::DC dc(m_surface);
        if (frame.disposal == 2)
            dc.FillRect(area, m_background);
        else if (frame.disposal == 3) {
            // Only the frame's own area is restored; the saved image covers the whole surface.
            dc.SetClipRect(area);
            dc.DrawImage(0, 0, m_saved);
            dc.ClearClip();
        }
    }
    plat::StopSound();
    // Must run without the mutex held, since NotifyListeners locks it and std::mutex is not
    // recursive.
    NotifyListeners();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playing = false;
}

void CPictureEx::NotifyListeners()
{
    std::vector<CNotify*> listeners;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping the list out means that each registration is called at most once, whether the
        // animation's end or a click comes first. The calls are made after the lock is released,
        // so a listener may call back into this object.
        listeners.swap(m_listeners);
    }
    for (CNotify* l : listeners)
        l->OnPictureDone();
}

// Must not be called from the animation thread, for example from OnPictureDone, because the thread
// would then join itself. It does nothing harmful when no thread was started.
void CPictureEx::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_playing = false;
        m_exit = true;
    }
    m_stopEvent.notify_all();
    // The thread ends at its next look at the exit flag (at most one frame's
    // drawing away).
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared only after the join; otherwise the next animation would end before its first frame.
    m_exit = false;
}

void CPictureEx::Unload()
{
    Stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_single = plat::Image();
    m_frames.clear();
    m_surface = plat::Image();
    m_saved = plat::Image();
    m_width = m_height = 0;
    m_globalTableSize = 0;
    m_ready = false;
    m_isGif = false;
    m_background = 0xFFFFFF;
}

void CPictureEx::AddListener(CNotify* listener)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_listeners.push_back(listener);
}

plat::Image CPictureEx::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    plat::Image copy(std::max(1, m_width), std::max(1, m_height), m_background);
    plat::DC dc(copy);
    if (!m_surface.IsNull())
        dc.DrawImage(0, 0, m_surface);
    return copy;
}

void CPictureEx::OnPaint(plat::DC& dc)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_surface.IsNull())
        dc.DrawImage(0, 0, m_surface);
}

bool CPictureEx::OnMouseDown(plat::Point, int, bool)
{
    NotifyListeners();
    return true;
}

intptr_t CPictureEx::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == kSplashRepaintMessage) {
        Invalidate();
        return 0;
    }
    return plat::Window::OnMessage(msg, wParam, lParam);
}
