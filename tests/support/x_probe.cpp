// Reads what the X server shows, for the scripts that drive the program
// (tests/shell/*_under_x.sh, through under_x.sh's probe):
//
//   x_probe cursor PICTURES ID   0 when the pointer shows cursor ID of the
//                                pictures file (size, hot spot, pixels)
//   x_probe dark-columns X Y W   the screen columns x..x+w-1 of row y that
//                                are dark, as "x ..." (one line)
//   x_probe dark-rows X Y H      the same down column x
//   x_probe dark-box X Y W H     the dark pixels of the box, as "x:y ..."
//   x_probe red-columns X Y W    the columns of row y that are red
//   x_probe orange-count X Y W H how many pixels of the box are orange
//   x_probe frames WINDOW SECONDS [READY]
//                                how many times the window's contents
//                                changed in that time (X damage reports);
//                                the time starts once it watches, when it
//                                makes the file READY
//   x_probe digest X Y W H       a digest of the box's colours: equal
//                                digests, equal pixels
//   x_probe colour X Y           the pixel's colour as rrggbb
//
// A program rather than a script: the scripts probe the screen many times a
// second, and an interpreter's start took seconds on a loaded machine.
// XFixes and XDamage are opened at run time, so that only their run-time
// libraries are needed.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <poll.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void quit(const std::string& why)
{
    std::fprintf(stderr, "x_probe: %s\n", why.c_str());
    std::exit(1);
}

// One connection for the run, closed at exit (the sanitized build counts
// what is left open as leaks).
struct connection {
    Display* d = nullptr;
    ~connection()
    {
        if (d)
            XCloseDisplay(d);
    }
};
connection open_connection;

Display* display()
{
    if (!open_connection.d)
        open_connection.d = XOpenDisplay(nullptr);
    if (!open_connection.d)
        quit("no display");
    return open_connection.d;
}

void* library_symbol(const char* library, const char* name)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        quit(std::string("no ") + library);
    void* symbol = dlsym(handle, name);
    if (!symbol)
        quit(std::string("no ") + name);
    return symbol;
}

// The whole box as 0xRRGGBB values, row by row.
struct screen_box {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int i, int j) const { return pixels[static_cast<size_t>(j) * w + i]; }
};

screen_box read_box(Display* d, int x, int y, int w, int h)
{
    screen_box box{x, y, w, h, {}};
    if (w <= 0 || h <= 0)
        return box;
    XImage* image =
        XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image)
        quit("no image");
    box.pixels.resize(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            box.pixels[static_cast<size_t>(j) * w + i] = static_cast<uint32_t>(XGetPixel(image, i, j)) & 0xFFFFFF;
    XDestroyImage(image);
    return box;
}

int red_of(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int green_of(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int blue_of(uint32_t p) { return static_cast<int>(p & 0xFF); }

bool is_dark(uint32_t p) { return red_of(p) + green_of(p) + blue_of(p) < 3 * 0x40; }
bool is_red(uint32_t p) { return red_of(p) > 0xC0 && green_of(p) < 0x60 && blue_of(p) < 0x60; }
bool is_orange(uint32_t p)
{
    const int r = red_of(p), g = green_of(p), b = blue_of(p);
    return r > 0xA0 && r > g + 0x30 && g > b + 0x20 && b < 0x60;
}

enum class listing { columns, rows, both };

int dark(int x, int y, int w, int h, listing list, bool red)
{
    Display* d = display();
    // Only what is on the screen can be read.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    w = std::min(x + w, DisplayWidth(d, 0)) - x0;
    h = std::min(y + h, DisplayHeight(d, 0)) - y0;
    std::string found;
    if (w > 0 && h > 0) {
        const screen_box box = read_box(d, x0, y0, w, h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const uint32_t p = box.at(i, j);
                if (!(red ? is_red(p) : is_dark(p)))
                    continue;
                if (!found.empty())
                    found += ' ';
                if (list == listing::both)
                    found += std::to_string(x0 + i) + ":" + std::to_string(y0 + j);
                else
                    found += std::to_string(list == listing::columns ? x0 + i : y0 + j);
            }
    }
    std::printf("%s\n", found.c_str());
    return 0;
}

int orange_count(int x, int y, int w, int h)
{
    const screen_box box = read_box(display(), x, y, w, h);
    long count = 0;
    for (uint32_t p : box.pixels)
        count += is_orange(p) ? 1 : 0;
    std::printf("%ld\n", count);
    return 0;
}

int digest(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        quit("no image");
    const screen_box box = read_box(display(), x, y, w, h);
    // FNV-1a over the colours, twice with different seeds: 128 bits.
    uint64_t a = 0xcbf29ce484222325ull, b = 0x84222325cbf29ce4ull;
    for (uint32_t p : box.pixels)
        for (int k = 0; k < 3; ++k) {
            const uint8_t byte = static_cast<uint8_t>(p >> (8 * k));
            a = (a ^ byte) * 0x100000001b3ull;
            b = (b ^ byte) * 0x100000001b3ull + 1;
        }
    std::printf("%016llx%016llx\n", static_cast<unsigned long long>(a), static_cast<unsigned long long>(b));
    return 0;
}

int colour(int x, int y)
{
    const screen_box box = read_box(display(), x, y, 1, 1);
    std::printf("%06x\n", box.pixels[0]);
    return 0;
}

// XFixes' cursor image, as the library returns it.
struct cursor_image {
    short x, y;
    unsigned short width, height, xhot, yhot;
    unsigned long cursor_serial;
    unsigned long* pixels;
    Atom atom;
    const char* name;
};

struct cursor_picture {
    int width = 0, height = 0, hot_x = 0, hot_y = 0;
    std::vector<std::string> rows;
};

std::vector<std::string> read_lines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        quit("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool find_picture(const std::vector<std::string>& lines, const std::string& wanted, cursor_picture& picture)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string kind, id;
        cursor_picture p;
        std::string rest;
        if (!(words >> kind >> id >> p.width >> p.height >> p.hot_x >> p.hot_y) || (words >> rest) ||
            kind != "cursor" || id != wanted)
            continue;
        for (size_t r = i + 1; r < lines.size() && static_cast<int>(p.rows.size()) < p.height; ++r)
            p.rows.push_back(lines[r]);
        picture = p;
        return true;
    }
    return false;
}

bool matches(const cursor_image& c, const cursor_picture& picture)
{
    if (c.width != picture.width || c.height != picture.height || c.xhot != picture.hot_x ||
        c.yhot != picture.hot_y || static_cast<int>(picture.rows.size()) != picture.height)
        return false;
    // ARGB pixels: '.' clear, '#' black, 'o' white.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const char key = x < static_cast<int>(picture.rows[y].size()) ? picture.rows[y][x] : '?';
            const uint32_t want = key == '.' ? 0u : (key == '#' ? 0xFF000000u : 0xFFFFFFFFu);
            if (static_cast<uint32_t>(c.pixels[y * picture.width + x]) != want)
                return false;
        }
    return true;
}

int cursor(const std::string& path, const std::string& wanted)
{
    using get_image = cursor_image* (*)(Display*);
    auto get = reinterpret_cast<get_image>(library_symbol("libXfixes.so.3", "XFixesGetCursorImage"));
    std::unique_ptr<cursor_image, int (*)(void*)> shown(get(display()), XFree);
    if (!shown)
        quit("no cursor image");
    const std::vector<std::string> lines = read_lines(path);
    cursor_picture picture;
    if (!find_picture(lines, wanted, picture))
        quit("no cursor " + wanted);
    if (matches(*shown, picture))
        return 0;
    std::string seen;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string kind, id;
        if (!(words >> kind >> id) || kind != "cursor")
            continue;
        cursor_picture other;
        if (find_picture(lines, id, other) && matches(*shown, other)) {
            seen = id;
            break;
        }
    }
    if (seen.empty())
        seen = std::to_string(shown->width) + "x" + std::to_string(shown->height) + " hot (" +
               std::to_string(shown->xhot) + ", " + std::to_string(shown->yhot) + ")";
    std::printf("cursor %s\n", seen.c_str());
    return 1;
}

// Each change of the window's contents after the last one was taken counts
// once (one report per non-empty damage, taken away at once).
int frames(Window window, double seconds, const char* ready)
{
    using query_extension = Bool (*)(Display*, int*, int*);
    using create = XID (*)(Display*, Drawable, int);
    using subtract = void (*)(Display*, XID, XID, XID);
    const char* library = "libXdamage.so.1";
    auto query = reinterpret_cast<query_extension>(library_symbol(library, "XDamageQueryExtension"));
    auto make = reinterpret_cast<create>(library_symbol(library, "XDamageCreate"));
    auto take = reinterpret_cast<subtract>(library_symbol(library, "XDamageSubtract"));
    Display* d = display();
    int base = 0, error = 0;
    if (!query(d, &base, &error))
        quit("no damage extension");
    constexpr int report_non_empty = 3;
    const XID damage = make(d, window ? window : DefaultRootWindow(d), report_non_empty);
    XSync(d, False);
    if (ready)
        std::fclose(std::fopen(ready, "w"));
    long count = 0;
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
        while (XPending(d)) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type == base) {
                ++count;
                take(d, damage, None, None);
            }
        }
        const auto now = clock::now();
        if (now >= end)
            break;
        pollfd wait{ConnectionNumber(d), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        poll(&wait, 1, static_cast<int>(std::min<long long>(left + 1, 50)));
    }
    std::printf("%ld\n", count);
    return 0;
}

int number(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0')
        quit(std::string("not a number: ") + text);
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        quit("what to probe?");
    const std::string what = argv[1];
    auto need = [&](int count) {
        if (argc < 2 + count)
            quit(what + " needs " + std::to_string(count) + " arguments");
    };
    if (what == "frames") {
        need(2);
        return frames(static_cast<Window>(std::strtoul(argv[2], nullptr, 0)), std::atof(argv[3]),
                      argc > 4 ? argv[4] : nullptr);
    }
    if (what == "cursor") {
        need(2);
        return cursor(argv[2], argv[3]);
    }
    if (what == "colour") {
        need(2);
        return colour(number(argv[2]), number(argv[3]));
    }
    if (what == "digest" || what == "orange-count" || what == "dark-box") {
        need(4);
        const int x = number(argv[2]), y = number(argv[3]), w = number(argv[4]), h = number(argv[5]);
        if (what == "digest")
            return digest(x, y, w, h);
        if (what == "orange-count")
            return orange_count(x, y, w, h);
        return dark(x, y, w, h, listing::both, false);
    }
    need(3);
    const int a = number(argv[2]), b = number(argv[3]), n = number(argv[4]);
    if (what == "red-columns")
        return dark(a, b, n, 1, listing::columns, true);
    if (what == "dark-columns")
        return dark(a, b, n, 1, listing::columns, false);
    if (what == "dark-rows")
        return dark(a, b, 1, n, listing::rows, false);
    quit("unknown probe " + what);
}
