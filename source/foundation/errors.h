#pragma once
// The exception family every failure travels as, and the shared message boxes.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

class figure_class;

// The exception types have default visibility: plug-in modules throw and
// catch them with the program's type information.
#define ZOLVE_SHARED_TYPE __attribute__((visibility("default")))

struct ZOLVE_SHARED_TYPE zolve_error : std::exception {
    int32_t code;          // string-table index of the message
    int32_t error_number;  // when not 0 the message is "Error code %d" of it
    char location[128];    // "FILE LINE", empty when no file was given
    const char* detail;    // not owned; throwers pass literals

    zolve_error(int32_t code, const char* file = nullptr, int32_t line = 0, int32_t error_number = 0,
                const char* detail = nullptr) noexcept;
    const char* what() const noexcept override;
};

// A referenced file that could not be found (code 961); owns a copy of the name.
// Copies never throw (they are made while the error is thrown): one that finds
// no memory holds an empty name.
struct ZOLVE_SHARED_TYPE filereference_error : zolve_error {
    char* file_name;

    explicit filereference_error(const char* name);
    filereference_error(const filereference_error& other) noexcept;
    filereference_error& operator=(const filereference_error& other) noexcept;
    ~filereference_error() override;
};

// A file that could not be written or read: the message names the file and
// what went wrong, the detail is the system's text for the error. Owns both;
// copies never throw (one that finds no memory says only "Error.").
struct ZOLVE_SHARED_TYPE file_error : zolve_error {
    char* text;  // the message, a NUL, the detail

    file_error(int32_t os_error, const char* path, const char* file, int32_t line);
    file_error(const file_error& other) noexcept;
    file_error& operator=(const file_error& other) noexcept;
    ~file_error() override;
    const char* what() const noexcept override;
};

// A file refused for what it holds: the message names the file (its full
// path, "The file" without one) and says what is wrong with it, such as
// "/tmp/a.dxf holds no drawing.". The text is shared, so copies never throw.
struct ZOLVE_SHARED_TYPE file_content_error : zolve_error {
    std::shared_ptr<const std::string> text;

    // The reason follows the path in one sentence: "holds no drawing.".
    file_content_error(int32_t code, const char* path, const std::string& reason, const char* file,
                       int32_t line);
    const char* what() const noexcept override;
};

struct ZOLVE_SHARED_TYPE quiet_error : std::exception {};
struct ZOLVE_SHARED_TYPE abort_error : std::exception {};
struct ZOLVE_SHARED_TYPE no_error : std::exception {};
struct ZOLVE_SHARED_TYPE eof_error : std::exception {
    const char* what() const noexcept override;
};

struct ZOLVE_SHARED_TYPE QytException {
    int32_t code;
    const char* text;
};

// The error box: a line for the calling thread (when it has a thread object:
// the interface thread's name, empty for a worker thread), the message
// ("error" when null) and the detail (when not null nor the message again),
// one line each; the location and a worker's name go to standard error.
// Answers the box's result.
int report_error(const char* message, const char* location, const char* detail);
// "Error code %d" in a buffer of the calling thread, one for each function;
// the text lasts until the same function's next call on that thread.
const char* format_error_number(int number);
const char* format_error_code(int number);
// Reports "Cannot do it while rendering." and throws quiet_error when a renderer runs for the figure.
void check_not_rendering(figure_class* figure);
// A warning box with OK and Cancel: true for OK.
bool ask_ok_cancel(const char* text);
int show_information(const char* text);
// 1000 Hz for 1000 ms.
void beep_error();

// Answers whether a renderer runs for the figure; the figure's owner installs it.
using figure_rendering_query = bool (*)(figure_class* figure);
void set_figure_rendering_query(figure_rendering_query query);
