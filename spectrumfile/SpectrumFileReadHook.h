#pragma once
// For tests only: a call made after a file's bytes are read and before its status is taken again,
// so that a test can change the file exactly there and see the read refused. Empty: none.
#include <functional>

void SetSpectrumFileReadHook(std::function<void()> hook);
