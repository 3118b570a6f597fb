// The harnesses' own main() in the ordinary build, where libFuzzer is not at hand: it replays every
// seed it is given, then a fixed number of inputs mutated from them with a seeded generator, so a
// run is the same on every machine and a failure can be replayed with the same arguments.
//
//   fuzz_<name> [--runs N] [--seed S] [--crash-file PATH] SEED...   (files or folders of files)
//
// An input that crashes the parser (a signal, or a sanitizer's report) is written to the crash
// file before the process dies, ready to be kept as a seed of its own.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
// Present in a sanitized build: called when a sanitizer ends the process after its report.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Input = std::vector<uint8_t>;

// The input being tried, for the crash handlers (which may only call async-signal-safe functions).
const uint8_t* g_current = nullptr;
size_t g_currentSize = 0;
char g_crashFile[4096] = "fuzz-crash";

void keepCurrentInput()
{
    if (g_current == nullptr)
        return;
    const int fd = ::open(g_crashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    size_t written = 0;
    while (written < g_currentSize) {
        const ssize_t n = ::write(fd, g_current + written, g_currentSize - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    ::close(fd);
    static const char said[] = "\nfuzz: the input that failed is kept in ";
    (void)!::write(STDERR_FILENO, said, sizeof said - 1);
    (void)!::write(STDERR_FILENO, g_crashFile, std::strlen(g_crashFile));
    (void)!::write(STDERR_FILENO, "\n", 1);
    g_current = nullptr;
}

void onFatalSignal(int signal)
{
    keepCurrentInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void run(const Input& input)
{
    // A copy of exactly the input's size, so that a read past its end is one past the allocation.
    auto* copy = static_cast<uint8_t*>(std::malloc(std::max<size_t>(input.size(), 1)));
    std::copy(input.begin(), input.end(), copy);
    g_current = copy;
    g_currentSize = input.size();
    LLVMFuzzerTestOneInput(copy, input.size());
    g_current = nullptr;
    std::free(copy);
}

bool readFile(const std::filesystem::path& path, Input& into)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return false;
    into.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

// Byte-level changes of the kinds that break parsers: flipped bits, numbers at their limits, parts
// cut out, repeated or taken from another seed, and a cut-short end.
class Mutator {
public:
    Mutator(const std::vector<Input>& seeds, uint64_t seed) : m_seeds(seeds), m_random(seed) {}

    Input next()
    {
        Input input = m_seeds[below(m_seeds.size())];
        const size_t changes = 1 + below(4);
        for (size_t i = 0; i < changes; ++i)
            change(input);
        if (input.size() > kLargest)
            input.resize(kLargest);
        return input;
    }

private:
    static constexpr size_t kLargest = 64 * 1024;

    size_t below(size_t bound) { return bound == 0 ? 0 : size_t(m_random() % bound); }

    void insert(Input& input, size_t at, std::string_view bytes)
    {
        input.insert(input.begin() + std::ptrdiff_t(at), bytes.begin(), bytes.end());
    }

    void change(Input& input)
    {
        static constexpr std::string_view kTokens[] = {
            "0", "-1", "255", "65535", "2147483647", "-2147483648", "4294967296", "9223372036854775807",
            "18446744073709551616", "1e308", "-1e309", "NaN", "null", "\"\"", "[]", "{}", "\\u0000",
            "\\ud800", "&amp;", "<![CDATA[", "]]>", "\xef\xbf\xbf", "\xc3", "\xff\xfe", "\n.\r\n", "=", "%",
        };
        const size_t at = below(input.size() + 1);
        switch (below(8)) {
        case 0: // a flipped bit
            if (!input.empty())
                input[below(input.size())] ^= uint8_t(1u << below(8));
            break;
        case 1: { // a byte at a limit or at random
            static constexpr uint8_t kBytes[] = {0x00, 0x01, 0x7f, 0x80, 0xff, '"', '<', '>', '\\', '\n'};
            if (!input.empty())
                input[below(input.size())] = below(2) ? kBytes[below(std::size(kBytes))] : uint8_t(m_random());
            break;
        }
        case 2: // a token that parsers of text meet at their edges
            insert(input, at, kTokens[below(std::size(kTokens))]);
            break;
        case 3: // a part cut out
            if (!input.empty()) {
                const size_t from = below(input.size());
                const size_t length = 1 + below(std::min<size_t>(input.size() - from, 64));
                input.erase(input.begin() + std::ptrdiff_t(from), input.begin() + std::ptrdiff_t(from + length));
            }
            break;
        case 4: { // a part repeated
            if (input.empty())
                break;
            const size_t from = below(input.size());
            const size_t length = 1 + below(std::min<size_t>(input.size() - from, 256));
            const Input part(input.begin() + std::ptrdiff_t(from), input.begin() + std::ptrdiff_t(from + length));
            const size_t times = 1 + below(8);
            for (size_t i = 0; i < times && input.size() < kLargest; ++i)
                input.insert(input.begin() + std::ptrdiff_t(from), part.begin(), part.end());
            break;
        }
        case 5: { // a part of another seed
            const Input& other = m_seeds[below(m_seeds.size())];
            if (other.empty())
                break;
            const size_t from = below(other.size());
            const size_t length = 1 + below(std::min<size_t>(other.size() - from, 512));
            input.insert(input.begin() + std::ptrdiff_t(at), other.begin() + std::ptrdiff_t(from),
                         other.begin() + std::ptrdiff_t(from + length));
            break;
        }
        case 6: // cut short
            input.resize(at);
            break;
        default: { // a run of digits replaced by a number at a limit
            for (size_t i = at; i < input.size(); ++i) {
                if (input[i] < '0' || input[i] > '9')
                    continue;
                size_t end = i;
                while (end < input.size() && input[end] >= '0' && input[end] <= '9')
                    ++end;
                input.erase(input.begin() + std::ptrdiff_t(i), input.begin() + std::ptrdiff_t(end));
                insert(input, i, kTokens[below(9)]);
                break;
            }
            break;
        }
        }
    }

    const std::vector<Input>& m_seeds;
    std::mt19937_64 m_random;
};

int usage(const char* program, const char* problem)
{
    std::fprintf(stderr, "%s: %s\nusage: %s [--runs N] [--seed S] [--crash-file PATH] SEED...\n", program, problem,
                 program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    unsigned long runs = 2000;
    uint64_t seed = 1;
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        char* end = nullptr;
        if (argument == "--runs" && hasValue) {
            runs = std::strtoul(argv[++i], &end, 10);
            if (*end != '\0')
                return usage(argv[0], "--runs takes a count");
        } else if (argument == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], &end, 10);
            if (*end != '\0')
                return usage(argv[0], "--seed takes a number");
        } else if (argument == "--crash-file" && hasValue) {
            const std::string_view path = argv[++i];
            if (path.size() >= sizeof g_crashFile)
                return usage(argv[0], "the crash file's path is too long");
            std::memcpy(g_crashFile, path.data(), path.size());
            g_crashFile[path.size()] = '\0';
        } else if (argument.starts_with("--")) {
            return usage(argv[0], "unknown option");
        } else {
            sources.emplace_back(argument);
        }
    }

    std::vector<Input> seeds;
    for (const auto& source : sources) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(source, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(source, error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end()); // the same order, so the same mutations, everywhere
        } else {
            files.push_back(source);
        }
        if (error || files.empty()) {
            std::fprintf(stderr, "%s: no seed could be read from %s\n", argv[0], source.c_str());
            return 2;
        }
        for (const auto& file : files) {
            Input input;
            if (!readFile(file, input)) {
                std::fprintf(stderr, "%s: the seed %s could not be read\n", argv[0], file.c_str());
                return 2;
            }
            seeds.push_back(std::move(input));
        }
    }
    if (seeds.empty())
        return usage(argv[0], "no seed given");

    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        std::signal(signal, onFatalSignal);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(keepCurrentInput);

    for (const auto& input : seeds)
        run(input);
    Mutator mutator(seeds, seed);
    for (unsigned long i = 0; i < runs; ++i)
        run(mutator.next());
    std::printf("%s: %zu seeds and %lu mutated inputs (seed %llu) went through\n", argv[0], seeds.size(), runs,
                (unsigned long long)seed);
    return 0;
}
