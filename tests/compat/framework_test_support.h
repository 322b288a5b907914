#pragma once
// A small program on the framework: an application whose single-document
// template binds a text document, a frame and a view. Each of them handles a
// range of commands and records what reached it.

#include <memory>
#include <string>
#include <vector>

#include "compat/CCmdUI.h"
#include "compat/CDocument.h"
#include "compat/CFrameWnd.h"
#include "compat/CSingleDocTemplate.h"
#include "compat/CView.h"
#include "compat/CWinApp.h"
#include "compat/headless_message_box_sink.h"
#include "foundation/scratch_folder.h"
#include "window_test_support.h"

// "view 150", "document 250" …, oldest first.
std::vector<std::string>& handled_commands();

// Commands: the view takes 100 to 199, the document 100 to 299, the frame
// 100 to 399, the application 100 to 499. Updates: the view greys 150 (and
// Copy while grey_copy is set), the document checks 250, the frame retitles
// 350 "Renamed".
class test_document : public CDocument {
    DECLARE_DYNCREATE(test_document)
public:
    std::string contents;
    void Serialize(CArchive& archive) override;
    void DeleteContents() override { contents.clear(); }

protected:
    void on_command(UINT id);
    void on_update_250(CCmdUI* item);
    DECLARE_MESSAGE_MAP()
};

class test_view : public CView {
    DECLARE_DYNCREATE(test_view)
public:
    static inline bool grey_copy = false;
    void OnDraw(CDC*) override {}

protected:
    void on_command(UINT id);
    void on_copy();
    void on_update_150(CCmdUI* item);
    void on_update_copy(CCmdUI* item);
    DECLARE_MESSAGE_MAP()
};

class test_frame : public CFrameWnd {
    DECLARE_DYNCREATE(test_frame)
protected:
    void on_command(UINT id);
    void on_update_350(CCmdUI* item);
    DECLARE_MESSAGE_MAP()
};

class test_application : public CWinApp {
public:
    test_application() : CWinApp("framework test") {}

protected:
    void on_command(UINT id);
    DECLARE_MESSAGE_MAP()
};

// Each test starts with the application, its template and a new document.
class framework_test : public window_test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new application object, as after a restart (the settings stay).
    void restart_application();
    CDocTemplate* doc_template() const { return application->first_doc_template(); }
    test_document* document() const { return static_cast<test_document*>(doc_template()->only_document()); }
    test_frame* frame() const { return static_cast<test_frame*>(application->m_pMainWnd); }
    // A file holding text, in the scratch folder.
    std::string write_file(const std::string& name, const std::string& text);
    static headless_message_box_sink& boxes() { return headless_message_box_sink::instance(); }

    scratch_configuration configuration;
    scratch_folder files;
    std::unique_ptr<test_application> application;

    // Closes the document (unmodified) and its frame.
    void close_document();
};
