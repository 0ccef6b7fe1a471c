#pragma once
// What every benchmark takes from its command line and environment: its
// usage on --help, and the smoke run the test suite makes of it (every path
// once at a tiny size, no figure worth reading).
#include <QtGlobal>

#include <cstdio>
#include <cstring>

namespace welfare::bench {

// WELFARE_BENCH_SMOKE set: one run of each measurement, short baselines.
inline bool Smoke() { return qEnvironmentVariableIsSet("WELFARE_BENCH_SMOKE"); }
// `n` runs, or one in a smoke run.
inline int Runs(int n) { return Smoke() ? 1 : n; }

// Prints `usage` when the first argument asks for help (exit status 0) or is
// an option the bench does not know (2); -1 means go on.
inline int HandleHelp(int argc, char **argv, const char *usage)
{
    if (argc < 2 || argv[1][0] != '-' || (argv[1][1] >= '0' && argv[1][1] <= '9'))
        return -1;
    const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
    std::fputs(usage, help ? stdout : stderr);
    return help ? 0 : 2;
}

} // namespace welfare::bench
