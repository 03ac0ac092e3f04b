// settings_writer DATABASE NAME COUNT
// Writes the integer values v0, v1, ... (COUNT of them, or without end for 0) into the key
// Software\writers\NAME of the store, one transaction each, and prints the index of every value
// once its write has committed. The store tests run several at once and kill them mid-write.
#include "settings_store.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    zov::SettingsStore store(argv[1]);
    const std::string key = std::string("Software\\writers\\") + argv[2];
    const long count = std::atol(argv[3]);
    for (long i = 0; count == 0 || i < count; ++i) {
        if (!store.writeInteger(zov::SettingsRoot::CurrentUser, key, "v" + std::to_string(i), i))
            return 1;
        std::printf("%ld\n", i);
        std::fflush(stdout);
    }
    return 0;
}
