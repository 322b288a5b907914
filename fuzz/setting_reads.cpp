// File streams (buffered, unbuffered and with a tiny buffer) and the stored
// preferences and shortcuts (a damaged registry value, the older fallback
// file) over arbitrary bytes: every short or oversized count is an eof_error,
// a damaged value falls back, never an overrun or a hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compat/CFileException.h"
#include "compat/CWinApp.h"
#include "compat/special_folders.h"
#include "foundation/errors.h"
#include "foundation/ktfile_class.h"
#include "foundation/ktpreference_in_stream_class.h"
#include "foundation/ktshortcut_in_stream_class.h"
#include "stream_walk.h"

namespace {

struct fuzz_settings {
    fuzz_settings()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zolve-fuzz-XXXXXX").string();
        std::vector<char> text(pattern.begin(), pattern.end());
        text.push_back(0);
        folder = mkdtemp(text.data());
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        application.SetRegistryKey("Maker");
        value_file =
            configuration_folder() + "/registry/HKEY_CURRENT_USER/Software/Maker/fuzz/Zolve/preference.value";
        fallback_file = configuration_folder() + "/windows/zolveshortcut.sct";
        std::filesystem::create_directories(std::filesystem::path(value_file).parent_path());
        std::filesystem::create_directories(std::filesystem::path(fallback_file).parent_path());
    }
    ~fuzz_settings()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string folder;
    std::string value_file;
    std::string fallback_file;
    CWinApp application{"fuzz"};
};

void put(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

template <typename In> void load_and_read()
{
    try {
        In in;
        read_fields(in);
    } catch (CFileException* error) {
        error->Delete();  // neither value nor fallback file: the caller's ladder reports it
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static fuzz_settings settings;
    if (size > (1u << 20))
        return 0;
    // Without a buffer, or with a tiny one, every read is a system call of
    // its own, and the paths do not change with the length: those walks see
    // the first 256 bytes only, so long inputs keep the run fast.
    std::string input = settings.folder + "/input.bin";
    std::string head = settings.folder + "/head.bin";
    put(input, data, size);
    put(head, data, std::min<size_t>(size, 256));
    for (int32_t buffer_size : {-1, 0, 5}) {
        ktfile_class file((buffer_size < 0 ? input : head).c_str(), buffer_size);
        file.open(1);
        read_fields(file);
        file.seek(0);
        read_typed(file);
        file.seek(0);
        read_text(file);
    }

    // The stored value's file is damaged or holds anything; no fallback file.
    std::filesystem::remove(settings.fallback_file);
    put(settings.value_file, data, size);
    load_and_read<ktpreference_in_stream_class>();
    std::filesystem::remove(settings.value_file);

    // No stored value: the older file is read whole.
    put(settings.fallback_file, data, size);
    load_and_read<ktshortcut_in_stream_class>();
    return 0;
}
