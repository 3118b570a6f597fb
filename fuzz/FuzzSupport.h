#pragma once

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

} // namespace zarn::fuzz
