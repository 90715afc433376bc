#pragma once

// Owner of a raw memory block (allocated with new[]), freed when the pointer goes or is reset.
class CVFXPointer {
public:
    explicit CVFXPointer(char* p = nullptr, bool owns = true) : m_p(p), m_bOwns(owns) {}
    CVFXPointer(const CVFXPointer&) = delete;
    CVFXPointer& operator=(const CVFXPointer&) = delete;
    virtual ~CVFXPointer() { Free(); }

    bool IsNull() const { return m_p == nullptr; }
    char* Get() const { return m_p; }
    void Reset(char* p) {
        Free();
        m_p = p;
        m_bOwns = true;
    }

private:
    void Free() {
        if (m_bOwns) delete[] m_p;
        m_p = nullptr;
    }

    char* m_p;
    bool m_bOwns;
};
