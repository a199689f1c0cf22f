// SPDX-FileCopyrightText: 2026 The Rivulox developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program on the X server in DISPLAY and prints, on one line, three figures:
// the milliseconds from its start until its first top-level window is mapped, the
// milliseconds until that window first shows what it finally shows (its first complete
// paint), and its peak resident memory in KiB. The window is watched for a while after
// it is mapped, then the program is ended.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <poll.h>
#include <signal.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The first window mapped as a child of the root that is not a pop-up, or 0 when none
// is mapped before the deadline.
xcb_window_t waitForMappedWindow(xcb_connection_t* connection, Clock::time_point deadline) {
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            xcb_window_t mapped = 0;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    mapped = map->window;
                }
            }
            std::free(event);
            if (mapped != 0) {
                return mapped;
            }
        }
        if (xcb_connection_has_error(connection) != 0) {
            return 0;
        }
        poll(&watched, 1, 5);
    }
    return 0;
}

// A hash of the window's pixels, or 0 when they cannot be read.
std::uint64_t contentHash(xcb_connection_t* connection, xcb_window_t window, std::uint16_t width,
                          std::uint16_t height) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u),
        nullptr);
    if (image == nullptr) {
        return 0;
    }
    const std::string_view pixels(reinterpret_cast<const char*>(xcb_get_image_data(image)),
                                  static_cast<std::size_t>(xcb_get_image_data_length(image)));
    const std::uint64_t hash = std::hash<std::string_view>{}(pixels) | 1u;
    std::free(image);
    return hash;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "startup_probe: no X server in DISPLAY\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip, so the server has the mask before the program starts.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        std::perror("startup_probe: exec");
        _exit(127);
    }

    const xcb_window_t window = waitForMappedWindow(connection, start + std::chrono::seconds(20));
    const double mappedAfter = millisecondsSince(start);

    // Watch the pixels for a while; the first moment they equal the last ones seen is
    // the first complete paint.
    std::vector<std::pair<double, std::uint64_t>> samples;
    if (window != 0) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        if (geometry != nullptr) {
            const double watchUntil = mappedAfter + 1500;
            while (millisecondsSince(start) < watchUntil) {
                const std::uint64_t hash =
                    contentHash(connection, window, geometry->width, geometry->height);
                samples.emplace_back(millisecondsSince(start), hash);
            }
            std::free(geometry);
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);

    if (window == 0 || samples.empty() || samples.back().second == 0) {
        std::fprintf(stderr, "startup_probe: %s showed no window\n", argv[1]);
        return 1;
    }
    double paintedAfter = samples.back().first;
    for (auto it = samples.rbegin(); it != samples.rend() && it->second == samples.back().second;
         ++it) {
        paintedAfter = it->first;
    }
    std::printf("%.2f %.2f %ld\n", mappedAfter, paintedAfter, usage.ru_maxrss);
    return 0;
}
