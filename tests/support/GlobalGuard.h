#pragma once

// A test that changes a global of the program (the shot-picture settings, a version string, a
// handler) holds a guard for it: the global gets its old value back when the test ends, so that the
// tests after it in the same process see it as if they ran alone.
//
//     const testsupport::GlobalGuard keep(TheShotPictureSettings);

namespace testsupport {

template <typename T>
class GlobalGuard {
public:
    explicit GlobalGuard(T& global) : m_global(global), m_saved(global) {}
    ~GlobalGuard() { m_global = m_saved; }
    GlobalGuard(const GlobalGuard&) = delete;
    GlobalGuard& operator=(const GlobalGuard&) = delete;

private:
    T& m_global;
    const T m_saved;
};

} // namespace testsupport
