#pragma once

// A run of the client with little memory, to show that it never reads a file too large for
// the store: one that did would fail to allocate it.

#include <QTest>

#include <sys/resource.h>

// AddressSanitizer reserves terabytes of shadow memory in the data segment when a program
// starts, so that a program built with it cannot start under any limit of that segment.
#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_MEMORY_LIMITS_WORK 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_MEMORY_LIMITS_WORK 0
#endif
#endif
#ifndef CORVANE_MEMORY_LIMITS_WORK
#define CORVANE_MEMORY_LIMITS_WORK 1
#endif

// Limits the data segment (heap and anonymous mappings) of this process, and so of the
// processes it starts, to `bytes` for as long as it lives. The test process itself stays far
// below it while it waits for a run. In a build with AddressSanitizer it limits nothing: the
// runs there are checked for memory errors, and the everyday build checks the bound.
class MemoryLimit
{
public:
    explicit MemoryLimit(rlim_t bytes)
    {
        if (!CORVANE_MEMORY_LIMITS_WORK) {
            m_valid = true;
            m_limited = false;
            return;
        }
        m_valid = getrlimit(RLIMIT_DATA, &m_previous) == 0;
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        m_valid = m_valid && setrlimit(RLIMIT_DATA, &limited) == 0;
    }
    ~MemoryLimit()
    {
        if (m_valid && m_limited) {
            setrlimit(RLIMIT_DATA, &m_previous);
        }
    }
    MemoryLimit(const MemoryLimit &) = delete;
    MemoryLimit &operator=(const MemoryLimit &) = delete;

    bool isValid() const
    {
        return m_valid;
    }

private:
    rlimit m_previous{};
    bool m_valid = false;
    bool m_limited = true;
};

// Far less than a payload too large for the store, far more than a run needs otherwise.
constexpr rlim_t lessThanAPayloadTooLarge = 512 * 1024 * 1024;
