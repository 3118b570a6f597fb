#pragma once

// How many times longer a wait on real work may take: under the address sanitizer, decoding video
// and the face analyzer run several times slower, and slower still on a machine busy with the rest
// of the suite. Waits end as soon as their condition holds; only a failure takes the whole time.
namespace zarn::test {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSlower = 8;
#else
inline constexpr int kSlower = 1;
#endif

} // namespace zarn::test
