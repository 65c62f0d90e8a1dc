#pragma once
// A run of the program in a folder of its own: English texts, an empty temporary program folder,
// the picture counter at 0, and message boxes answered from a script.
#include <QTemporaryDir>

#include "analyzer/PictureExport.h"
#include "engine/EngineLifecycle.h"
#include "localization/Language.h"
#include "tests/support/ScriptedPrompt.h"

struct FreshProgramFolder {
    QTemporaryDir Folder;
    ScriptedPrompt Prompts; // installed after the folder exists, removed before it goes

    FreshProgramFolder() {
        SelectLanguage(1);
        ProgramDir = (Folder.path() + "/").toStdString();
        PictureCounter = 0;
    }
    bool IsValid() const { return Folder.isValid(); }
    QString Pictures() const { return Folder.path() + "/Pictures"; }
};
