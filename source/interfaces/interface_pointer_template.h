#pragma once
// Holds one interface pointer (null allowed) and owns one reference on it:
// released at the end of the holder's life or by release().
//
// Plug-in header: it includes nothing of ours.

template <class Interface> class interface_pointer_template {
public:
    interface_pointer_template() = default;
    // Takes over the reference that came with the pointer (a factory's).
    explicit interface_pointer_template(Interface* held) : held_(held) {}
    interface_pointer_template(const interface_pointer_template&) = delete;
    interface_pointer_template& operator=(const interface_pointer_template&) = delete;
    ~interface_pointer_template() { release(); }

    void release()
    {
        if (held_) {
            Interface* held = held_;
            held_ = nullptr;
            held->Release();
        }
    }
    // Releases what is held, then takes over the new pointer's reference.
    // The pointer already held came with a reference of its own: the one
    // kept is enough, so that one goes (kept, it would never be released).
    void assign(Interface* held)
    {
        if (held == held_) {
            if (held)
                held->Release();
            return;
        }
        release();
        held_ = held;
    }

    Interface* get() const { return held_; }
    Interface* operator->() const { return held_; }
    explicit operator bool() const { return held_ != nullptr; }

private:
    Interface* held_ = nullptr;
};
