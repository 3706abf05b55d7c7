#pragma once
// The splash picture control: loads "splash.gif" (or another picture) and
// draws it on a memory surface; an animated GIF runs once on a thread of
// its own, frame by frame with its delays and disposal methods, while the
// splash sound ("splash.wav") plays. Listeners hear when the animation has
// ended or the picture was clicked.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/CStr.h"
#include "platform/draw/DC.h"
#include "platform/window/Window.h"

class CPictureEx : public plat::Window {
public:
    class CNotify {
    public:
        virtual ~CNotify() = default;
        virtual void OnPictureDone() = 0;
    };

    struct SFrame {
        plat::Image picture;
        int width = 0, height = 0, left = 0, top = 0;
        int delay = -1;    // hundredths of a second; -1: the frame has no delay
        int disposal = 0;  // bits 2 to 4 of the graphic control extension's flags
    };

    // folder: where "splash.gif" and "splash.wav" lie.
    explicit CPictureEx(const CStr& folder);
    ~CPictureEx() override;

    CStr GetPicturePath() const;
    CStr GetSoundPath() const;

    bool Load(const CStr& path);
    bool LoadFromMemory(const std::vector<uint8_t>& data);
    // A GIF of several frames starts its animation (false); otherwise the
    // picture is drawn (true when that worked).
    bool Draw();
    void Stop();
    void Unload();

    void AddListener(CNotify* listener);

    // How long a frame stays: delay x 10 ms, 100 ms for a delay of 4 or
    // less, -1 (until stopped) for a frame without a delay.
    static int FrameWaitMs(int delay);

    bool IsGif() const { return m_isGif; }
    bool IsReady() const { return m_ready; }
    bool IsPlaying() const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    plat::Color GetBackground() const { return m_background; }
    const std::vector<SFrame>& GetFrames() const { return m_frames; }
    // A copy of the memory surface (tests).
    plat::Image Snapshot() const;

    void OnPaint(plat::DC& dc) override;
    bool OnMouseDown(plat::Point p, int button, bool doubleClick) override;
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;

private:
    struct SBlockWalk;
    void PrepareSurface();
    void AnimationThread();
    void NotifyListeners();

    CStr m_base;
    bool m_isGif = false;
    int m_width = 0, m_height = 0;
    plat::Color m_background = 0xFFFFFF;
    size_t m_globalTableSize = 0;
    plat::Image m_single;
    std::vector<SFrame> m_frames;
    plat::Image m_surface;
    plat::Image m_saved;
    bool m_ready = false;

    mutable std::mutex m_mutex;  // the surface, the listeners and the flags
    std::condition_variable m_stopEvent;
    bool m_playing = false;
    bool m_exit = false;
    std::thread m_thread;
    std::vector<CNotify*> m_listeners;
};
