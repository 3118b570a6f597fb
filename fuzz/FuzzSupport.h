#pragma once

#include <QByteArray>
#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Present where the address sanitizer's allocator runs (the fuzz build, the sanitized build): it
// calls the hooks at every allocation and release.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                                        void (*onFree)(const volatile void*))
    __attribute__((weak));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void* pointer) __attribute__((weak));

// What the harnesses share: the input as Qt bytes, a selector byte for harnesses that reach several
// readers, and the checks of what a parser promises beyond not crashing.
namespace zarn::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The first byte chooses among `count` readers; the rest is the input proper.
struct Choice {
    unsigned which = 0;
    QByteArray rest;
};
inline Choice choose(const uint8_t* data, size_t size, unsigned count)
{
    if (size == 0)
        return {};
    return {unsigned(data[0]) % count, bytesOf(data + 1, size - 1)};
}

// For parsers that reach Qt facilities needing an application object (locales, time zones,
// logging categories read their rules from it).
inline void ensureApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// A promise the parser broke: ends the run as a crash would, saying which.
[[noreturn]] inline void broken(const char* promise)
{
    std::fprintf(stderr, "fuzz: %s\n", promise);
    std::abort();
}

// The most memory one input may hold at once: a fixed allowance for what the parsers set up on
// first use, and a multiple of the input's size. Beyond it a small input has blown up (a count or
// a size it announces believed before it is checked) and the harness fails as on a crash; a run's
// total resident size (libFuzzer's -rss_limit_mb) would let such an input pass unseen.
constexpr size_t kFixedAllowance = 64u << 20;
constexpr size_t kBytesPerInputByte = 256;

// Counts the bytes live during one input, and their peak, through the allocator's hooks; checks
// nothing where there are none (the ordinary build's replay).
class MemoryBound {
public:
    explicit MemoryBound(size_t inputSize) : m_inputSize(inputSize)
    {
        static const bool hooked = __sanitizer_install_malloc_and_free_hooks != nullptr
                                   && __sanitizer_get_allocated_size != nullptr
                                   && __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        m_hooked = hooked;
        s_live.store(0);
        s_peak.store(0);
    }
    ~MemoryBound()
    {
        if (!m_hooked)
            return;
        const size_t peak = size_t(std::max<long long>(s_peak.load(), 0));
        if (peak > kFixedAllowance + kBytesPerInputByte * m_inputSize) {
            std::fprintf(stderr, "fuzz: an input of %zu bytes held %zu bytes at once\n", m_inputSize, peak);
            broken("an input took more memory than its allowance");
        }
    }
    MemoryBound(const MemoryBound&) = delete;
    MemoryBound& operator=(const MemoryBound&) = delete;

private:
    static void onMalloc(const volatile void*, size_t size)
    {
        const long long live = s_live.fetch_add((long long)size) + (long long)size;
        long long peak = s_peak.load();
        while (live > peak && !s_peak.compare_exchange_weak(peak, live)) {
        }
    }
    static void onFree(const volatile void* pointer)
    {
        // Blocks made before the input began count as released too: the live count may dip below
        // zero, which only lowers the peak seen.
        s_live.fetch_sub((long long)__sanitizer_get_allocated_size(pointer));
    }

    static inline std::atomic<long long> s_live{0};
    static inline std::atomic<long long> s_peak{0};
    size_t m_inputSize;
    bool m_hooked = false;
};

} // namespace zarn::fuzz

// Defines the harness's entry for libFuzzer and the replay driver, the input held to its memory
// bound:  ZARN_FUZZ_TARGET(data, size) { ... return 0; }
#define ZARN_FUZZ_TARGET(data, size)                                                               \
    static int zarnFuzzOneInput(const uint8_t* data, size_t size);                                 \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                        \
    {                                                                                              \
        const zarn::fuzz::MemoryBound bound(size);                                                 \
        return zarnFuzzOneInput(data, size);                                                       \
    }                                                                                              \
    static int zarnFuzzOneInput(const uint8_t* data, size_t size)
