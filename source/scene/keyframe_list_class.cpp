#include "scene/keyframe_list_class.h"

#include "scene/keyframe_class.h"

keyframe_list_class::~keyframe_list_class()
{
    keyframes.release_references();
}

void keyframe_list_class::append(keyframe_class* keyframe)
{
    keyframe->add_reference();
    try {
        keyframes.append(keyframe);
    } catch (...) {
        keyframe->release_reference();
        throw;
    }
}

void keyframe_list_class::clear()
{
    anchor = nullptr;
    keyframes.release_references();
    current_motion_group = -1;
}
