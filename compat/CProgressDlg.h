#pragma once
// The modeless progress dialog (template 121): a bar, a percentage, a line of
// text and a Cancel button that only raises a flag. Its owner stays disabled
// while the dialog window exists.

#include <cstdint>
#include <string>

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"

class CProgressDlg : public CDialog {
public:
    explicit CProgressDlg(int32_t caption_id = 0);
    ~CProgressDlg() override;

    // Shows the dialog; false when it could not be made.
    bool open(CWnd* parent = nullptr);
    void close();
    void set_range(int32_t lower, int32_t upper);
    // Pumps the pending messages, moves the bar; gives the previous position.
    int32_t set_position(int32_t position);
    // Pumps the pending messages; the cancel flag, cleared by asking.
    bool check_cancel();
    // What the Cancel button does.
    void press_cancel() { cancel_requested = 1; }
    void set_status_text(const char* text);
    bool is_open() const { return m_hWnd != nullptr; }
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

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void update_percentage();
    void pump_messages();
    HWND disabled_owner = nullptr;
    int32_t bar_position = 0;
    std::string percentage = " 0 %";
    std::string status_text;
};
