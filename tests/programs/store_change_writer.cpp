// Changes four keys of the user-defaults store at FILE together, again and again, until killed:
// round N sets "a", "b" and "c" to N and "d" to a long text ending in N, as one change, and prints
// "changed N" once that change has returned. The store's crash test kills it at random moments
// and reads the keys back.
#include <cstdio>
#include <string>

#include "engine/UserDefault.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    engine::UserDefault store(argv[1]);
    // Long enough that a change spans several pages, so a kill often lands inside one.
    const std::string filler(20000, 'x');
    for (long round = 1;; ++round) {
        const std::string n = std::to_string(round);
        auto done = store.setStringsForKeys({{"a", n}, {"b", n}, {"c", n}, {"d", filler + n}});
        if (!done) {
            std::fprintf(stderr, "%s\n", done.error.c_str());
            return 1;
        }
        std::printf("changed %ld\n", round);
        std::fflush(stdout);
    }
}
