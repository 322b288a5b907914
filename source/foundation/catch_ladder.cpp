/*
 * Rethrows the exception in flight and lets the first matching handler report it, so a type listed
 * earlier takes precedence over a broader one below it.
 */
#include "foundation/catch_ladder.h"

#include <new>

#include "compat/CException.h"
#include "compat/message_box.h"
#include "foundation/string_table.h"

static bool report_current()
{
    try {
        // This is valid only inside a handler; with no exception in flight, a bare throw calls
        // std::terminate.
        throw;
    } catch (const no_error&) {
        return true;
    } catch (const quiet_error&) {
    } catch (const abort_error&) {
    } catch (const zolve_error& error) {
        report_error(error.what(), error.location, error.detail);
    } catch (const std::bad_alloc&) {
        report_error(resource_text(415), nullptr, nullptr);
    } catch (const std::exception& error) {
        report_error(error.what(), nullptr, nullptr);
    } catch (const char* text) {
        report_error(text, nullptr, nullptr);
    } catch (CException* error) {
        error->ReportError(MB_OK, 0);
        // The framework exception is caught by pointer and must be deleted after its report.
        error->Delete();
    } catch (const QytException& error) {
        report_error(format_error_code(error.code), nullptr, error.text);
    } catch (...) {
        report_error(nullptr, nullptr, nullptr);
    }
    return false;
}

bool report_exception_in_flight() noexcept
{
    try {
        return report_current();
    } catch (...) {
        // A failure of the report itself ends the report, never the entry point.
        return false;
    }
}
