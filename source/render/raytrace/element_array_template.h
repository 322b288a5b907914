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
        if (count_ / block_size >= int32_t(blocks_.size()))
            blocks_.push_back(std::make_unique<T[]>(block_size));
        T& slot = blocks_[count_ / block_size][count_ % block_size];
        slot = std::move(item);
        ++count_;
        return slot;
    }

    // n more default items at the end; answers the first one's index.
    int32_t grow(int32_t n)
    {
        const int32_t first = count_;
        const int32_t blocks = (count_ + n + block_size - 1) / block_size;
        blocks_.reserve(size_t(blocks));
        while (int32_t(blocks_.size()) < blocks)
            blocks_.push_back(std::make_unique<T[]>(block_size));
        count_ += n;
        return first;
    }
    // Drops the items from count on (their room is filled by later appends).
    void truncate(int32_t count)
    {
        if (count >= 0 && count < count_)
            count_ = count;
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
