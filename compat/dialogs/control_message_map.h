/*
 * Builds message-map entries that send WM_COMMAND with a given notification code, from one control
 * id, to a member function with no arguments. Each ON_ macro fixes the code for one kind of
 * control, and the range runs from the id to the same id.
 */
#pragma once
// Message-map entries for the notifications of a dialog's controls:
//   ON_BN_CLICKED(2036, &CMyDialog::OnDefault)
//   ON_EN_CHANGE(1205, &CMyDialog::OnRoundChanged)

#include "compat/controls/button.h"
#include "compat/controls/combo_box.h"
#include "compat/controls/edit_control.h"
#include "compat/controls/list_box.h"
#include "compat/message_map.h"

#define ON_CONTROL(code, id, member)                                                                         \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),                      \
     [](CCmdTarget* target, afx_call&) { (AFX_THIS->*(member))(); }},
#define ON_BN_CLICKED(id, member) ON_CONTROL(BN_CLICKED, id, member)
#define ON_EN_CHANGE(id, member) ON_CONTROL(EN_CHANGE, id, member)
#define ON_EN_KILLFOCUS(id, member) ON_CONTROL(EN_KILLFOCUS, id, member)
#define ON_CBN_SELCHANGE(id, member) ON_CONTROL(CBN_SELCHANGE, id, member)
#define ON_LBN_SELCHANGE(id, member) ON_CONTROL(LBN_SELCHANGE, id, member)
