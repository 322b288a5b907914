#pragma once
// A started program in the test process: the application object, its
// InitInstance run without arguments on a fresh configuration folder, and
// its main frame closed at the end as File > Exit closes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compat/headless_message_box_sink.h"
#include "foundation/scratch_folder.h"

#include "shell/CPravelApp.h"

class CPravelDoc;
class figure_class;

class started_program : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program with these arguments; false when InitInstance failed.
    bool start(const std::vector<std::string>& arguments = {});
    // Closes the main frame (the document unmodified) and ends the application.
    void stop();

    CPravelDoc* document() const;
    figure_class* figure() const;
    // Sends a menu or accelerator command to the main frame.
    void command(unsigned id);
    static headless_message_box_sink& boxes() { return headless_message_box_sink::instance(); }

    scratch_configuration configuration;
    scratch_folder files;
    std::unique_ptr<CPravelApp> application;
};
