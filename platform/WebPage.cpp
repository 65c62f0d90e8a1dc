// The page's side of the web build: packaging/web/velorin-page.js defines the functions called here.
#include "platform/WebPage.h"

#include <emscripten.h>

// The body is JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, velorin_page_closed, (), {
    if (window.velorinClosed)
        window.velorinClosed();
});
// clang-format on

void ShowClosedPage() {
    velorin_page_closed();
}
