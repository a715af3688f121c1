#pragma once
// The filter sheet: a page procedure for the print engine that draws the
// current object's perforated pipe (side view, holes, dimensions and a hole
// detail) under the full page header.
void FilterUtskrift();
