#pragma once
// Writes a saved value back into a global or field when the scope that
// changed it ends, exceptions included. Used over int32_t and uint8_t.

#include <cstdint>

template <typename T> class restorer_template {
public:
    uint8_t armed = 0;
    T saved{};
    T* target = nullptr;

    restorer_template() = default;
    // Saves the target's value.
    explicit restorer_template(T& into) : armed(1), saved(into), target(&into) {}
    // Saves the target's value, then sets it to value.
    restorer_template(T& into, T value) : armed(1), saved(into), target(&into) { into = value; }
    restorer_template(const restorer_template&) = delete;
    restorer_template& operator=(const restorer_template&) = delete;
    ~restorer_template() { restore(); }

    // Saves the target's value (restoring any earlier target first).
    void arm(T& into)
    {
        restore();
        saved = into;
        target = &into;
        armed = 1;
    }
    void disarm() { armed = 0; }
    void restore()
    {
        if (armed) {
            *target = saved;
            armed = 0;
        }
    }
    void restore_byte() { restore(); }
};
