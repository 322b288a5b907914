// The reserved positions of scene_interface: each raises 940 as the table
// gives.

#include "interfaces/scene_interface.h"

// Like reserved_296, reserved_298 and reserved_300 below, this passes reserved_position a null
// source name and a zero line.
void scene_interface::reserved_295(void*)
{
    reserved_position(nullptr, 0);
}

// Nothing tells this call apart from reserved_295's: both pass a null name and a zero line.
void scene_interface::reserved_296(void*)
{
    reserved_position(nullptr, 0);
}

void scene_interface::reserved_298(void*)
{
    reserved_position(nullptr, 0);
}

void scene_interface::reserved_300(void*)
{
    reserved_position(nullptr, 0);
}

// From here on, each reserved position passes reserved_position the interface's source name and
// its own line, so the raised error tells the positions apart.
void scene_interface::reserved_310(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_359(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

// Positions 483 to 504 follow the same pattern, one method per position number, each with its own
// line.
void scene_interface::reserved_483(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_484(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_485(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_486(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

// Every method here ignores its void* argument and returns nothing.
void scene_interface::reserved_487(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_488(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_489(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_490(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_491(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_492(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_493(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_494(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

// Each body is a single call, and the number in the name is not passed on.
void scene_interface::reserved_495(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_496(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_497(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_498(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_499(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_500(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_501(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_502(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

void scene_interface::reserved_503(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}

// The last reserved position passes its own line in the same way and does no other work.
void scene_interface::reserved_504(void*)
{
    reserved_position("source/sceneinterface", __LINE__);
}
