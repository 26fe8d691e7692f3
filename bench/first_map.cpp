// Starts a program and times it from exec to the first window it maps, as the X server reports it; then, at a given
// time after exec, reads the CPU time the program has spent so far. Used by bench/startup.sh.
//
// Usage: first_map CPU_SECONDS PROGRAM [ARGUMENT...]
// Prints, one line each as they become known (standard output, flushed):
//   pid N
//   map MS WINDOW WIDTHxHEIGHT     milliseconds from just before exec to the MapNotify of the first top-level window
//   cpu MS_TICKS MS_CLOCK          utime + stime of /proc/PID/stat (10 ms grain) and the process's CPU-time clock
//                                  (nanoseconds), both over all its threads, those that ended included, in ms,
//                                  CPU_SECONDS after exec
// then waits for the program to end and ends with its status. The X connection is closed before the program's
// figures are read, so this process adds nothing to the X server's work while the program runs on.

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// utime + stime of the whole process, in ms (clock ticks: 10 ms grain).
double statMs(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14)
            utime = std::stoll(field);
        if (index == 15)
            stime = std::stoll(field);
    }
    return static_cast<double>(utime + stime) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process's CPU-time clock: all its threads, those that ended included, to the nanosecond; in ms.
double processClockMs(pid_t pid)
{
    clockid_t clock = 0;
    timespec spent{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &spent) != 0)
        return -1;
    return static_cast<double>(spent.tv_sec) * 1000.0 + static_cast<double>(spent.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CPU_SECONDS PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const double cpuSeconds = std::atof(argv[1]);

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "first_map: cannot connect to the X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the program starts.
    const xcb_void_cookie_t watch = xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (xcb_generic_error_t *error = xcb_request_check(connection, watch)) {
        std::fprintf(stderr, "first_map: cannot watch the root window (error %d)\n", error->error_code);
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("first_map: fork");
        return 2;
    }
    if (pid == 0) {
        close(xcb_get_file_descriptor(connection));
        execvp(argv[2], argv + 2);
        std::perror("first_map: exec");
        _exit(127);
    }
    std::printf("pid %d\n", pid);
    std::fflush(stdout);

    // The first MapNotify of a child of the root: a top-level window of the program (no window manager runs).
    bool mapped = false;
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (!mapped && msSince(start) < 60000) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            if (!mapped && (event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                const double ms = msSince(start);
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                const xcb_window_t window = map->window;
                int width = 0, height = 0;
                if (xcb_get_geometry_reply_t *geometry =
                        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)) {
                    width = geometry->width;
                    height = geometry->height;
                    std::free(geometry);
                }
                std::printf("map %.2f 0x%x %dx%d\n", ms, window, width, height);
                std::fflush(stdout);
                mapped = true;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            break;
        int status = 0;
        if (!mapped && waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "first_map: the program ended before it mapped a window\n");
            return 1;
        }
        if (!mapped)
            poll(&watched, 1, 100);
    }
    xcb_disconnect(connection);
    if (!mapped) {
        std::fprintf(stderr, "first_map: no window mapped within 60 s\n");
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return 1;
    }

    std::this_thread::sleep_until(
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(cpuSeconds)));
    std::printf("cpu %.1f %.1f\n", statMs(pid), processClockMs(pid));
    std::fflush(stdout);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
