#pragma once
// The modeless progress dialog: a bar, a percentage, a line of text and a
// Cancel button that only raises a flag. Headless it keeps what it was told,
// and a test presses Cancel through press_cancel.

#include <cstdint>
#include <string>

class CProgressDlg {
public:
    explicit CProgressDlg(int32_t caption_id = 0);
    virtual ~CProgressDlg();
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;

    // Shows the dialog; false when it could not be made.
    bool open(void* parent = nullptr);
    void close();
    void set_range(int32_t lower, int32_t upper);
    // Gives the previous position.
    int32_t set_position(int32_t position);
    // The cancel flag, cleared by asking.
    bool check_cancel();
    // The Cancel button: raises the flag, the dialog stays open.
    void press_cancel() { cancel_requested = 1; }
    void set_status_text(const char* text) { status_text = text ? text : ""; }

    bool is_open() const { return open_flag != 0; }
    int32_t position() const { return bar_position; }
    const std::string& percentage_text() const { return percentage; }
    const std::string& status() const { return status_text; }

    int32_t caption_id;
    const char* caption_text = nullptr;
    int32_t lower = 0;
    int32_t upper = 100;
    int32_t step = 1;
    uint8_t cancel_requested = 0;
    uint8_t parent_disabled = 0;

private:
    void update_percentage();

    uint8_t open_flag = 0;
    int32_t bar_position = 0;
    std::string percentage = " 0 %";
    std::string status_text;
};
