#pragma once
// One pointer that holds one reference to a shared object (null allowed).
// T derives from shared_object_class; it may be incomplete where the holder
// is declared.

template <typename T> class shared_pointer_template {
public:
    shared_pointer_template() = default;
    // Takes a reference on the object.
    explicit shared_pointer_template(T* object) : object_(object)
    {
        if (object_)
            object_->add_reference();
    }
    shared_pointer_template(const shared_pointer_template& other) : object_(other.object_)
    {
        if (object_)
            object_->add_reference();
    }
    shared_pointer_template(shared_pointer_template&& other) noexcept : object_(other.object_)
    {
        other.object_ = nullptr;
    }
    shared_pointer_template& operator=(const shared_pointer_template& other)
    {
        assign(other.object_);
        return *this;
    }
    shared_pointer_template& operator=(shared_pointer_template&& other) noexcept
    {
        if (this != &other) {
            T* old = object_;
            object_ = other.object_;
            other.object_ = nullptr;
            if (old)
                old->release_reference();
        }
        return *this;
    }
    shared_pointer_template& operator=(T* object)
    {
        assign(object);
        return *this;
    }
    ~shared_pointer_template() { release(); }

    // Nothing for the same object; else references the new one and releases the old.
    void assign(T* object)
    {
        if (object == object_)
            return;
        // Referenced first: the old object may hold the only other reference to the new one.
        if (object)
            object->add_reference();
        T* old = object_;
        object_ = object;
        if (old)
            old->release_reference();
    }
    // Drops the reference (deleting the object when it was the last) and holds null.
    void release()
    {
        T* old = object_;
        object_ = nullptr;
        if (old)
            old->release_reference();
    }
    // Gives the reference up to the caller without releasing it.
    T* detach()
    {
        T* held = object_;
        object_ = nullptr;
        return held;
    }
    // Holds an object whose reference the caller already took.
    void adopt(T* object)
    {
        T* old = object_;
        object_ = object;
        if (old)
            old->release_reference();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const shared_pointer_template& other) const { return object_ == other.object_; }
    bool operator==(const T* object) const { return object_ == object; }

private:
    T* object_ = nullptr;
};
