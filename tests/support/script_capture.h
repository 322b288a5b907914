#pragma once
// Keeps the calls recorded through the script interface while it lives: the
// capture installs itself as the recorder and takes itself out at the end.
// Texts are copied, as the recorder's may not outlive the call.

#include <string>
#include <vector>

#include "script/script_interface.h"
#include "script/script_record.h"

class script_capture {
public:
    script_capture()
    {
        records().clear();
        texts().clear();
        global_script_interface().recorder = keep;
    }
    ~script_capture() { global_script_interface().recorder = nullptr; }
    script_capture(const script_capture&) = delete;
    script_capture& operator=(const script_capture&) = delete;

    static std::vector<script_record>& records()
    {
        static std::vector<script_record> kept;
        return kept;
    }
    // Each record's text, "<null>" for none.
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> kept;
        return kept;
    }
    static std::vector<std::string> operations()
    {
        std::vector<std::string> names;
        for (const script_record& record : records())
            names.emplace_back(record.operation);
        return names;
    }

private:
    static void keep(const script_record& record)
    {
        records().push_back(record);
        records().back().text = nullptr;
        texts().emplace_back(record.text != nullptr ? record.text : "<null>");
    }
};
