// Time passes at once in the fuzz binaries: the link's pauses between
// attempts (50 ms, 5 ms) would otherwise hold every input of the link
// targets for up to a tenth of a second. Only pauses under a second are cut;
// longer sleeps (none in the code under test) still sleep.
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

extern "C" int nanosleep(const struct timespec* request, struct timespec* remaining)
{
    if (request && request->tv_sec == 0) {
        if (remaining)
            *remaining = timespec{0, 0};
        return 0;
    }
    return int(syscall(SYS_nanosleep, request, remaining));
}
