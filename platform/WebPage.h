#pragma once
// The page the web build runs in (packaging/web): what the program tells it.

// The program has ended: the page shows that Velorin has closed and offers to start it again.
void ShowClosedPage();
