#pragma once
// The one root host interface that plug-ins and the script interface are
// handed: made by the program's start-up, null before.

class zolve_interface;

zolve_interface* root_host_interface();
// Makes the root with one reference when there is none.
void make_root_host_interface();
