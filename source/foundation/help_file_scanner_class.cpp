/*
 * Searches for the help file on the calling thread or on a background thread, and publishes the
 * result in help_file_path and help_file_found. A background search lives in running_search under
 * search_mutex. start_help_file_search first collects any earlier search, and
 * finish_help_file_search joins it before copying its result. The thread may be a reserved_thread
 * made ahead of time, waiting on a condition variable for work or a quit signal. Only callers of
 * these functions write the two globals, never the search thread.
 */
#include "foundation/help_file_scanner_class.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/string_table.h"

file_path_class help_file_path;
bool help_file_found = false;

help_file_scanner_class::help_file_scanner_class()
{
    recursive = 1;
    pattern = resource_text(26);
}

bool help_file_scanner_class::found_file(const file_path_class& path)
{
    found_path = path;
    found = true;
    return false;
}

namespace {

struct help_file_search {
    std::string pattern;  // the string table may be loaded again meanwhile
    // Kept inside a heap object, so its address stays fixed while the search thread holds a
    // reference to it, even as the unique_ptr moves.
    help_file_scanner_class scanner;
    std::thread thread;
};

std::mutex search_mutex;
std::unique_ptr<help_file_search> running_search;

// A thread made ahead, waiting for the work of one search or for its end.
// Each has its own hand-over, which it keeps after it is handed over.
class reserved_thread {
public:
    ~reserved_thread() { release(); }

    void reserve()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second reserve while a thread is held does nothing.
        if (thread_.joinable())
            return;
        hand_over_ = std::make_shared<hand_over>();
        // The thread holds its own shared_ptr to the hand-over, so signal can drop the class's
        // copy while the thread still waits on it.
        thread_ = std::thread([waiting = hand_over_] {
            std::function<void()> work;
            {
                std::unique_lock<std::mutex> lock(waiting->mutex);
                // The predicate covers spurious wakeups and a signal sent before the thread first
                // waits.
                waiting->ready.wait(lock, [&] { return waiting->quit || waiting->work != nullptr; });
                work = std::move(waiting->work);
            }
            // Quit with no work, as release sends, ends the thread without running anything.
            if (work)
                work();
        });
    }

    // The reserved thread, running `work`; an empty thread when none is reserved.
    std::thread take(std::function<void()> work)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (thread_.joinable())
            signal(std::move(work));
        // Afterwards no thread is held, so release finds nothing to join; the caller owns and must
        // join the returned thread.
        return std::move(thread_);
    }

    void release()
    {
        std::thread thread;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (thread_.joinable())
                signal(nullptr);
            thread = std::move(thread_);
        }
        // Joined outside mutex_, so reserve or take elsewhere is not blocked while the thread
        // finishes.
        if (thread.joinable())
            thread.join();
    }

private:
    struct hand_over {
        std::mutex mutex;
        std::condition_variable ready;
        std::function<void()> work;
        bool quit = false;
    };

    void signal(std::function<void()> work)
    {
        {
            std::lock_guard<std::mutex> lock(hand_over_->mutex);
            hand_over_->work = std::move(work);
            // quit is set alongside the work, so the wait predicate passes even when the work is
            // null.
            hand_over_->quit = true;
        }
        hand_over_->ready.notify_one();
        // Dropped so the next reserve makes a fresh hand-over; the thread keeps its own copy.
        hand_over_.reset();
    }

    std::mutex mutex_;
    std::shared_ptr<hand_over> hand_over_;
    std::thread thread_;
};

reserved_thread& reserved_search_thread()
{
    // Made on first use and destroyed at exit, where its destructor releases a thread that never
    // got work.
    static reserved_thread thread;
    return thread;
}

}  // namespace

void reserve_help_file_search_thread()
{
    reserved_search_thread().reserve();
}

void find_help_file()
{
    // Ends any background search first, so this result is not overwritten by one collected later.
    finish_help_file_search();
    help_file_found = false;
    help_file_path = file_path_class();
    help_file_scanner_class scanner;
    scanner.scan();
    help_file_path = scanner.found_path;
    help_file_found = scanner.found;
}

namespace {

// Waits for the running search and keeps what it found.
void collect_help_file_search(bool cancel)
{
    std::unique_ptr<help_file_search> search;
    {
        std::lock_guard<std::mutex> lock(search_mutex);
        search = std::move(running_search);
    }
    if (!search)
        return;
    // Atomic because the walk reads it through cancelled on its own thread.
    if (cancel)
        search->scanner.stop = true;
    // Joining before reading makes the scanner's results visible here.
    search->thread.join();
    help_file_path = search->scanner.found_path;
    help_file_found = search->scanner.found;
}

}  // namespace

void start_help_file_search()
{
    // An earlier search is waited for, not cancelled, before this one replaces running_search.
    collect_help_file_search(false);
    help_file_found = false;
    help_file_path = file_path_class();
    auto search = std::make_unique<help_file_search>();
    // The pattern is copied so the scanner points at a string that lives as long as the search.
    search->pattern = search->scanner.pattern ? search->scanner.pattern : "";
    search->scanner.pattern = search->pattern.c_str();
    help_file_scanner_class& scanner = search->scanner;
    auto walk = [&scanner] {
        try {
            scanner.scan();
        } catch (...) {
            // Not found: Help > Contents says so when asked.
            scanner.found = false;
        }
    };
    search->thread = reserved_search_thread().take(walk);
    if (!search->thread.joinable())
        search->thread = std::thread(walk);
    std::lock_guard<std::mutex> lock(search_mutex);
    running_search = std::move(search);
}

void finish_help_file_search(bool cancel)
{
    // Ends a reserved thread that never got work, rather than leaving it waiting until exit.
    reserved_search_thread().release();
    collect_help_file_search(cancel);
}
