// The install layout this build was configured with. Kept in a file of its own: it is the only
// one that changes when the install prefix does.
#include "platform/SaveFolders.h"

InstallLayout BuiltInstallLayout() {
    return {QStringLiteral(VELORIN_INSTALL_BINDIR), QStringLiteral(VELORIN_METADATA_FROM_BINDIR)};
}
