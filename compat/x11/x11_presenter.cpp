/*
 * Shows top-level windows on an X11 server through Xlib. Each top-level window gets a record, made
 * on first use by window_changed or frame_target, holding its X window, mapping state, a frame
 * image in shared memory when possible or in process memory otherwise, and an input context.
 * Composing writes into the image through frame_target, and present copies the damaged area to the
 * server and waits until it has been read. read_events drains the connection; state::handle turns
 * X events into input for deliver_input, geometry for apply_window_rect and activation changes.
 * The state's map from X window ids to handles routes events; create adds entries and
 * window_destroyed removes them.
 */
#include "compat/x11/x11_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "compat/cursors.h"
#include "compat/display.h"
#include "compat/input_focus.h"
#include "compat/input_router.h"
#include "compat/message_loop.h"
#include "compat/non_client.h"
#include "compat/system_metrics.h"
#include "compat/utf8_text.h"
#include "compat/window_geometry.h"
#include "compat/window_handle.h"
#include "compat/window_registry.h"
#include "compat/window_styles.h"
#include "compat/window_surface.h"
#include "compat/window_tree.h"
#include "compat/x11/x11_keys.h"
#include "resources/picture_resources.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>

namespace {

// Xlib reports errors through one process-wide handler; failed shared-memory
// attaches (a remote display) must not end the program.
int x_errors = 0;
// Returning 0 lets Xlib go on; make_image compares the counter before and after an attach to see
// whether it failed.
int count_error(Display*, XErrorEvent*)
{
    ++x_errors;
    return 0;
}

// The window one property of a window names (format 32, one item); None when
// it names none or the window is gone.
Window property_window(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                    &after, &data);
    Window found = None;
    if (status == Success && data && type == XA_WINDOW && format == 32 && count == 1)
        found = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return found;
}

// A window manager owns the screen's WM_Sn selection, or names a check window
// on the root that names itself (a name left by one that ended does not count).
bool find_window_manager(Display* display, int screen)
{
    // Screen 0 gives the selection name "WM_S0".
    std::string selection = "WM_S" + std::to_string(screen);
    if (XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None)
        return true;
    // With only-if-exists set, the atom is None when no client ever interned it, so nothing can
    // have set the property.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Window named = property_window(display, RootWindow(display, screen), check);
    return named != None && property_window(display, named, check) == named;
}

// The first desktop's work area from _NET_WORKAREA (x, y, width, height
// per desktop); an empty rectangle when no window manager sets it.
RECT read_work_area(Display* display, int screen)
{
    RECT area{0, 0, 0, 0};
    Atom work_area_atom = XInternAtom(display, "_NET_WORKAREA", True);
    if (work_area_atom == None)
        return area;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Four items: x, y, width and height of the first desktop.
    if (XGetWindowProperty(display, RootWindow(display, screen), work_area_atom, 0, 4, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data && format == 32 && count >= 4) {
        const long* values = reinterpret_cast<const long*>(data);  // 32-bit items come as longs
        // Width and height become right and bottom: {0,27,1920,1053} gives {0,27,1920,1080}.
        area = RECT{static_cast<LONG>(values[0]), static_cast<LONG>(values[1]),
                    static_cast<LONG>(values[0] + values[2]), static_cast<LONG>(values[1] + values[3])};
    }
    if (data)
        XFree(data);
    return area;
}

// What the presenter keeps for one top-level window's X window.
struct x_window_record {
    Window id = 0;
    // Whether the X window is mapped; iconified is tracked separately, so a minimized window stays
    // mapped.
    bool mapped = false;
    bool iconified = false;
    RECT applied;  // the X window's own rectangle on the screen
    // The title last sent to the server, so the name is only sent again when it changes.
    std::string title;
    // The frame pixels, covering the whole window rectangle including the parts the window manager
    // frames.
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    bool shared = false;
    XIC input_context = nullptr;  // typed text through the input method
};

// A cursor drawn in the program's pictures: '#' black, 'o' white, '.' clear.
Cursor picture_cursor(Display* display, Window root, const picture_resource& picture)
{
    int width = picture.width;
    int height = picture.height;
    int stride = (width + 7) / 8;
    std::vector<char> source(static_cast<size_t>(stride * height)), mask(source.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            char key = picture.rows[y * width + x];
            char bit = static_cast<char>(1 << (x % 8));  // X bitmaps are least significant bit first
            if (key != '.')
                mask[static_cast<size_t>(y * stride + x / 8)] |= bit;
            if (key == '#')
                source[static_cast<size_t>(y * stride + x / 8)] |= bit;
        }
    Pixmap source_map = XCreateBitmapFromData(display, root, source.data(), width, height);
    Pixmap mask_map = XCreateBitmapFromData(display, root, mask.data(), width, height);
    XColor black{};
    XColor white{};
    white.red = white.green = white.blue = 0xFFFF;
    Cursor cursor =
        XCreatePixmapCursor(display, source_map, mask_map, &black, &white, picture.hot_x, picture.hot_y);
    // The pixmaps are freed once the cursor has been made from them.
    XFreePixmap(display, source_map);
    XFreePixmap(display, mask_map);
    return cursor;
}

// Any id not listed gets the plain left pointer, and several ids share one shape.
unsigned int font_cursor_of(int id)
{
    switch (id) {
    case 32513: return XC_xterm;
    case 32514: return XC_watch;
    case 32515:
    case 112: return XC_crosshair;
    case 113: return XC_tcross;
    case 114: return XC_dotbox;
    case 115: return XC_target;
    case 32516: return XC_sb_up_arrow;
    case 32642: return XC_bottom_right_corner;
    case 32643: return XC_bottom_left_corner;
    case 32644: return XC_sb_h_double_arrow;
    case 32645: return XC_sb_v_double_arrow;
    case 32646:
    case 104: return XC_fleur;
    case 32648:
    case 119: return XC_X_cursor;
    case 32649: return XC_hand2;
    case 105:
    case 116: return XC_plus;
    case 117: return XC_circle;
    default: return XC_left_ptr;
    }
}

// The input method of the user's locale modifiers, else Xlib's built-in one;
// null when neither opens (keys then give their virtual keys only).
XIM open_input_method(Display* display)
{
    // An empty modifier string takes the modifiers from the environment; "@im=none" then falls
    // back to Xlib's built-in method.
    XSetLocaleModifiers("");
    if (XIM method = XOpenIM(display, nullptr, nullptr, nullptr))
        return method;
    XSetLocaleModifiers("@im=none");
    return XOpenIM(display, nullptr, nullptr, nullptr);
}

// The UTF-8 text a key press gives, as one typed character (a code point)
// each; control characters come with their keys.
void deliver_typed_text(XIC context, XKeyEvent& key)
{
    char text[64];
    KeySym symbol = NoSymbol;
    Status status = 0;
    const int length = Xutf8LookupString(context, &key, text, sizeof text, &symbol, &status);
    if ((status != XLookupChars && status != XLookupBoth) || length <= 0)
        return;
    // Each code point becomes one character event; a malformed sequence (length 0) ends the loop
    // instead of looping forever.
    for (size_t i = 0; i < static_cast<size_t>(length);) {
        const utf8_character c = utf8_character_at(text, static_cast<size_t>(length), i);
        if (c.length == 0)
            break;
        i += c.length;
        const UINT code = c.code;
        // Control characters and DEL are skipped because their keys already arrive as key events.
        if (code < 0x20 || code == 0x7F)
            continue;
        input_event typed;
        typed.kind = input_event::character;
        typed.typed = code;
        deliver_input(typed);
    }
}

}  // namespace

// The X connection, the atoms used with it, and the bookkeeping for every top-level window and
// cursor.
struct x11_presenter::state {
    Display* display = nullptr;
    int screen = 0;
    Visual* visual = nullptr;
    int depth = 24;
    GC gc = nullptr;
    bool shm_available = false;
    Atom wm_protocols = 0;
    Atom wm_delete = 0;
    Atom motif_hints = 0;
    Atom net_wm_name = 0;
    Atom utf8_string = 0;
    XIM input_method = nullptr;
    // Routes X events to handles; entries exist only while the window has a native record.
    std::map<Window, HWND> windows;
    // Cursors made so far, so each shape is created once per connection.
    std::map<unsigned int, Cursor> cursors;
    Cursor current_cursor = 0;
    // Set by a focus-out and cleared by a later focus-in in the same batch; read_events
    // deactivates only when no focus-in followed.
    bool deactivate_pending = false;
    // Without one (a bare X server such as Xvfb) the program shows the frames it draws.
    bool window_manager = false;

    x_window_record* native_of(HWND top) { return static_cast<x_window_record*>(top->native); }

    // The part of a window's frame that the window manager draws instead of the program.
    RECT managed_insets(HWND top) const { return window_manager ? decoration_insets(top) : RECT{}; }

    // The window rectangle minus the frame the window manager draws, at least one pixel each way.
    // Example: {100,100,500,400} with insets {4,24,4,4} gives {104,124,496,396}; a tiny {0,0,5,5}
    // gives {4,24,5,25}.
    RECT x_rect_of(HWND top)
    {
        RECT insets = managed_insets(top);
        RECT r = top->window_rect;
        return RECT{r.left + insets.left, r.top + insets.top,
                    std::max(r.right - insets.right, r.left + insets.left + 1),
                    std::max(r.bottom - insets.bottom, r.top + insets.top + 1)};
    }

    // Makes the X window at the managed rectangle and links it both ways, through the routing map
    // and top->native.
    x_window_record* create(HWND top)
    {
        auto* made = new x_window_record;
        RECT r = x_rect_of(top);
        XSetWindowAttributes attributes{};
        // No background and north-west gravity: the server keeps the old pixels in place on expose
        // or resize until the program draws again.
        attributes.background_pixmap = None;
        attributes.bit_gravity = NorthWestGravity;
        // Pointer, key, exposure, structure and focus events are all that handle reacts to.
        attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                LeaveWindowMask | KeyPressMask | KeyReleaseMask | StructureNotifyMask |
                                FocusChangeMask;
        // A topmost pop-up without a caption (a tracked menu) is placed by us,
        // not by the window manager.
        attributes.override_redirect = (top->style & WS_POPUP) && (top->ex_style & WS_EX_TOPMOST) &&
                                               (top->style & WS_CAPTION) != WS_CAPTION
                                           ? True
                                           : False;
        made->id = XCreateWindow(display, RootWindow(display, screen), r.left, r.top,
                                 static_cast<unsigned>(rect_width(r)), static_cast<unsigned>(rect_height(r)),
                                 0, depth, InputOutput, visual,
                                 CWBackPixmap | CWBitGravity | CWEventMask | CWOverrideRedirect, &attributes);
        made->applied = r;
        // With this protocol, the close button arrives as a client message instead of the server
        // killing the connection.
        XSetWMProtocols(display, made->id, &wm_delete, 1);
        set_size_hints(top, made->id, r);
        if ((top->style & WS_CAPTION) != WS_CAPTION) {
            // What the program draws itself has no desktop frame.
            long motif[5] = {2, 0, 0, 0, 0};
            XChangeProperty(display, made->id, motif_hints, motif_hints, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(motif), 5);
        }
        // A window whose owner already has an X window is marked transient for it.
        if (top->owner && top->owner->native)
            XSetTransientForHint(display, made->id, native_of(top->owner)->id);
        if (current_cursor)
            XDefineCursor(display, made->id, current_cursor);
        // Each window gets its own input context focused on itself; key presses without a virtual
        // key are looked up through it.
        if (input_method)
            made->input_context = XCreateIC(input_method, XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                                            XNClientWindow, made->id, XNFocusWindow, made->id, nullptr);
        windows[made->id] = top;
        top->native = made;
        return made;
    }

    // Position as given, and the tracking sizes the window asks for, less the desktop's frame.
    void set_size_hints(HWND top, Window id, const RECT& r)
    {
        // The window is checked again after min_max_info, since it may be gone by then.
        MINMAXINFO limits = min_max_info(top);
        if (!IsWindow(top))
            return;
        RECT insets = managed_insets(top);
        // Tracking sizes are for the whole window, so the manager's frame is subtracted: a minimum
        // of 120x40 with insets {4,24,4,4} becomes 112x12. Minimums stay at least 1 and maximums
        // at least the minimum.
        int frame_w = insets.left + insets.right, frame_h = insets.top + insets.bottom;
        XSizeHints hints{};
        hints.flags = USPosition | PPosition | PMinSize | PMaxSize;
        hints.x = r.left;
        hints.y = r.top;
        hints.min_width = std::max(1, static_cast<int>(limits.ptMinTrackSize.x) - frame_w);
        hints.min_height = std::max(1, static_cast<int>(limits.ptMinTrackSize.y) - frame_h);
        hints.max_width = std::max(hints.min_width, static_cast<int>(limits.ptMaxTrackSize.x) - frame_w);
        hints.max_height = std::max(hints.min_height, static_cast<int>(limits.ptMaxTrackSize.y) - frame_h);
        if (!(top->style & WS_THICKFRAME)) {
            // A window without a sizing frame keeps its size.
            hints.min_width = hints.max_width = rect_width(r);
            hints.min_height = hints.max_height = rect_height(r);
        }
        XSetWMNormalHints(display, id, &hints);
    }

    // For a shared image: the server detaches, XSync waits for it, the data pointer is cleared so
    // XDestroyImage does not free the segment, and then the process detaches. A plain image frees
    // its pixels with it.
    void drop_image(x_window_record* window)
    {
        if (!window->image)
            return;
        if (window->shared) {
            XShmDetach(display, &window->shm);
            XSync(display, False);
            window->image->data = nullptr;
            XDestroyImage(window->image);
            shmdt(window->shm.shmaddr);
        } else {
            XDestroyImage(window->image);  // frees the pixels too
        }
        window->image = nullptr;
        window->shared = false;
    }

    // Replaces the frame with one of the given size; a zero or negative size leaves no image.
    // Shared memory is tried only while it has worked so far; any failure turns it off for the
    // rest of the connection and the frame falls back to process memory.
    void make_image(x_window_record* window, int width, int height)
    {
        drop_image(window);
        if (width <= 0 || height <= 0)
            return;
        if (shm_available) {
            XImage* image =
                XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &window->shm,
                                static_cast<unsigned>(width), static_cast<unsigned>(height));
            // Shared memory is only used when rows are packed at four bytes per pixel, with no
            // padding.
            if (image && image->bytes_per_line == width * 4) {
                window->shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height,
                                           IPC_CREAT | 0600);
                if (window->shm.shmid >= 0) {
                    window->shm.shmaddr = image->data =
                        static_cast<char*>(shmat(window->shm.shmid, nullptr, 0));
                    window->shm.readOnly = False;
                    int errors_before = x_errors;
                    XShmAttach(display, &window->shm);
                    // XSync makes any attach error reach count_error before the counter is
                    // compared.
                    XSync(display, False);
                    // Marked for removal at once: the segment goes away when both sides have
                    // detached, even if the program ends without cleanup.
                    shmctl(window->shm.shmid, IPC_RMID, nullptr);
                    // shmat reports failure with the value -1 cast to a pointer.
                    if (x_errors == errors_before && image->data != reinterpret_cast<char*>(-1)) {
                        window->image = image;
                        window->shared = true;
                        return;
                    }
                    shm_available = false;
                    if (image->data != reinterpret_cast<char*>(-1))
                        shmdt(image->data);
                }
                // Cleared so XDestroyImage does not free memory it did not allocate.
                image->data = nullptr;
            }
            if (image)
                XDestroyImage(image);
        }
        // Zeroed pixels, four bytes each, rows padded to 32 bits at width * 4 bytes per line.
        char* pixels = static_cast<char*>(std::calloc(static_cast<size_t>(width) * height, 4));
        window->image =
            XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, pixels,
                         static_cast<unsigned>(width), static_cast<unsigned>(height), 32, width * 4);
    }

    // The image covers the whole window rectangle, but the X window shows only the part inside the
    // manager's frame. The area, in window coordinates, is clipped to that part and drawn shifted
    // by the insets: with insets {4,24,4,4}, area {0,0,50,50} becomes source {4,24,50,50} drawn at
    // (0,0), 46x26 pixels.
    void put(HWND top, x_window_record* window, const RECT& area)
    {
        if (!window->image || !window->mapped)
            return;
        RECT insets = managed_insets(top);
        RECT shown{insets.left, insets.top, window->image->width - insets.right,
                   window->image->height - insets.bottom};
        RECT r;
        if (!IntersectRect(&r, &area, &shown))
            return;
        int dx = r.left - insets.left, dy = r.top - insets.top;
        unsigned w = static_cast<unsigned>(rect_width(r)), h = static_cast<unsigned>(rect_height(r));
        if (window->shared)
            XShmPutImage(display, window->id, gc, window->image, r.left, r.top, dx, dy, w, h, False);
        else
            XPutImage(display, window->id, gc, window->image, r.left, r.top, dx, dy, w, h);
    }

    void handle(XEvent& event);
};

x11_presenter::x11_presenter(std::unique_ptr<state> s) : state_(std::move(s)) {}

// Accepts only a 24-bit TrueColor visual with 0xFF0000, 0xFF00 and 0xFF masks, so composed 32-bit
// pixels go into the image unchanged; any other display is closed and null returned.
std::unique_ptr<x11_presenter> x11_presenter::connect(const char* display_name)
{
    Display* display = XOpenDisplay(display_name);
    if (!display)
        return nullptr;
    auto s = std::make_unique<state>();
    s->display = display;
    s->screen = DefaultScreen(display);
    s->visual = DefaultVisual(display, s->screen);
    s->depth = DefaultDepth(display, s->screen);
    if (s->depth != 24 || s->visual->c_class != TrueColor || s->visual->red_mask != 0xFF0000 ||
        s->visual->green_mask != 0xFF00 || s->visual->blue_mask != 0xFF) {
        XCloseDisplay(display);
        return nullptr;
    }
    // The handler is set for the whole process only once the display is known to be usable.
    XSetErrorHandler(count_error);
    s->gc = DefaultGC(display, s->screen);
    s->shm_available = XShmQueryExtension(display);
    s->wm_protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    s->wm_delete = XInternAtom(display, "WM_DELETE_WINDOW", False);
    s->motif_hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    s->net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    s->utf8_string = XInternAtom(display, "UTF8_STRING", False);
    s->window_manager = find_window_manager(display, s->screen);
    Bool detectable = False;
    // Detectable auto-repeat: a held key repeats presses without a release between them.
    XkbSetDetectableAutoRepeat(display, True, &detectable);
    s->input_method = open_input_method(display);
    // The screen size and work area go to the system metrics used for default placement and
    // maximizing.
    set_screen_size(DisplayWidth(display, s->screen), DisplayHeight(display, s->screen));
    set_work_area(read_work_area(display, s->screen));
    return std::unique_ptr<x11_presenter>(new x11_presenter(std::move(s)));
}

x11_presenter::~x11_presenter()
{
    // A copy, because window_destroyed erases entries from the map being walked.
    std::map<Window, HWND> windows = state_->windows;
    for (auto& entry : windows)
        window_destroyed(entry.second);
    for (auto& entry : state_->cursors)
        XFreeCursor(state_->display, entry.second);
    if (state_->input_method)
        XCloseIM(state_->input_method);
    XCloseDisplay(state_->display);
}

void x11_presenter::window_changed(HWND top)
{
    state& s = *state_;
    // The first call for a window makes its X window.
    x_window_record* window = top->native ? s.native_of(top) : s.create(top);
    RECT wanted = s.x_rect_of(top);
    if (!(wanted == window->applied)) {
        // Size hints change only with the size; a window without a sizing frame has its size
        // pinned by them, so the manager could refuse a resize to new dimensions otherwise.
        if (rect_width(wanted) != rect_width(window->applied) ||
            rect_height(wanted) != rect_height(window->applied))
            s.set_size_hints(top, window->id, wanted);
        XMoveResizeWindow(s.display, window->id, wanted.left, wanted.top,
                          static_cast<unsigned>(rect_width(wanted)),
                          static_cast<unsigned>(rect_height(wanted)));
        window->applied = wanted;
    }
    if (top->text != window->title) {
        window->title = top->text;
        // The title is set both as the plain name and as a UTF-8 property.
        XStoreName(s.display, window->id, window->title.c_str());
        XChangeProperty(s.display, window->id, s.net_wm_name, s.utf8_string, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(window->title.data()),
                        static_cast<int>(window->title.size()));
    }
    bool visible = (top->style & WS_VISIBLE) != 0;
    // The visibility cases are tested in order: a visible minimized window is iconified once, a
    // first map damages the whole window because the new X window holds no pixels, a restored
    // window is mapped again, and a hidden one is withdrawn.
    if (visible && top->minimized && !window->iconified) {
        XIconifyWindow(s.display, window->id, s.screen);
        window->iconified = true;
    } else if (visible && !window->mapped) {
        XMapWindow(s.display, window->id);
        window->mapped = true;
        window->iconified = false;
        damage_window_area(top, RECT{0, 0, rect_width(top->window_rect), rect_height(top->window_rect)});
    } else if (visible && window->iconified && !top->minimized) {
        XMapWindow(s.display, window->id);
        window->iconified = false;
    } else if (!visible && window->mapped) {
        XWithdrawWindow(s.display, window->id, s.screen);
        window->mapped = false;
    }
    // The front of the desktop's list is the top of the z-order, so only that window is raised.
    if (visible && !desktop_window()->children.empty() && desktop_window()->children.front() == top)
        XRaiseWindow(s.display, window->id);
    XFlush(s.display);
}

void x11_presenter::window_destroyed(HWND top)
{
    state& s = *state_;
    // Windows never shown on this display have no record; there is nothing to release.
    if (!top->native)
        return;
    x_window_record* window = s.native_of(top);
    s.drop_image(window);
    if (window->input_context)
        XDestroyIC(window->input_context);
    // Taken out of the routing map first, so events already queued for this X window are ignored
    // by handle.
    s.windows.erase(window->id);
    XDestroyWindow(s.display, window->id);
    XFlush(s.display);
    delete window;
    top->native = nullptr;
}

pixel_surface x11_presenter::frame_target(HWND top)
{
    state& s = *state_;
    // Creates the X window if needed, and remakes the image whenever the window's size changed.
    x_window_record* window = top->native ? s.native_of(top) : s.create(top);
    int width = rect_width(top->window_rect), height = rect_height(top->window_rect);
    if (!window->image || window->image->width != width || window->image->height != height)
        s.make_image(window, width, height);
    if (!window->image)
        return pixel_surface{};
    // The stride in pixels comes from the image's bytes per line.
    return pixel_surface{width, height, window->image->bytes_per_line / 4,
                         reinterpret_cast<uint32_t*>(window->image->data)};
}

void x11_presenter::present(HWND top, const RECT& area)
{
    state& s = *state_;
    if (!top->native)
        return;
    s.put(top, s.native_of(top), area);
    // The server has read the pixels once this returns, so composing may go on.
    XSync(s.display, False);
}

void x11_presenter::state::handle(XEvent& event)
{
    // Events for windows no longer in the map, such as ones just destroyed, are dropped.
    auto found = windows.find(event.xany.window);
    if (found == windows.end())
        return;
    HWND top = found->second;
    x_window_record* window = native_of(top);
    input_event input;
    input.time = 0;
    switch (event.type) {
    case Expose: {
        RECT insets = managed_insets(top);
        // Expose coordinates are relative to the X window, so the insets are added to get window
        // coordinates, the reverse of put.
        RECT area{event.xexpose.x + insets.left, event.xexpose.y + insets.top, 0, 0};
        area.right = area.left + event.xexpose.width;
        area.bottom = area.top + event.xexpose.height;
        put(top, window, area);
        break;
    }
    case ConfigureNotify: {
        int x = 0, y = 0;
        Window child;
        // The event's position can be relative to a frame the window manager put around the
        // window, so the window's corner is translated to root coordinates.
        XTranslateCoordinates(display, window->id, RootWindow(display, screen), 0, 0, &x, &y, &child);
        RECT r{x, y, x + event.xconfigure.width, y + event.xconfigure.height};
        window->applied = r;
        RECT insets = managed_insets(top);
        // Adding the insets back gives the whole window rectangle: X rectangle {104,124,496,396}
        // with insets {4,24,4,4} gives {100,100,500,400}.
        RECT outer{r.left - insets.left, r.top - insets.top, r.right + insets.right,
                   r.bottom + insets.bottom};
        // Only a restored window takes its rectangle from the server.
        if (!(outer == top->window_rect) && !top->minimized && !top->maximized)
            apply_window_rect(top, outer, SIZE_RESTORED);
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        unsigned button = event.xbutton.button;
        input.screen = POINT{event.xbutton.x_root, event.xbutton.y_root};
        // Buttons 4 and 5 are the wheel: each press is one notch of 120 up or down, and their
        // releases are ignored.
        if (button == 4 || button == 5) {
            if (event.type == ButtonPress) {
                input.kind = input_event::wheel;
                input.wheel_delta = button == 4 ? 120 : -120;
                deliver_input(input);
            }
            break;
        }
        if (button > 3)
            break;
        input.kind = event.type == ButtonPress ? input_event::button_down : input_event::button_up;
        // X buttons 1, 3 and 2 become buttons 0, 1 and 2.
        input.button = button == 1 ? 0 : button == 3 ? 1 : 2;
        deliver_input(input);
        break;
    }
    case MotionNotify:
        input.kind = input_event::mouse_move;
        input.screen = POINT{event.xmotion.x_root, event.xmotion.y_root};
        deliver_input(input);
        break;
    case KeyPress:
    case KeyRelease: {
        // Index 0 gives the unshifted symbol, so a key keeps one virtual key whatever modifiers
        // are held.
        KeySym symbol = XLookupKeysym(&event.xkey, 0);
        UINT key = virtual_key_of_keysym(symbol);
        if (!key) {
            // A character without a key of its own (an accent, another
            // script): the input method's text, as typed characters.
            if (event.type == KeyPress && window->input_context)
                deliver_typed_text(window->input_context, event.xkey);
            break;
        }
        input.kind = event.type == KeyPress ? input_event::key_down : input_event::key_up;
        input.key = key;
        deliver_input(input);
        break;
    }
    case LeaveNotify:
        // Not when a grab starts or ends (a menu), nor into a window of ours inside.
        if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior) {
            input.kind = input_event::mouse_leave;
            input.screen = POINT{event.xcrossing.x_root, event.xcrossing.y_root};
            deliver_input(input);
        }
        break;
    case FocusIn: {
        // A focus-in cancels a pending deactivation from a focus-out earlier in the same batch.
        deactivate_pending = false;
        // Focus given to a window a modal box disables goes to the box.
        HWND target = activation_target(top);
        if (GetActiveWindow() != target)
            SetActiveWindow(target);
        break;
    }
    case FocusOut:
        // Only a plain focus loss to another window counts, not focus moving inside the window or
        // a grab.
        if (event.xfocus.detail != NotifyInferior && event.xfocus.mode == NotifyNormal)
            deactivate_pending = true;
        break;
    case ClientMessage:
        // The window manager's close request becomes a posted close command, handled like any
        // other close.
        if (static_cast<Atom>(event.xclient.data.l[0]) == wm_delete)
            PostMessageA(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    default: break;
    }
}

namespace {

// Moves of one window already queued behind this one, with the same buttons
// and keys held, are one move to where the pointer is now: a drag step then
// works from the latest position instead of stepping through stale ones.
void take_latest_of_queued_moves(Display* display, XEvent& event)
{
    XEvent next;
    while (XEventsQueued(display, QueuedAlready) > 0) {
        XPeekEvent(display, &next);
        if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window ||
            next.xmotion.state != event.xmotion.state)
            return;
        XNextEvent(display, &event);
    }
}

}  // namespace

// Handles every pending event, then deactivates if a focus-out was not followed by a focus-in,
// repeating until a round leaves nothing pending.
void x11_presenter::read_events()
{
    state& s = *state_;
    for (;;) {
        while (XPending(s.display)) {
            XEvent event;
            XNextEvent(s.display, &event);
            // Passing None filters for any window, so the input method's own events are consumed
            // here.
            if (XFilterEvent(&event, None))
                continue;  // the input method's own (a dead key, a compose sequence)
            if (event.type == MotionNotify)
                take_latest_of_queued_moves(s.display, event);
            s.handle(event);
        }
        if (!s.deactivate_pending)
            break;
        s.deactivate_pending = false;
        // The windows' answers may wait on the server (XSync) and so read
        // new events into Xlib's queue, where polling the connection would
        // never see them: they are taken in the next round.
        SetActiveWindow(nullptr);
    }
}

int x11_presenter::event_fd() const
{
    // The connection's socket, for callers that wait on it with poll or select.
    return ConnectionNumber(state_->display);
}

bool x11_presenter::events_queued() const
{
    // Events already read into Xlib's buffer, which waiting on the socket would not report.
    return XEventsQueued(state_->display, QueuedAlready) > 0;
}

// A cursor id from 1 to 0xFFFF with a cursor picture is drawn from it; otherwise the id picks a
// font shape. Drawn cursors are keyed at 0x10000 plus the id, so they never collide with font
// shape numbers in the shared cache. The new shape goes on every X window, and a null cursor
// restores the default.
void x11_presenter::cursor_changed(HCURSOR cursor)
{
    state& s = *state_;
    Cursor shape = 0;
    if (cursor) {
        int id = cursor_id(cursor);
        const picture_resource* picture =
            id > 0 && id < 0x10000
                ? find_picture_resource(picture_resource::kind_cursor, static_cast<uint16_t>(id))
                : nullptr;
        // Drawn cursors and font cursors share the map: drawn ones above the font's numbers.
        unsigned int key = picture ? 0x10000u + static_cast<unsigned int>(id) : font_cursor_of(id);
        Cursor& made = s.cursors[key];
        if (!made)
            made = picture ? picture_cursor(s.display, RootWindow(s.display, s.screen), *picture)
                           : XCreateFontCursor(s.display, key);
        shape = made;
    }
    s.current_cursor = shape;
    for (auto& entry : s.windows) {
        if (shape)
            XDefineCursor(s.display, entry.first, shape);
        else
            XUndefineCursor(s.display, entry.first);
    }
    XFlush(s.display);
}

void x11_presenter::pointer_moved(POINT screen_point)
{
    // Moves the pointer to an absolute position on the root window.
    XWarpPointer(state_->display, None, RootWindow(state_->display, state_->screen), 0, 0, 0, 0,
                 screen_point.x, screen_point.y);
    XFlush(state_->display);
}

// Syncs first so drawing already sent is on screen, then copies the whole root window pixel by
// pixel, keeping the low 24 bits: 0xFF336699 becomes 0x336699.
bool x11_presenter::read_screen(pixel_buffer& pixels) const
{
    Display* display = state_->display;
    XSync(display, False);
    Window root = RootWindow(display, state_->screen);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes))
        return false;
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    pixels = pixel_buffer(attributes.width, attributes.height);
    pixel_surface surface = pixels.surface();
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            surface.at(x, y) = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return true;
}

void* x11_presenter::native_display() const
{
    return state_->display;
}

unsigned long x11_presenter::native_window(HWND top) const
{
    // 0 for a null handle or a window without an X window yet.
    return top && top->native ? static_cast<x_window_record*>(top->native)->id : 0;
}

bool x11_presenter::uses_shared_memory() const
{
    // False after a failed shared-memory attach, since make_image turns it off.
    return state_->shm_available;
}

bool x11_presenter::window_manager_running() const
{
    return state_->window_manager;
}
