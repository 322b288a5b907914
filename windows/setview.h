#pragma once
// The figure of a document and its windows: made on the document's first
// view, and brought to their first state for every new or reset scene.

class CPravelView;
class figure_class;
class ktwindow_class;

// Builds the platform window inside the view, a new figure, the modelling
// control bar and the modelling window (id 902) for the figure.
figure_class* setview(CPravelView* view);
// Ends the current tool's operation, lays out the panes and the image
// window, redraws, enters local mode for a root part named with '_', flags
// every window for refresh and shows the modelling window.
void prepare_figure_windows(figure_class* figure);

// The platform window of the main view, once the first figure is made.
extern ktwindow_class* main_view_window;
