#pragma once
// The mapping layers of a surface. Layers are held by value in blocks that
// never move: plug-ins and renderer threads keep a layer's address, so each
// layer stays where it was made for as long as the list holds it. A full
// block is followed by a new one of k layers (50 with the grow flag for
// small appends).

#include <cstdint>

class mapping_class;

class mapping_layer_list {
public:
    int32_t count = 0;
    uint8_t grow = 1;

    mapping_layer_list() = default;
    mapping_layer_list(const mapping_layer_list&) = delete;
    mapping_layer_list& operator=(const mapping_layer_list&) = delete;
    ~mapping_layer_list() { free_layers(); }

    mapping_class& operator[](int32_t i) const { return *layers_[i]; }
    // Null outside the list.
    mapping_class* at(int32_t i) const { return i >= 0 && i < count ? layers_[i] : nullptr; }

    // n <= 0 answers the count. Otherwise appends n default layers and
    // answers the index of the first; when one cannot be made, the layers
    // made by this call are destroyed and the exception passes on.
    int32_t append_layers(int32_t n);
    // Appends a copy of the layer (its picture copied, or shared).
    void append_copy(const mapping_class& layer, bool share_picture);
    // Destroys every layer (releasing its picture) and frees the blocks.
    void free_layers();

private:
    template <class Make> int32_t append_made(int32_t n, Make&& make);
    // Room for n more layers, in the last block or in a new one.
    mapping_class* reserve_run(int32_t n);

    mapping_class** layers_ = nullptr;  // the address of each layer
    int32_t index_capacity_ = 0;
    struct block {
        mapping_class* layers;
        int32_t capacity;
        int32_t used;
    };
    block* blocks_ = nullptr;
    int32_t block_count_ = 0;
    int32_t block_capacity_ = 0;
};
