#pragma once

#include <cstdlib>
#include <memory>

namespace zarn {

// An xcb reply, freed with the handle.
struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};
template<typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;

} // namespace zarn
