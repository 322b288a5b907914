/*
 * Tests the thread wrapper, where a derived class supplies run and resume starts it. A joinable
 * thread is waited for with join and deleted by its owner, while a non-joinable one deletes itself
 * when run ends. Inside run, current_thread and is_main_thread describe the running thread, and
 * adopt_main_thread marks the calling thread as main. A body that throws is reported once through
 * the message box sink, with its thread name going only to standard error, and the thread still
 * finishes. Tests that must adopt the main thread afresh run in death-test child processes so that
 * state stays out of this process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "compat/automation.h"
#include "compat/dialogs/message_box_window.h"
#include "compat/input_focus.h"
#include "compat/kernel_object.h"
#include "compat/message_box.h"
#include "compat/modal_loop.h"
#include "compat/window_attributes.h"
#include "compat/window_styles.h"
#include "compat/window_tree.h"
#include "foundation/errors.h"
#include "foundation/ktthread_class.h"
#include "foundation/string_table.h"
#include "support/box_capture.h"

namespace {

// Records from inside run whether run happened, which thread object was current and whether it
// counted as main. The optional flag marks destruction.
struct recording_thread : ktthread_class {
    std::atomic<bool>* deleted;
    ktthread_class* seen_self = nullptr;
    bool seen_main = true;
    bool ran = false;

    recording_thread(const char* name, bool joinable, std::atomic<bool>* deleted = nullptr)
        : ktthread_class(name, 0, joinable), deleted(deleted)
    {}
    ~recording_thread() override
    {
        if (deleted)
            *deleted = true;
    }
    void run() override
    {
        ran = true;
        seen_self = current_thread();
        seen_main = is_main_thread();
    }
};

// A joinable thread whose body always throws error 414 with the text Body failed.
struct failing_thread : ktthread_class {
    failing_thread() : ktthread_class("worker", 0, true) {}
    void run() override { throw zolve_error(414, "thread_test", 7, 0, "Body failed."); }
};

}  // namespace

using ktthread_class_test = box_capture;

TEST_F(ktthread_class_test, main_thread_object_has_empty_name)
{
    // Adopting the main thread twice keeps the same object, which has an empty name.
    adopt_main_thread();
    ktthread_class* main = current_thread();
    ASSERT_NE(main, nullptr);
    EXPECT_STREQ(main->name, "");
    EXPECT_TRUE(is_main_thread());
    adopt_main_thread();
    EXPECT_EQ(current_thread(), main);
}

TEST_F(ktthread_class_test, joinable_thread_runs_with_its_own_self)
{
    adopt_main_thread();
    auto* thread = new recording_thread("joined", true);
    EXPECT_FALSE(thread->ran);
    thread->resume();
    // Waiting on the join semaphore returns WAIT_OBJECT_0 once run has finished, and the handle is
    // then cleared.
    EXPECT_EQ(thread->join_semaphore.wait(), WAIT_OBJECT_0);
    EXPECT_TRUE(thread->ran);
    EXPECT_EQ(thread->seen_self, thread);
    EXPECT_FALSE(thread->seen_main);
    EXPECT_EQ(thread->thread, nullptr);
    delete thread;
}

// The thread's name is the code's: it goes to standard error, not to the box.
TEST_F(ktthread_class_test, failing_body_reports_once_without_the_thread_name_and_owner_joins)
{
    load_string_table();
    ::testing::internal::CaptureStderr();
    auto* thread = new failing_thread;
    thread->resume();
    thread->join();
    delete thread;
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // Exactly one box is shown, and it carries only the error text.
    ASSERT_EQ(sink().shown().size(), 1u);
    EXPECT_EQ(sink().last_text(), "\nError\nBody failed.\n");
    EXPECT_NE(logged.find("worker: Error"), std::string::npos) << logged;
}

TEST_F(ktthread_class_test, self_deleting_thread_is_gone_when_its_body_ends)
{
    std::atomic<bool> deleted{false};
    handle_class done;
    done.create_semaphore();
    // The release must be the last touch of the test's variables: the test
    // returns as soon as it sees it, and a base destructor running after it
    // would write into a stack frame that is gone.
    struct signalling_thread : ktthread_class {
        std::atomic<bool>* deleted;
        handle_class* done;
        signalling_thread(std::atomic<bool>* deleted, handle_class* done)
            : ktthread_class("self", 0, false), deleted(deleted), done(done)
        {}
        ~signalling_thread() override
        {
            *deleted = true;
            done->release_semaphore();
        }
    };
    auto* thread = new signalling_thread(&deleted, &done);
    // Passing joinable false sets self_delete, so the object deletes itself after run and its
    // destructor releases done.
    EXPECT_EQ(thread->self_delete, 1);
    thread->resume();
    done.wait();
    EXPECT_TRUE(deleted);
}

TEST_F(ktthread_class_test, thread_never_resumed_is_deleted_cleanly)
{
    std::atomic<bool> deleted{false};
    auto* thread = new recording_thread("idle", false, &deleted);
    // A thread not yet resumed already has a handle, and deleting it still runs the derived
    // destructor.
    EXPECT_NE(thread->thread, nullptr);
    delete thread;
    EXPECT_TRUE(deleted);
}

TEST_F(ktthread_class_test, wait_polls_while_the_handle_is_not_signalled)
{
    struct polling_thread : ktthread_class {
        handle_class semaphore;
        std::atomic<int> polls{0};
        uint32_t result = 0;
        polling_thread() : ktthread_class("polling", 0, true) { semaphore.create_semaphore(); }
        // A positive interval makes the wait inside run poll. The third poll releases the
        // semaphore, so that wait ends with WAIT_OBJECT_0.
        int poll_interval() override
        {
            // let the wait return once the thread has woken twice
            if (++polls == 3)
                semaphore.release_semaphore();
            return 1;
        }
        void run() override { result = semaphore.wait("thread_test", 1); }
    };
    auto* thread = new polling_thread;
    thread->resume();
    thread->join();
    EXPECT_EQ(thread->result, WAIT_OBJECT_0);
    EXPECT_GE(thread->polls, 3);
    delete thread;
}

TEST_F(ktthread_class_test, base_defaults)
{
    ktthread_class* thread = new ktthread_class("plain", 0, true);
    // By default the base class returns -1 from poll_interval, is not a rendering thread, and does
    // not delete itself when joinable.
    EXPECT_EQ(thread->poll_interval(), -1);
    EXPECT_FALSE(thread->is_rendering_thread());
    EXPECT_EQ(thread->self_delete, 0);
    thread->resume();
    thread->join();
    delete thread;
}

TEST_F(ktthread_class_test, worker_reporting_first_does_not_become_main)
{
    // The threadsafe style runs the child as a fresh process, so its threads and the main-thread
    // state it changes stay out of this one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A worker that reports before any thread is adopted must still get its box shown. A later
    // adopt_main_thread must make the caller main, with an empty name.
    EXPECT_EXIT(
        {
            struct reporter : ktthread_class {
                reporter() : ktthread_class("early", 0, true) {}
                void run() override { report_error("m", nullptr, nullptr); }
            };
            auto* early = new reporter;
            early->resume();
            early->join();
            bool ok = headless_message_box_sink::instance().last_text() == "\nm\n";
            delete early;
            adopt_main_thread();
            ok = ok && is_main_thread() && current_thread() && current_thread()->name[0] == '\0';
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ktthread_class_test, body_failure_still_finishes_the_thread)
{
    load_string_table();
    // Derives from the base directly: the release in its destructor is the
    // last touch of the test's variables.
    struct finishing_thread : ktthread_class {
        bool fails;
        handle_class* gone;
        finishing_thread(bool joinable, bool fails, handle_class* gone)
            : ktthread_class("finishing", 0, joinable), fails(fails), gone(gone)
        {}
        ~finishing_thread() override { gone->release_semaphore(); }
        void run() override
        {
            if (fails)
                throw abort_error();
        }
    };
    struct {
        const char* name;
        bool joinable;
        bool fails;
    } cases[] = {
        {"self-deleting, body ends", false, false},
        {"self-deleting, body fails", false, true},
        {"joined, body ends", true, false},
        {"joined, body fails", true, true},
    };
    for (const auto& c : cases) {
        // Each case waits on gone, which the destructor releases, so the self-deleting cases prove
        // deletion happens even when run throws.
        SCOPED_TRACE(c.name);
        handle_class gone;
        gone.create_semaphore();
        auto* thread = new finishing_thread(c.joinable, c.fails, &gone);
        thread->resume();
        if (c.joinable) {
            thread->join();
            // A joined thread has its handle cleared whether or not its body threw.
            EXPECT_EQ(thread->thread, nullptr);
            delete thread;
        }
        EXPECT_EQ(gone.wait(), WAIT_OBJECT_0);
        EXPECT_TRUE(sink().shown().empty());  // abort_error passes silently
    }
}

// A worker asks while the main thread adopts itself: the main thread's
// pointer is written on one thread and read on another (a data race that
// ThreadSanitizer reports unless the pointer is atomic).
TEST_F(ktthread_class_test, worker_asks_while_the_main_thread_adopts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The test thread spins until the worker has asked at least once, so adopt_main_thread runs
    // while the worker keeps asking. The worker must never see itself as main.
    EXPECT_EXIT(
        {
            struct asking : ktthread_class {
                asking() : ktthread_class("asking", 0, true) {}
                std::atomic<bool> stop{false};
                std::atomic<bool> asked{false};
                bool ever_main = false;
                void run() override
                {
                    while (!stop) {
                        ever_main = ever_main || is_main_thread();
                        asked = true;
                    }
                }
            };
            auto* worker = new asking;
            worker->resume();
            while (!worker->asked) {
            }
            adopt_main_thread();
            const bool main = is_main_thread();
            worker->stop = true;
            worker->join();
            const bool ok = main && !worker->ever_main;
            delete worker;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A failing thread's box is shown on the user-interface thread and waits for
// its answer there; that thread, waiting for the failing one, shows it
// meanwhile (else each would wait for the other).
TEST(ktthread_class_box, a_waiting_interface_thread_shows_the_box_of_a_failing_thread)
{
    load_string_table();
    // Installing null removes the sink, so the box appears as a window that the scripted step can
    // read. The previous sink is restored at the end.
    message_box_sink* previous = install_message_box_sink(nullptr);
    // A visible, active window gives this thread an interface for the failing thread's box.
    HWND main = CreateWindowExA(0, "Static", "Main", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(main);
    SetActiveWindow(main);
    std::atomic<bool> answered{false};
    std::string text;
    // The scripted answer reads the box's text control and presses OK.
    push_modal_step([&](HWND box) {
        char buffer[256] = {};
        GetWindowTextA(GetDlgItem(box, message_box_text_id), buffer, sizeof buffer);
        text = buffer;
        answered = true;
        return IDOK;
    });
    auto* thread = new failing_thread;
    thread->resume();
    // Waits at most 2000 × 5 ms, ten seconds, for the box to be answered before joining.
    for (int waited = 0; waited < 2000 && !answered; ++waited)
        sleep_ms(5);
    thread->join();
    delete thread;
    DestroyWindow(main);
    install_message_box_sink(previous);
    reset_automation();
    EXPECT_TRUE(answered);
    // The box window's text has no trailing newline, unlike the text the sink receives.
    EXPECT_EQ(text, "\nError\nBody failed.");
}
