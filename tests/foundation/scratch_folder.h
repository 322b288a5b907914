/*
 * Each scratch_folder makes its own folder under the system temp directory with mkdtemp, and its
 * helpers build paths, write files and read files inside it. The destructor gives the owner full
 * access to the top folder before removing the whole tree, so a test that took away those
 * permissions still gets cleaned up. scratch_configuration owns one such folder and records
 * whether XDG_CONFIG_HOME was set before it changed it, so it can put the old value back or unset
 * the variable.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards; it
// can also stand in as the configuration folder ($XDG_CONFIG_HOME).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class scratch_folder {
public:
    scratch_folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zolve-test-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX part of its argument in place, so it needs a writable buffer
        // that ends in a zero byte, and c_str() does not give one.
        std::vector<char> text(pattern.begin(), pattern.end());
        text.push_back(0);
        path = mkdtemp(text.data());
    }
    ~scratch_folder()
    {
        std::error_code ignored;
        // Errors from both calls are dropped into ignored, because a destructor has no way to
        // report them.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const
    {
        // Any folders the name leads through are created first, so a name such as "a/b.txt" works.
        std::filesystem::create_directories(std::filesystem::path(file(name)).parent_path());
        std::ofstream out(file(name), std::ios::binary);
        out << bytes;
    }
    std::string read(const std::string& name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        // A missing file leaves the stream failed, so the iterator starts at its end and the
        // result is an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string path;
};

// Points $XDG_CONFIG_HOME at a scratch folder for the life of the object.
class scratch_configuration {
public:
    scratch_configuration()
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        had_old = old != nullptr;
        if (old)
            old_value = old;
        setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
    }
    ~scratch_configuration()
    {
        if (had_old)
            setenv("XDG_CONFIG_HOME", old_value.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    // The folder is built before the constructor body runs, so its path already exists when
    // XDG_CONFIG_HOME is set to it. It is destroyed after the destructor body, so the variable is
    // restored before the folder is removed.
    scratch_folder folder;

private:
    bool had_old = false;
    std::string old_value;
};
