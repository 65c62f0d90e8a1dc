// The design's fonts on Windows.
#include "platform/DesignLook.h"

// Windows has the design's own fonts: Arial, and MS Sans Serif, which Windows itself maps to its
// TrueType Microsoft Sans Serif (with the Central European letters ő and ű). No stand-ins.
void InstallFontSubstitutes() {}
