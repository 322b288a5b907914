#pragma once
// Objects that take commands: each class has a message map, and a command is
// routed from target to target until one handles it.

#include "compat/CObject.h"
#include "compat/message_map.h"

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Runs the handler of the command in this object's maps: with a handler
    // info only tells that there is one (and whose). TRUE when handled.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info);

    // Automation: noted (no component runtime here). An object made for a
    // client starts with one reference; the last release calls
    // OnFinalRelease, which deletes the object.
    void EnableAutomation();
    uint32_t ExternalAddRef();
    uint32_t ExternalRelease();
    virtual void OnFinalRelease();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The entry for a message (or a command with its code) in the maps, from
    // this class's up to the base's; null when none.
    const AFX_MSGMAP_ENTRY* find_entry(UINT message, UINT code, UINT id) const;

    LONG m_dwRef = 1;
};
