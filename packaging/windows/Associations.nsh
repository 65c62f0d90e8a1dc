; The spectrum files Velorin opens: .n42, .spe, .chn and .cnf, when the installer's component
; "File associations" is chosen (off unless chosen, or /Associations). One ProgID,
; Velorin.Spectrum, whose open command hands the file to velorin.exe as its one argument; each
; extension names it as its default and among its OpenWithProgids. Under SHCTX: HKCU\Software\
; Classes for a per-user install, HKLM\Software\Classes for a per-machine one.
; A handler the extension had before is kept in the uninstall key and given back at uninstall.
; Windows 10 keeps a user's own choice (UserChoice), which no installer may set: where a user had
; chosen another program, Windows asks once which to use.

!define PROGID "Velorin.Spectrum"

!macro ASSOCIATE EXT
  ReadRegStr $0 SHCTX "Software\Classes\${EXT}" ""
  ${If} $0 != ""
  ${AndIf} $0 != "${PROGID}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Handler before ${EXT}" $0
  ${EndIf}
  WriteRegStr SHCTX "Software\Classes\${EXT}" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\${EXT}\OpenWithProgids" "${PROGID}" ""
!macroend

!macro UNASSOCIATE EXT
  ReadRegStr $0 SHCTX "Software\Classes\${EXT}" ""
  ${If} $0 == "${PROGID}"
    ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "Handler before ${EXT}"
    ${If} $1 != ""
      WriteRegStr SHCTX "Software\Classes\${EXT}" "" $1
    ${Else}
      DeleteRegValue SHCTX "Software\Classes\${EXT}" ""
    ${EndIf}
  ${EndIf}
  DeleteRegValue SHCTX "Software\Classes\${EXT}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}"
!macroend

; Explorer reads the associations again (SHCNE_ASSOCCHANGED).
!macro ASSOCIATIONS_CHANGED
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

!macro WRITE_ASSOCIATIONS
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "$(SpectrumFileType)"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\velorin.exe,0"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\velorin.exe" "%1"'
  !insertmacro ASSOCIATE .n42
  !insertmacro ASSOCIATE .spe
  !insertmacro ASSOCIATE .chn
  !insertmacro ASSOCIATE .cnf
  !insertmacro ASSOCIATIONS_CHANGED
!macroend

; Whether or not they were chosen: what is not there is not removed.
!macro REMOVE_ASSOCIATIONS
  !insertmacro UNASSOCIATE .n42
  !insertmacro UNASSOCIATE .spe
  !insertmacro UNASSOCIATE .chn
  !insertmacro UNASSOCIATE .cnf
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  !insertmacro ASSOCIATIONS_CHANGED
!macroend
