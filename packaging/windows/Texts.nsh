; The installer's and the uninstaller's own texts, in English and Hungarian (NSIS and Modern UI
; bring their standard pages' texts in both). UTF-8: makensis reads it with -INPUTCHARSET UTF8.

LangString NeedsWindows10 ${LANG_ENGLISH} "Velorin needs Windows 10 or later: Qt 6, which it is built on, runs on no older Windows. Nothing has been installed."
LangString NeedsWindows10 ${LANG_HUNGARIAN} "A Velorinhoz Windows 10 vagy újabb kell: a Qt 6, amelyre épül, régebbi Windowson nem fut. Semmi sem települt."

LangString AllUsersNeedsAdministrator ${LANG_ENGLISH} "Installing Velorin for every user of this computer needs administrator rights. Start the installer as an administrator, or install Velorin just for yourself (/CurrentUser)."
LangString AllUsersNeedsAdministrator ${LANG_HUNGARIAN} "A Velorint a számítógép minden felhasználójának csak rendszergazdai joggal lehet telepíteni. Indítsa el a telepítőt rendszergazdaként, vagy telepítse a Velorint csak magának (/CurrentUser)."

LangString UninstallNeedsAdministrator ${LANG_ENGLISH} "This Velorin was installed for every user of this computer: removing it needs administrator rights."
LangString UninstallNeedsAdministrator ${LANG_HUNGARIAN} "Ez a Velorin a számítógép minden felhasználójának települt: az eltávolításához rendszergazdai jog kell."

LangString ModeTitle ${LANG_ENGLISH} "Choose users"
LangString ModeTitle ${LANG_HUNGARIAN} "Felhasználók kiválasztása"
LangString ModeSubtitle ${LANG_ENGLISH} "Choose for whom Velorin is installed."
LangString ModeSubtitle ${LANG_HUNGARIAN} "Válassza ki, kinek települjön a Velorin."
LangString ModeText ${LANG_ENGLISH} "Velorin can be installed for everyone who uses this computer, into Program Files, or just for you, into your own folder, where it is installed and removed without administrator rights."
LangString ModeText ${LANG_HUNGARIAN} "A Velorin telepíthető a számítógép minden felhasználójának, a Program Files mappába, vagy csak Önnek, a saját mappájába, ahová rendszergazdai jog nélkül is telepíthető, és ahonnan úgy is eltávolítható."
LangString ModeAllUsers ${LANG_ENGLISH} "For everyone who uses this computer"
LangString ModeAllUsers ${LANG_HUNGARIAN} "A számítógép minden felhasználójának"
LangString ModeCurrentUser ${LANG_ENGLISH} "Just for me"
LangString ModeCurrentUser ${LANG_HUNGARIAN} "Csak nekem"

LangString SecVelorin ${LANG_ENGLISH} "Velorin"
LangString SecVelorin ${LANG_HUNGARIAN} "Velorin"
LangString DescVelorin ${LANG_ENGLISH} "The simulator and the batch tool with what they need, and the Start menu entry."
LangString DescVelorin ${LANG_HUNGARIAN} "A szimulátor és a parancssori eszköz, ami kell hozzájuk, és a Start menü bejegyzése."
LangString SecAssociations ${LANG_ENGLISH} "File associations"
LangString SecAssociations ${LANG_HUNGARIAN} "Fájltársítások"
LangString DescAssociations ${LANG_ENGLISH} "A .n42, .spe, .chn or .cnf spectrum opens in Velorin with a double click."
LangString DescAssociations ${LANG_HUNGARIAN} "A .n42, .spe, .chn vagy .cnf spektrum dupla kattintásra a Velorinban nyílik meg."
LangString SpectrumFileType ${LANG_ENGLISH} "Gamma spectrum"
LangString SpectrumFileType ${LANG_HUNGARIAN} "Gammaspektrum"
