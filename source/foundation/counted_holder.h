#pragma once
// A plain value paired with a reference to a shared object (the image and
// picture slots of surfaces); release drops the reference.

template <typename V, typename T> class counted_holder {
public:
    V value{};
    T* object = nullptr;

    counted_holder() = default;
    // Takes a reference on the object.
    counted_holder(V held_value, T* held_object) : value(held_value), object(held_object)
    {
        if (object)
            object->add_reference();
    }
    counted_holder(const counted_holder& other) : value(other.value), object(other.object)
    {
        if (object)
            object->add_reference();
    }
    counted_holder& operator=(const counted_holder& other)
    {
        if (this != &other) {
            if (other.object)
                other.object->add_reference();
            release();
            value = other.value;
            object = other.object;
        }
        return *this;
    }
    ~counted_holder() { release(); }

    void release()
    {
        T* old = object;
        object = nullptr;
        if (old)
            old->release_reference();
    }
};
