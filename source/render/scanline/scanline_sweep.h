#pragma once
// The row sweep of the scan-line converter: the bucketed screen polygons
// become spans, row by row from the region's top, coloured flat or smooth
// (the doubled run refines where neighbours differ) and written to the image.

class scanline_converter_class;

void sweep_scanline_rows(scanline_converter_class& converter);
