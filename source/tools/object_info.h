#pragma once
// Object Info (Ctrl+I): the parameter dialog of the active figure's first
// selected shape, by its kind; nothing for a master-surface part or other kinds.

void show_object_info_dialog();
