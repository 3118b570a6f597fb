// A browser handing an address of a scheme it does not know to the desktop: the address comes on
// standard input, so that it stands on no command line of its own, and opens with the scheme's
// default handler through GIO, as the browsers of GNOME and other GTK desktops do. Exit status 0
// once the handler has it; 1 with GIO's message otherwise.
#include <gio/gio.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

struct Launch {
    GMainLoop* loop = nullptr;
    int status = 1;
};

void launched(GObject*, GAsyncResult* result, gpointer data)
{
    auto* launch = static_cast<Launch*>(data);
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri_finish(result, &error)) {
        launch->status = 0;
    } else {
        std::fprintf(stderr, "open_address: %s\n", error->message);
        g_error_free(error);
    }
    g_main_loop_quit(launch->loop);
}

} // namespace

int main()
{
    std::string uri;
    if (!std::getline(std::cin, uri) || uri.empty()) {
        std::fprintf(stderr, "open_address: no address on standard input\n");
        return 2;
    }
    Launch launch;
    launch.loop = g_main_loop_new(nullptr, false);
    g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, launched, &launch);
    g_main_loop_run(launch.loop);
    g_main_loop_unref(launch.loop);
    return launch.status;
}
