#pragma once
// A {key, reference} entry of keyed lists of shared objects; each entry holds
// one reference, dropped when the entry is destroyed.

#include "foundation/shared_pointer_template.h"

template <typename K, typename T> struct reference_pair_template {
    K key{};
    shared_pointer_template<T> object;
};
