// Touches as many mebibytes of memory as its argument says, then exits: a program of known
// peak for the harness's test.
#include <cstdlib>
#include <cstring>

int main(int argc, char **argv)
{
    const std::size_t bytes = std::size_t(argc > 1 ? std::atoi(argv[1]) : 0) * 1024 * 1024;
    char *memory = static_cast<char *>(std::malloc(bytes));
    if (bytes > 0 && !memory) {
        return 1;
    }
    std::memset(memory, 1, bytes);
    const int sum = bytes > 0 ? memory[bytes - 1] : 1;
    std::free(memory);
    return sum == 1 ? 0 : 1;
}
