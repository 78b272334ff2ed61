# The cache CI's builds start from (cmake -C cmake/CI.cmake; scripts/test passes it when CI=true).
# CI builds each tree once, from a fresh clone, and throws it away: what counts is the time of one
# whole build, not of the next small change.

# Line tables only: what a sanitizer's report, a crash's backtrace and the fuzzers need, at a
# quarter less compile time than full debug information. The package is stripped either way.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "Flags of RelWithDebInfo builds")
