#include "framework_test_support.h"

#include "compat/CMenu.h"
#include "compat/framework_stubs.h"
#include "compat/input_focus.h"
#include "compat/keyboard.h"
#include "compat/menu_bar.h"
#include "compat/menus.h"
#include "compat/message_box.h"
#include "compat/message_box_sink.h"
#include "compat/popup_menu_tracking.h"
#include "compat/window_attributes.h"

using command_routing = framework_test;

TEST_F(command_routing, a_command_reaches_the_view_then_the_document_then_the_frame_then_the_application)
{
    ASSERT_NE(frame(), nullptr);
    ASSERT_NE(frame()->GetActiveView(), nullptr);
    struct row {
        UINT id;
        const char* reached;  // empty: nobody
    };
    const row rows[] = {
        {120, "view 120"}, {250, "document 250"}, {350, "frame 350"}, {450, "application 450"}, {550, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        handled_commands().clear();
        frame()->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(r.id), 0), 0);
        std::vector<std::string> expected;
        if (*r.reached)
            expected.push_back(r.reached);
        EXPECT_EQ(handled_commands(), expected);
    }
}

TEST_F(command_routing, update_handlers_set_a_pop_up_before_it_opens)
{
    CMenu popup;
    popup.CreatePopupMenu();
    for (UINT id : {150u, 250u, 350u, 450u, 600u})
        popup.AppendMenu(MF_STRING, id, ("item " + std::to_string(id)).c_str());
    // Choosing the greyed item chooses nothing.
    push_menu_choice(150);
    EXPECT_EQ(popup.TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame()), 0);

    EXPECT_EQ(popup.GetMenuState(150, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);    // greyed by the view
    EXPECT_EQ(popup.GetMenuState(250, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);  // checked by the document
    std::string text;
    popup.GetMenuString(350, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Renamed");  // retitled by the frame
    EXPECT_EQ(popup.GetMenuState(350, MF_BYCOMMAND) & MF_GRAYED, 0u);
    // A handler without an update entry: enabled; no handler at all: greyed.
    EXPECT_EQ(popup.GetMenuState(450, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(popup.GetMenuState(600, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

    push_menu_choice(250);
    EXPECT_TRUE(popup.TrackPopupMenu(0, 0, 0, frame()));
    run_until_idle();
    EXPECT_EQ(handled_commands(), std::vector<std::string>{"document 250"});
}

TEST_F(command_routing, a_command_greyed_since_its_menu_was_shown_is_dropped)
{
    // The item was shown enabled; the command comes later, when its update greys it.
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(150, 0), 0);
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(120, 1), 0);
    EXPECT_EQ(handled_commands(), std::vector<std::string>{"view 120"});
}

TEST_F(command_routing, accelerators_reach_the_routing_unless_greyed)
{
    CDocument* first = document();
    document()->SetModifiedFlag(FALSE);
    inject_key('C', {VK_CONTROL});
    run_until_idle();
    EXPECT_EQ(handled_commands(), std::vector<std::string>{"view 57634"});

    test_view::grey_copy = true;
    inject_key('C', {VK_CONTROL});
    run_until_idle();
    EXPECT_EQ(handled_commands().size(), 1u);

    // Ctrl+N reaches the application's New: the same document, renewed.
    document()->contents = "old";
    inject_key('N', {VK_CONTROL});
    run_until_idle();
    EXPECT_EQ(document(), first);
    EXPECT_EQ(document()->contents, "");
}

// While a box is up the main window is disabled, and its accelerators do not
// take the keys typed into the box.
TEST_F(command_routing, the_main_window_s_accelerators_wait_while_a_box_is_up)
{
    document()->SetModifiedFlag(FALSE);
    message_box_sink* previous = install_message_box_sink(nullptr);
    push_modal_step([](HWND) {
        inject_key('C', {VK_CONTROL});
        inject_key(VK_RETURN);
        run_until_idle();
        return -1;
    });
    EXPECT_EQ(AfxMessageBox("Saved.", MB_OKCANCEL), IDOK);
    install_message_box_sink(previous);
    EXPECT_TRUE(handled_commands().empty());
}

// Keys go to the focused window: a frame that takes the focus hands it on to
// its view, whose key handling (Delete, the arrows) would else never run.
TEST_F(command_routing, the_frame_hands_the_keyboard_focus_on_to_its_view)
{
    CView* view = frame()->GetActiveView();
    ASSERT_NE(view, nullptr);
    SetFocus(nullptr);
    SetFocus(frame()->m_hWnd);
    EXPECT_EQ(GetFocus(), view->m_hWnd);
    SetActiveWindow(nullptr);
    SetActiveWindow(frame()->m_hWnd);
    EXPECT_EQ(GetFocus(), view->m_hWnd);
}

TEST_F(command_routing, the_menu_bar_opens_by_alt_and_a_mnemonic)
{
    HMENU bar = ::GetMenu(frame()->m_hWnd);
    ASSERT_EQ(GetMenuItemCount(bar), 9);
    document()->contents = "old";
    push_menu_keys({'N'});  // &New in the File pop-up
    inject_key('F', {VK_MENU});
    run_until_idle();
    EXPECT_EQ(document()->contents, "");
    ASSERT_EQ(menu_tracking_log().size(), 1u);
    EXPECT_EQ(menu_tracking_log()[0].menu, GetSubMenu(bar, 0));
    EXPECT_EQ(menu_tracking_log()[0].chosen, 57600u);
    // The File pop-up was brought up to date as it opened.
    EXPECT_EQ(GetMenuState(bar, 57603, MF_BYCOMMAND) & MF_GRAYED, 0u);         // the document saves
    EXPECT_EQ(GetMenuState(bar, 57607, MF_BYCOMMAND) & MF_GRAYED, 0u);         // the view prints
    EXPECT_EQ(GetMenuState(bar, 32817, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);  // nobody loads images here
    EXPECT_EQ(GetMenuState(bar, 57616, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);  // no recent files yet
}

TEST_F(command_routing, alt_alone_or_f10_opens_the_bar_from_the_keyboard)
{
    struct row {
        std::initializer_list<UINT> keys;  // pressed and released in turn
        bool opens;
    };
    const row rows[] = {
        {{VK_MENU}, true}, {{VK_F1 + 9}, true}, {{VK_MENU, VK_SHIFT}, true}, {{VK_SHIFT}, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(*r.keys.begin());
        clear_menu_script();
        push_menu_choice(0);
        for (UINT key : r.keys)
            inject_key(key);
        run_until_idle();
        EXPECT_EQ(menu_tracking_log().size(), r.opens ? 1u : 0u);
    }
    // Alt held while another key goes down is no menu key.
    clear_menu_script();
    inject_key_down(VK_MENU);
    inject_key('X', {});
    inject_key_up(VK_MENU);
    run_until_idle();
    EXPECT_TRUE(menu_tracking_log().empty());
}

TEST_F(command_routing, the_frame_title_is_document_then_application)
{
    EXPECT_EQ(frame()->GetWindowText(), "Untitled - Zolve");
    std::string path = write_file("scene.zlv", "data");
    ASSERT_NE(application->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(frame()->GetWindowText(), "scene.zlv - Zolve");
}

namespace {
// A frame that asks for the document in its title itself, as main frames do.
class titled_frame : public CFrameWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCTA& create) override
    {
        create.style = static_cast<LONG>(WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
        return CFrameWnd::PreCreateWindow(create);
    }
};
}  // namespace

TEST_F(command_routing, a_frame_s_pre_create_step_may_ask_for_the_document_in_the_title)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(test_view);
    context.m_pCurrentDoc = document();
    auto* second = new titled_frame;
    ASSERT_TRUE(second->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, &context));
    second->InitialUpdateFrame(document(), FALSE);
    EXPECT_EQ(second->GetWindowText(), "Untitled - Zolve");
    EXPECT_EQ(GetWindowLongPtrA(second->m_hWnd, GWL_STYLE) & FWS_ADDTOTITLE, 0);
    second->DestroyWindow();
}

TEST_F(command_routing, the_application_loop_idles_with_a_count_and_quits_when_the_main_frame_closes)
{
    struct counting : test_application {
        BOOL OnIdle(LONG count) override
        {
            counts.push_back(count);
            if (count == 1 && closes-- > 0)
                m_pMainWnd->PostMessage(WM_CLOSE);
            return CWinApp::OnIdle(count);
        }
        std::vector<LONG> counts;
        int closes = 1;
    };
    close_document();
    MSG left;
    while (PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE)) {
    }  // the closed main frame asked to quit
    application.reset();
    auto owned = std::make_unique<counting>();
    counting* app = owned.get();
    application = std::move(owned);
    app->AddDocTemplate(new CSingleDocTemplate(128, RUNTIME_CLASS(test_document), RUNTIME_CLASS(test_frame),
                                               RUNTIME_CLASS(test_view)));
    app->OnFileNew();
    ASSERT_NE(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(doc_template()->only_document(), nullptr);
    // The base asks for one more idle call, then none until a message comes
    // (here the close that ends the loop).
    EXPECT_EQ(app->counts, (std::vector<LONG>{0, 1}));
}

TEST_F(command_routing, print_and_print_setup_tell_the_user_that_printing_is_unavailable)
{
    // No printer can be reached: each command shows a warning box instead of doing nothing.
    boxes().clear();
    frame()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
    application->OnFilePrintSetup();
    ASSERT_EQ(boxes().shown().size(), 2u);
    for (const shown_message_box& box : boxes().shown()) {
        EXPECT_EQ(box.text, printing_unavailable_text);
        EXPECT_EQ(box.type & MB_TYPEMASK, MB_OK);
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONWARNING);
    }
    boxes().clear();
}
