#pragma once
// An append-only array whose items never move: blocks of a fixed number of
// items, so that elements can point at each other and lists can hold them
// while more are added.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <typename T> class element_array_template {
public:
    static constexpr int32_t block_size = 256;

    int32_t count() const { return count_; }

    T& append(T&& item)
    {
        if (count_ / block_size >= int32_t(blocks_.size()))
            blocks_.push_back(made_block());
        T& slot = blocks_[count_ / block_size][count_ % block_size];
        slot = std::move(item);
        ++count_;
        return slot;
    }

    // n more default items at the end; answers the first one's index.
    int32_t grow(int32_t n)
    {
        return grow(n, 1, [](int32_t runs, auto&& run) {
            for (int32_t r = 0; r < runs; ++r)
                run(r);
        });
    }
    // The same, the new blocks' items made by run_jobs(runs, job) with runs
    // at most most_runs, which runs job(0) .. job(runs - 1), perhaps at once:
    // a large array's fresh memory is then first touched on several threads.
    template <typename RunJobs> int32_t grow(int32_t n, int32_t most_runs, RunJobs&& run_jobs)
    {
        const int32_t first = count_;
        const int32_t blocks = (count_ + n + block_size - 1) / block_size;
        const int32_t had = int32_t(blocks_.size());
        if (blocks > had) {
            blocks_.reserve(size_t(blocks));
            std::vector<T*> raw(size_t(blocks - had));
            for (T*& memory : raw)
                memory = raw_block();
            const int32_t runs = std::clamp(int32_t(raw.size()) / blocks_per_run_minimum, 1, std::max(most_runs, 1));
            try {
                run_jobs(runs, [&](int32_t r) {
                    const size_t end = raw.size() * size_t(r + 1) / size_t(runs);
                    for (size_t b = raw.size() * size_t(r) / size_t(runs); b < end; ++b)
                        std::uninitialized_value_construct_n(raw[b], block_size);
                });
            } catch (...) {
                // The items this array holds own nothing when new: their
                // memory alone is given back.
                for (T* memory : raw)
                    free_raw_block(memory);
                throw;
            }
            for (T* memory : raw)
                blocks_.push_back(block_pointer(memory));
        }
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
    static constexpr int32_t blocks_per_run_minimum = 32;

    struct block_release {
        void operator()(T* block) const
        {
            std::destroy_n(block, block_size);
            free_raw_block(block);
        }
    };
    using block_pointer = std::unique_ptr<T[], block_release>;

    static T* raw_block()
    {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(::operator new(sizeof(T) * block_size, std::align_val_t(alignof(T))));
        else
            return static_cast<T*>(::operator new(sizeof(T) * block_size));
    }
    static void free_raw_block(T* block)
    {
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete(block, std::align_val_t(alignof(T)));
        else
            ::operator delete(block);
    }
    static block_pointer made_block()
    {
        T* memory = raw_block();
        try {
            std::uninitialized_value_construct_n(memory, block_size);
        } catch (...) {
            free_raw_block(memory);
            throw;
        }
        return block_pointer(memory);
    }

    std::vector<block_pointer> blocks_;
    int32_t count_ = 0;
};
