#pragma once
// The finishing-beep effector: the computer beeps a chosen number of times
// (1 to 100, kept in the effect's settings) when a rendering has finished.

#include <cstdint>

#include "interfaces/effector_interface.h"
#include "plugins/builtin/builtin_plugin_support.h"

namespace finishbeep {

class effector_component : public builtin_support::component<effector_interface, 808297088> {
public:
    void begin_rendering(unknown_interface* context, stream_interface* settings, void* reserved = nullptr) override;
    void edit_settings(stream_interface* settings, void* reserved = nullptr) override;
    void end_rendering(void* reserved = nullptr) override;

    static int32_t stored_count(stream_interface* settings);

private:
    unknown_interface* context_ = nullptr;
    stream_interface* settings_ = nullptr;
};

}  // namespace finishbeep
