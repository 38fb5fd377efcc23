/*
 * Shows a file in a modal window and destroys the window afterwards; if validView rejects it,
 * nothing opens.
 */
#include "src/app/compare_app.h"
#include "src/viewer/file_window.h"

void TCompareApp::viewFile(const char* title, const char* path) {
    TView* window = validView(new TFileWindow(title, path));
    if (window == nullptr)
        return;
    deskTop->execView(window);
    destroy(window);
}
