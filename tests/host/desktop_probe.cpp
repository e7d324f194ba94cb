// desktop_probe: what the desktop test cannot do with the X utilities alone.
//   desktop_probe grab FILE.png    writes a picture of the whole screen
//   desktop_probe activate WINDOW  asks the window manager to activate a
//                                  window as a click on its title does
//   desktop_probe close WINDOW     asks the window manager to close a window
//                                  as its title's close button does

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int grab(const QString& path) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->grabWindow(0).save(path, "PNG") ? 0 : 1;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

xcb_client_message_event_t messageTo(xcb_window_t window, xcb_atom_t type) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    return message;
}

// activate: _NET_ACTIVE_WINDOW from a pager (source 2), which the window
// manager treats as the user's own request, raising and focusing the window.
// close: WM_DELETE_WINDOW, what the window manager sends for its close button.
int request(const char* what, const char* windowText) {
    const auto window = xcb_window_t(std::strtoul(windowText, nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!window || xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_void_cookie_t sent;
    if (std::strcmp(what, "close") == 0) {
        xcb_client_message_event_t message = messageTo(window, atom(connection, "WM_PROTOCOLS"));
        message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        sent = xcb_send_event_checked(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                                      reinterpret_cast<const char*>(&message));
    } else {
        xcb_client_message_event_t message =
            messageTo(window, atom(connection, "_NET_ACTIVE_WINDOW"));
        message.data.data32[0] = 2;
        message.data.data32[1] = XCB_CURRENT_TIME;
        sent = xcb_send_event_checked(connection, 0, screen->root,
                                      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT |
                                          XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                                      reinterpret_cast<const char*>(&message));
    }
    // Waits for the server to have carried the request out: a client that
    // hangs up straight after writing it may find its last request dropped,
    // as a loaded server can see the hang-up before it reads the request.
    xcb_generic_error_t* error = xcb_request_check(connection, sent);
    const int code = error ? 1 : 0;
    std::free(error);
    xcb_disconnect(connection);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "activate") == 0)
        return request("activate", argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return request("close", argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "grab") == 0) {
        QGuiApplication app(argc, argv);
        return grab(QString::fromLocal8Bit(argv[2]));
    }
    std::fputs("usage: desktop_probe grab FILE.png | activate WINDOW | close WINDOW\n", stderr);
    return 2;
}
