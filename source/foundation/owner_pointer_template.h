#pragma once
// One pointer that owns an object with a virtual destructor (null allowed).

template <typename T> class owner_pointer_template {
public:
    owner_pointer_template() = default;
    explicit owner_pointer_template(T* object) : object_(object) {}
    owner_pointer_template(const owner_pointer_template&) = delete;
    owner_pointer_template& operator=(const owner_pointer_template&) = delete;
    owner_pointer_template(owner_pointer_template&& other) noexcept : object_(other.object_)
    {
        other.object_ = nullptr;
    }
    owner_pointer_template& operator=(owner_pointer_template&& other) noexcept
    {
        take_ownership(other);
        return *this;
    }
    ~owner_pointer_template() { delete object_; }

    // Stores a new pointer; the old object is deleted when it differs.
    void owned_pointer_reset(T* object = nullptr)
    {
        if (object == object_)
            return;
        T* old = object_;
        object_ = object;
        delete old;
    }
    void delete_owned_object() { owned_pointer_reset(nullptr); }
    // Moves the pointer out of the other holder and clears that holder.
    void take_ownership(owner_pointer_template& other)
    {
        if (&other == this)
            return;
        owned_pointer_reset(other.release());
    }
    // Gives the object up to the caller.
    T* release()
    {
        T* held = object_;
        object_ = nullptr;
        return held;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};
