#include "foundation/errors.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

#include "compat/CFileException.h"
#include "compat/beep.h"
#include "compat/message_box.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"

// Exceptions

zolve_error::zolve_error(int32_t code, const char* file, int32_t line, int32_t error_number,
                         const char* detail) noexcept
    : code(code), error_number(error_number), detail(detail)
{
    location[0] = '\0';
    if (file)
        std::snprintf(location, sizeof location, "%s %d", file, static_cast<int>(line));
}

const char* zolve_error::what() const noexcept
{
    if (error_number != 0)
        return format_error_number(error_number);
    return resource_text(code);
}

// A throw while an exception is copied ends the program.
static_assert(std::is_nothrow_copy_constructible_v<zolve_error>);
static_assert(std::is_nothrow_copy_constructible_v<filereference_error>);
static_assert(std::is_nothrow_copy_constructible_v<file_error>);
static_assert(std::is_nothrow_copy_constructible_v<file_content_error>);
static_assert(std::is_nothrow_copy_constructible_v<eof_error>);
static_assert(std::is_nothrow_copy_constructible_v<quiet_error>);

namespace {

// The name of a copy that found no memory; never freed.
char no_name[1] = "";

// Null when there is no memory.
char* copy_name(const char* name) noexcept
{
    if (!name)
        name = "";
    std::size_t size = std::strlen(name) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, name, size);
    return copy;
}

void free_name(char* name) noexcept
{
    if (name != no_name)
        std::free(name);
}

}  // namespace

filereference_error::filereference_error(const char* name) : zolve_error(961), file_name(copy_name(name))
{
    if (!file_name)
        throw std::bad_alloc();
}

filereference_error::filereference_error(const filereference_error& other) noexcept : zolve_error(other)
{
    file_name = copy_name(other.file_name);
    if (!file_name)
        file_name = no_name;
}

filereference_error& filereference_error::operator=(const filereference_error& other) noexcept
{
    if (this != &other) {
        char* name = copy_name(other.file_name);
        zolve_error::operator=(other);
        free_name(file_name);
        file_name = name ? name : no_name;
    }
    return *this;
}

filereference_error::~filereference_error()
{
    free_name(file_name);
}

namespace {

// The message and the detail in one block; null when there is no memory.
char* copy_text(const char* text) noexcept
{
    if (!text)
        return nullptr;
    const std::size_t message = std::strlen(text) + 1;
    const std::size_t size = message + std::strlen(text + message) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

}  // namespace

file_error::file_error(int32_t os_error, const char* path, const char* file, int32_t line)
    : zolve_error(414, file, line), text(nullptr)
{
    CFileException cause(CFileException::cause_from_errno(os_error), os_error, path);
    char message[1024];
    cause.GetErrorMessage(message, sizeof message);
    char system[256];
    const char* system_text = ::strerror_r(os_error, system, sizeof system);
    const std::size_t length = std::strlen(message) + 1;
    const std::size_t size = length + std::strlen(system_text) + 1;
    text = static_cast<char*>(std::malloc(size));
    if (!text)
        throw std::bad_alloc();
    std::memcpy(text, message, length);
    std::memcpy(text + length, system_text, size - length);
    detail = text + length;
}

file_error::file_error(const file_error& other) noexcept : zolve_error(other), text(copy_text(other.text))
{
    detail = text ? text + std::strlen(text) + 1 : nullptr;
}

file_error& file_error::operator=(const file_error& other) noexcept
{
    if (this != &other) {
        char* copy = copy_text(other.text);
        zolve_error::operator=(other);
        std::free(text);
        text = copy;
        detail = text ? text + std::strlen(text) + 1 : nullptr;
    }
    return *this;
}

file_error::~file_error()
{
    std::free(text);
}

const char* file_error::what() const noexcept
{
    return text ? text : zolve_error::what();
}

file_content_error::file_content_error(int32_t code, const char* path, const std::string& reason,
                                       const char* file, int32_t line)
    : zolve_error(code, file, line),
      text(std::make_shared<const std::string>(std::string(path && *path ? path : "The file") + " " + reason))
{}

const char* file_content_error::what() const noexcept
{
    return text->c_str();
}

const char* eof_error::what() const noexcept
{
    return resource_text(419);
}

// Texts of error numbers

static const char* format_error_text(char (&buffer)[256], int number)
{
    std::snprintf(buffer, sizeof buffer, "Error code %d", number);
    return buffer;
}

// One buffer per thread: shared buffers let two failing threads garble each other's text.
const char* format_error_number(int number)
{
    static thread_local char buffer[256];
    return format_error_text(buffer, number);
}

const char* format_error_code(int number)
{
    static thread_local char buffer[256];
    return format_error_text(buffer, number);
}

// The error box

namespace {

// Appends text and a line feed, cutting what does not fit.
void append_line(char* box, std::size_t room, std::size_t& used, const char* text)
{
    int written = std::snprintf(box + used, room - used, "%s\n", text);
    if (written < 0)
        return;
    used += static_cast<std::size_t>(written);
    if (used >= room)
        used = room - 1;
}

}  // namespace

int report_error(const char* message, const char* location, const char* detail)
{
    const char* name = nullptr;
    bool code_thread = false;
    try {
        adopt_main_thread();
        if (ktthread_class* thread = current_thread()) {
            name = thread->name;
            code_thread = !is_main_thread_object(thread);
        }
    } catch (...) {
        name = nullptr;
    }
    if (!message)
        message = resource_text(98);
    if (!location)
        location = "";

    // Where in the code it failed, and which of the program's thread objects
    // it was ("renderer", on its own thread or in place), are for whoever
    // mends it, not for the user: they go to standard error only. The
    // interface thread's own name stays in the box: it is empty, or the
    // plug-in module being told.
    const bool named = name && name[0];
    if (location[0] || (code_thread && named)) {
        std::fprintf(stderr, "zolve: %s%s%s%s%s%s\n", named ? name : "", named ? ": " : "", message,
                     location[0] ? " (" : "", location, location[0] ? ")" : "");
        std::fflush(stderr);
    }

    char box[1028];
    std::size_t used = 0;
    box[0] = '\0';
    if (name)
        append_line(box, sizeof box, used, code_thread ? "" : name);
    append_line(box, sizeof box, used, message);
    // Throwers often give the message's own text as the detail: said once.
    if (detail && std::strcmp(detail, message) != 0)
        append_line(box, sizeof box, used, detail);
    return AfxMessageBox(box, MB_ICONERROR | MB_OK);
}

// Rendering check

static std::atomic<figure_rendering_query> rendering_query{nullptr};

void set_figure_rendering_query(figure_rendering_query query)
{
    rendering_query = query;
}

void check_not_rendering(figure_class* figure)
{
    figure_rendering_query query = rendering_query.load();
    if (query && query(figure)) {
        report_error(resource_text(394), nullptr, nullptr);
        throw quiet_error();
    }
}

// Shared boxes

bool ask_ok_cancel(const char* text)
{
    return AfxMessageBox(text, MB_ICONWARNING | MB_OKCANCEL) == IDOK;
}

int show_information(const char* text)
{
    return AfxMessageBox(text, MB_ICONINFORMATION);
}

void beep_error()
{
    Beep(1000, 1000);
}
