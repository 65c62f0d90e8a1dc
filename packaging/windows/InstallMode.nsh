; Who Velorin is installed for.
;   per-machine (AllUsers): every user of the computer; Program Files, the common Start menu and
;     HKLM; needs administrator rights;
;   per-user (CurrentUser): the user who runs the installer; %LOCALAPPDATA%\Programs\Velorin,
;     the user's own Start menu and HKCU; needs no administrator rights, so a pupil can do it.
; SetShellVarContext turns $SMPROGRAMS and the registry root SHCTX to the one or the other.
; /AllUsers and /CurrentUser choose on the command line (with /S: silently); otherwise an
; administrator is asked on a page and gets per-machine first, anyone else installs per-user.

Var InstallMode        ; AllUsers or CurrentUser
Var Elevated           ; 1 when the installer runs with administrator rights (elevated)
Var DirFromCommandLine ; 1 when /D= named the folder, which then stays whatever the mode
Var ModeFromCommandLine ; 1 when /AllUsers or /CurrentUser chose the mode
Var ModePage.AllUsers
Var ModePage.CurrentUser

; UserInfo says Admin only for an elevated token: an administrator's unelevated token holds the
; Administrators group for denying only.
!macro DETECT_ELEVATION
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $Elevated 1
  ${Else}
    StrCpy $Elevated 0
  ${EndIf}
!macroend

; $0: AllUsers or CurrentUser. The folder is the one this mode's Velorin is in already, or the
; mode's own place.
Function UseInstallMode
  StrCpy $InstallMode $0
  ${If} $InstallMode == AllUsers
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ${If} $DirFromCommandLine == 1
    Return
  ${EndIf}
  ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
    StrCpy $INSTDIR $1
  ${ElseIf} $InstallMode == AllUsers
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
  ${Else}
    GetKnownFolderPath $1 {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; FOLDERID_UserProgramFiles
    ${If} $1 == ""
      StrCpy $1 "$LOCALAPPDATA\Programs"
    ${EndIf}
    StrCpy $INSTDIR "$1\${PRODUCT}"
  ${EndIf}
FunctionEnd

; From .onInit, after the language is chosen.
Function ChooseInstallMode
  !insertmacro DETECT_ELEVATION
  ; The script sets no InstallDir, so $INSTDIR is empty here unless /D= named a folder.
  ${If} $INSTDIR != ""
    StrCpy $DirFromCommandLine 1
  ${EndIf}
  StrCpy $0 CurrentUser
  ${If} $Elevated == 1
    StrCpy $0 AllUsers
    ; An administrator who has Velorin only for themselves updates that one.
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $2 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $1 == ""
    ${AndIf} $2 != ""
      StrCpy $0 CurrentUser
    ${EndIf}
  ${EndIf}
  ${GetParameters} $3
  ClearErrors
  ${GetOptions} $3 "/CurrentUser" $1
  ${IfNot} ${Errors}
    StrCpy $0 CurrentUser
    StrCpy $ModeFromCommandLine 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $3 "/AllUsers" $1
  ${IfNot} ${Errors}
    ${If} $Elevated != 1
      MessageBox MB_OK|MB_ICONSTOP "$(AllUsersNeedsAdministrator)" /SD IDOK
      SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
      Quit
    ${EndIf}
    StrCpy $0 AllUsers
    StrCpy $ModeFromCommandLine 1
  ${EndIf}
  Call UseInstallMode
FunctionEnd

; The page asks only an administrator (anyone else installs for themselves alone), and only
; when the command line has not chosen.
Function ModePageShow
  ${If} $Elevated != 1
  ${OrIf} $ModeFromCommandLine == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(ModeTitle)" "$(ModeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 36u "$(ModeText)"
  Pop $0
  ${NSD_CreateRadioButton} 10u 44u -10u 12u "$(ModeAllUsers)"
  Pop $ModePage.AllUsers
  ${NSD_CreateRadioButton} 10u 62u -10u 12u "$(ModeCurrentUser)"
  Pop $ModePage.CurrentUser
  ${If} $InstallMode == AllUsers
    ${NSD_Check} $ModePage.AllUsers
  ${Else}
    ${NSD_Check} $ModePage.CurrentUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModePage.AllUsers $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $0 AllUsers
  ${Else}
    StrCpy $0 CurrentUser
  ${EndIf}
  Call UseInstallMode
FunctionEnd

; The finish page's "Run Velorin": never with the installer's administrator rights. An elevated
; installer hands the program to Explorer, which starts it as the desktop's own (unelevated)
; shell does; an unelevated one starts it itself. (Debian's NSIS has no ShellExecAsUser plugin.)
Function RunVelorinAsUser
  ${If} $Elevated == 1
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\velorin.exe"'
  ${Else}
    Exec '"$INSTDIR\velorin.exe"'
  ${EndIf}
FunctionEnd

; The uninstaller serves the install it sits in: the per-user one when the current user's key
; names its folder, the per-machine one otherwise.
Function un.UseInstallModeOfThisFolder
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $InstallMode CurrentUser
    SetShellVarContext current
  ${Else}
    StrCpy $InstallMode AllUsers
    SetShellVarContext all
  ${EndIf}
  !insertmacro DETECT_ELEVATION
FunctionEnd
