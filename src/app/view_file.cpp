#include "src/app/compare_app.h"
// transient: replaced when the viewer lands
void TCompareApp::viewFile(const char*, const char*) {}
