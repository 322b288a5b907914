#pragma once
// The root of every object that crosses the plug-in boundary. Positions 0-2
// have the binary form of the component-object base (query, add a
// reference, release); 3 is the destructor, 4 a validity test. A plug-in
// calls these by position only, so the declaration order is the contract.
//
// Plug-in binary interface header: it includes nothing of ours.

#include <cstdint>

struct GUID;

// Default visibility: a plug-in module resolves the bases' tables and type
// information from the program, so both sides share one of each.
class __attribute__((visibility("default"))) unknown_interface {
public:
    unknown_interface(const unknown_interface&) = delete;
    unknown_interface& operator=(const unknown_interface&) = delete;

    // Always "no such interface" (0x80004002); the out pointer is never written.
    virtual int32_t QueryInterface(const GUID& id, void** out);  // 0
    virtual uint32_t AddRef();                                   // 1
    // At 0 the object destroys itself (destroy(1)) and answers 0.
    virtual uint32_t Release();  // 2
    // The destructor: runs the most derived class's destructor; bit 0 of the
    // flags frees the memory as well. Every class with something to release
    // replaces it.
    virtual unknown_interface* destroy(int32_t flags);  // 3
    virtual bool is_valid();                            // 4

    int32_t reference_count() const { return references_; }

protected:
    // Each counts itself in the live-object count (of the program, also when
    // a plug-in module makes the object).
    unknown_interface();
    // Not virtual: a virtual destructor would take two positions.
    ~unknown_interface();

private:
    int32_t references_ = 0;
};

// How many interface objects live now, the program's and its plug-ins'
// together: each factory's reference, once released, brings it back.
__attribute__((visibility("default"))) int32_t live_interface_count();

// The answer of QueryInterface.
inline constexpr int32_t interface_not_supported = static_cast<int32_t>(0x80004002u);
