// SPDX-License-Identifier: GPL-3.0-or-later
// Starts one program on the X display and measures it as its user meets it: the time from the
// exec to its window being mapped and to the window's first pixels, its resident memory a
// second after the exec, then the CPU it uses, the times its threads are switched out (its
// wake-ups) and the times it draws while it idles.
//
// Usage: startup_probe IDLE_SECONDS PROGRAM [ARGUMENT...]
// Prints one line: mapped_ms first_paint_ms rss_kib idle_cpu_percent idle_paints idle_switches
//
// The display must be one of its own (bench/run starts an Xvfb): the first top-level window
// mapped on it is taken to be the program's.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto GiveUpAfter = std::chrono::seconds(10);
constexpr auto MemoryAt = std::chrono::seconds(1);

struct Box {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

bool Overlaps(const Box &box, const xcb_rectangle_t &area)
{
    return area.x < box.Left + box.Width && box.Left < area.x + area.width
        && area.y < box.Top + box.Height && box.Top < area.y + area.height;
}

[[noreturn]] void Fail(const char *why)
{
    std::fprintf(stderr, "startup_probe: %s\n", why);
    std::exit(1);
}

// Tells, as the events arrive, when the program's window is mapped and first drawn, and how
// often it is drawn after that.
class DisplayWatch {
public:
    DisplayWatch()
        : m_connection(xcb_connect(nullptr, nullptr), xcb_disconnect)
    {
        xcb_connection_t *connection = m_connection.get();
        if (xcb_connection_has_error(connection))
            Fail("cannot open the display");
        const xcb_query_extension_reply_t *damage
            = xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the display has no DAMAGE extension");
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(connection,
            xcb_damage_query_version(
                connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));

        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
        // Damage to the root window includes all drawing in the windows on it.
        xcb_damage_create(
            connection, xcb_generate_id(connection), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        // A round trip, so that the server watches before the program starts.
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    std::optional<Clock::time_point> mapped() const { return m_mapped; }
    std::optional<Clock::time_point> firstPaint() const { return m_firstPaint; }
    int paints() const { return m_paints; }

    // Handles the events that arrive until the deadline.
    void watchUntil(Clock::time_point deadline, bool untilFirstPaint)
    {
        pollfd socket { xcb_get_file_descriptor(m_connection.get()), POLLIN, 0 };
        while (!(untilFirstPaint && m_firstPaint)) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return;
            if (poll(&socket, 1, static_cast<int>(left.count())) < 0)
                Fail("cannot wait for the display");
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection.get())) {
                handle(*event, Clock::now());
                free(event);
            }
            if (xcb_connection_has_error(m_connection.get()))
                Fail("lost the display");
        }
    }

private:
    void handle(const xcb_generic_event_t &event, Clock::time_point now)
    {
        const int type = event.response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(event);
            m_windows[created.window] = { created.x, created.y, created.width, created.height };
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto &moved = reinterpret_cast<const xcb_configure_notify_event_t &>(event);
            m_windows[moved.window] = { moved.x, moved.y, moved.width, moved.height };
        } else if (type == XCB_MAP_NOTIFY) {
            const auto &map = reinterpret_cast<const xcb_map_notify_event_t &>(event);
            if (!m_mapped && !map.override_redirect) {
                m_mapped = now;
                m_window = m_windows[map.window];
            }
        } else if (type == m_damageEvent && m_mapped) {
            const auto &damage = reinterpret_cast<const xcb_damage_notify_event_t &>(event);
            if (!Overlaps(m_window, damage.area))
                return;
            if (!m_firstPaint)
                m_firstPaint = now;
            else
                ++m_paints;
        }
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    int m_damageEvent = 0;
    std::map<xcb_window_t, Box> m_windows;
    Box m_window;
    std::optional<Clock::time_point> m_mapped;
    std::optional<Clock::time_point> m_firstPaint;
    int m_paints = 0;
};

long ResidentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    Fail("the program has no resident memory to read; has it died?");
}

// What one of the program's threads has used so far: CPU time, to the nanosecond, and the times
// it was switched out, each a wake-up when it was waiting (voluntary) or not (nonvoluntary).
struct ThreadUse {
    double CpuNanoseconds = 0;
    long Switches = 0;
};

// Nothing for a thread that ended as it was being read.
std::optional<ThreadUse> ReadThread(const std::filesystem::path &task)
{
    ThreadUse use;
    if (!(std::ifstream(task / "schedstat") >> use.CpuNanoseconds))
        return std::nullopt;
    std::ifstream status(task / "status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0
            || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
            use.Switches += std::stol(line.substr(line.find(':') + 1));
    }
    return use;
}

// What each of the program's threads has used so far, by thread id.
std::map<std::string, ThreadUse> ReadThreads(pid_t pid)
{
    std::map<std::string, ThreadUse> threads;
    for (const auto &task :
        std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        if (const auto use = ReadThread(task.path()))
            threads[task.path().filename()] = *use;
    }
    return threads;
}

// What the program used between two readings. Qt's pooled threads end after 30 s without work,
// often while the program idles; a thread gone by the second reading must not take what it had
// used before the first with it.
ThreadUse UsedBetween(
    const std::map<std::string, ThreadUse> &before, const std::map<std::string, ThreadUse> &after)
{
    ThreadUse used;
    for (const auto &[thread, use] : after) {
        const auto earlier = before.find(thread);
        const ThreadUse start = earlier == before.end() ? ThreadUse {} : earlier->second;
        used.CpuNanoseconds += use.CpuNanoseconds - start.CpuNanoseconds;
        used.Switches += use.Switches - start.Switches;
    }
    return used;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fputs("usage: startup_probe IDLE_SECONDS PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    const auto idle = std::chrono::seconds(std::atoi(argv[1]));
    char **program = argv + 2;

    DisplayWatch display;
    const Clock::time_point exec = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program[0], nullptr, nullptr, program, environ) != 0)
        Fail("cannot start the program");

    display.watchUntil(exec + GiveUpAfter, true);
    if (!display.firstPaint()) {
        kill(pid, SIGKILL);
        Fail("the program's window did not appear");
    }
    display.watchUntil(exec + MemoryAt, false);
    const long residentKib = ResidentKib(pid);
    const auto threadsBefore = ReadThreads(pid);
    const int paintsBefore = display.paints();
    const Clock::time_point idleStart = Clock::now();
    display.watchUntil(idleStart + idle, false);
    const ThreadUse used = UsedBetween(threadsBefore, ReadThreads(pid));
    const auto idleNanoseconds = std::chrono::duration<double, std::nano>(Clock::now() - idleStart);

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);

    std::printf("%.2f %.2f %ld %.4f %d %ld\n", Milliseconds(*display.mapped() - exec).count(),
        Milliseconds(*display.firstPaint() - exec).count(), residentKib,
        100 * used.CpuNanoseconds / idleNanoseconds.count(), display.paints() - paintsBefore,
        used.Switches);
    return 0;
}
