#pragma once
// The report classes as form resources name them, entered into the window layer's class registry,
// and the print dialog routed through the window layer's dialog interface. Both happen at load in
// every binary that links the layer (its archive is taken whole).
class TPicture;
class TppImage;

void RegisterReportClasses();
// Puts a copy of a window-layer picture into a report image (null or empty: no picture).
void ppAssignPicture(TppImage* image, const TPicture* picture);
