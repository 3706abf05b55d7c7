#pragma once
// Tests: the numbered messages of one number posted to any window (a
// socket's events, plat::Window::Post) are held back from the moment the
// object is made, so that the test decides when the loop comes to them.
// Release posts them again, in the order they were posted, to the windows
// that still stand; from then on nothing is held. The destructor releases
// what is still held.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat {

class HeldMessages {
public:
    explicit HeldMessages(unsigned msg);
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    size_t Count() const;
    uintptr_t WParam(size_t i) const;
    intptr_t LParam(size_t i) const;
    // Whether the i-th message would still be delivered: a socket's event is
    // not once its socket was closed (another socket may have its number).
    bool StillMeant(size_t i) const;
    void Release();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace plat
