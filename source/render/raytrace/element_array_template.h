#pragma once
// An append-only array whose items never move: blocks of a fixed number of
// items, so that elements can point at each other and lists can hold them
// while more are added.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <typename T> class element_array_template {
public:
    static constexpr int32_t block_size = 256;

    int32_t count() const { return count_; }

    T& append(T&& item)
    {
        if (count_ % block_size == 0)
            blocks_.push_back(std::make_unique<T[]>(block_size));
        T& slot = blocks_[count_ / block_size][count_ % block_size];
        slot = std::move(item);
        ++count_;
        return slot;
    }

    T& operator[](int32_t i) { return blocks_[i / block_size][i % block_size]; }
    const T& operator[](int32_t i) const { return blocks_[i / block_size][i % block_size]; }

    template <typename F> void for_each(F&& f)
    {
        for (int32_t i = 0; i < count_; ++i)
            f((*this)[i]);
    }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    int32_t count_ = 0;
};
