// The machine's own wake-up delay, for the end-to-end test of the strip's ticks: sleeps to just after each second of
// the wall clock (2 ms, where the strip aims) for as many seconds as asked, and prints how many milliseconds after
// the second each wake-up came, one a line after the second's number (seconds since 1970). A virtual machine whose
// processor is held back by its host wakes programs late now and then; what this shows late, no program on the machine
// could have had on time.

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char **argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    for (int i = 0; i < seconds; ++i) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const timespec target{now.tv_sec + 1, 2'000'000};
        while (clock_nanosleep(CLOCK_REALTIME, TIMER_ABSTIME, &target, nullptr) != 0) {
        }
        clock_gettime(CLOCK_REALTIME, &now);
        std::printf("%lld %.1f\n", static_cast<long long>(now.tv_sec), static_cast<double>(now.tv_nsec) / 1e6);
        std::fflush(stdout);
    }
    return 0;
}
