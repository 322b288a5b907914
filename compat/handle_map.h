#pragma once
// The framework's objects of platform handles: the object attached to a
// handle, else one kept for the handle (made on first use, borrowed: it never
// destroys what the handle names).

#include <map>
#include <memory>

template <class Handle, class Object> class handle_map {
public:
    Object* attached(Handle handle) const
    {
        auto found = attached_.find(handle);
        return found == attached_.end() ? nullptr : found->second;
    }

    // The attached object, else the kept one, made by make(handle) when missing.
    template <class Make> Object* from_handle(Handle handle, Make make)
    {
        if (!handle)
            return nullptr;
        if (Object* object = attached(handle))
            return object;
        std::unique_ptr<Object>& slot = kept_[handle];
        if (!slot)
            slot = make(handle);
        return slot.get();
    }

    void attach(Handle handle, Object* object)
    {
        attached_[handle] = object;
        kept_.erase(handle);
    }

    void detach(Handle handle, const Object* object)
    {
        auto found = attached_.find(handle);
        if (found != attached_.end() && found->second == object)
            attached_.erase(found);
    }

private:
    std::map<Handle, Object*> attached_;
    std::map<Handle, std::unique_ptr<Object>> kept_;
};
