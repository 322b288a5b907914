#pragma once
// An entry of the figure's pick list: a shape hit by the last pick.

class shape_class;

struct pick_entry {
    shape_class* shape = nullptr;
};
