#pragma once
// The plain "Polygon Mesh" dialog (resource 161): smooth shading, the
// smoothing threshold angle, edges shown and the round amount, exchanged
// with the controls. Only a subclass that gives the slider and text
// behaviour is ever shown.

#include "compat/dialogs/CDialog.h"
#include "compat/message_map.h"

class polygon_mesh_dialog_class : public CDialog {
public:
    explicit polygon_mesh_dialog_class(CWnd* parent = nullptr);

    int smooth = 0;
    float threshold = 0;
    int show_edges = 0;
    float round = 0;

    virtual void init_controls();
    virtual void on_slider_changed(int id, int position) = 0;
    virtual void on_round_text_changed() = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    // The shared scroll handler: the position from the message while the
    // thumb moves (codes 4 and 5), else asked of the control.
    void OnHScroll(UINT code, UINT position, CWnd* scroll_bar) override;

private:
    void round_text_changed() { on_round_text_changed(); }
    DECLARE_MESSAGE_MAP()
};
