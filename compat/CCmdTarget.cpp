/*
 * Dispatches messages and commands through per-class message maps, and keeps an automation
 * reference count. GetMessageMap gives the map of the object's class, find_entry walks it and then
 * each base map through pfnGetBaseMap, and OnCmdMsg either calls the matching command handler or,
 * given a handler info, only reports the match.
 */
#include "compat/CCmdTarget.h"

#include "compat/framework_stubs.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // Tables end at the first entry with a null handler, and a null base-map function ends the
    // chain, so this map matches nothing.
    static const AFX_MSGMAP_ENTRY no_entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, no_entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::find_entry(UINT message, UINT code, UINT id) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->handler; ++entry) {
            if (entry->nMessage != message)
                continue;
            // Other messages match on the message alone; a command needs its code and an id inside
            // [nID, nLastID], so an entry for 100..105 takes id 103.
            if (message != WM_COMMAND)
                return entry;
            if (entry->nCode == code && id >= entry->nID && id <= entry->nLastID)
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info)
{
    const AFX_MSGMAP_ENTRY* entry = find_entry(WM_COMMAND, static_cast<UINT>(code), id);
    if (!entry)
        return FALSE;
    // Probe mode: names this object as the target without calling the handler.
    if (handler_info) {
        handler_info->pTarget = this;
        return TRUE;
    }
    afx_call call{WM_COMMAND, id, static_cast<UINT>(code), 0, 0, extra, 0};
    entry->handler(this, call);
    return TRUE;
}

void CCmdTarget::EnableAutomation()
{
    record_framework_stub_call("CCmdTarget::EnableAutomation");
}

uint32_t CCmdTarget::ExternalAddRef()
{
    return static_cast<uint32_t>(++m_dwRef);
}

uint32_t CCmdTarget::ExternalRelease()
{
    // At a count of zero or below it returns 0 and OnFinalRelease is not called a second time.
    if (m_dwRef <= 0)
        return 0;
    const LONG left = --m_dwRef;
    if (left == 0)
        OnFinalRelease();
    return static_cast<uint32_t>(left);
}

void CCmdTarget::OnFinalRelease()
{
    // The object must have been made with new, and nothing may use it after its last release.
    delete this;
}
