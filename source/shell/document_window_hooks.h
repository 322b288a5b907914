#pragma once
// What opening a document asks of the figure's windows.

void install_document_window_hooks();
