; The Windows edition's installer, made on Linux with makensis: for the
; user alone, no administrator rights, in %LOCALAPPDATA%\Programs\Arkenta;
; two Start-menu entries (the complete edition and the demonstration); an
; uninstaller listed in Apps & features that leaves the record in
; %APPDATA%\Arkenta unless asked to remove it (its page's "Your results",
; or /REMOVERECORD).
;   makensis -DVERSION=1.1.0 -DPUBLISHER=... -DSTAGE=folder -DICON=x.ico
;            -DOUTFILE=setup.exe arkenta.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Arkenta Polyfoldometric"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Arkenta"
!define COMPLETE_ENTRY "$SMPROGRAMS\Arkenta.lnk"
!define DEMONSTRATION_ENTRY "$SMPROGRAMS\Arkenta Demonstration.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Arkenta"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\arkenta.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "/complete"
!define MUI_FINISHPAGE_RUN_TEXT "Start Arkenta (the complete edition)"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "The program is removed. Your results stay in $APPDATA\Arkenta unless you tick them here."
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; The files, by name, so that uninstalling removes these and nothing else
; a user may have put in the folder.
!macro PROGRAM_FILES DO
  !insertmacro ${DO} "arkenta.exe"
  !insertmacro ${DO} "akshapes.dat"
  !insertmacro ${DO} "akobj04.dat"
  !insertmacro ${DO} "akobj06.dat"
  !insertmacro ${DO} "akobj08.dat"
  !insertmacro ${DO} "akobj12.dat"
  !insertmacro ${DO} "akobj20.dat"
  !insertmacro ${DO} "akobj05.dat"
  !insertmacro ${DO} "akbnk05.dat"
  !insertmacro ${DO} "akobjcu.dat"
  !insertmacro ${DO} "akbnkcu.dat"
  !insertmacro ${DO} "akobj07.dat"
  !insertmacro ${DO} "akbnk07.dat"
  !insertmacro ${DO} "README.txt"
  !insertmacro ${DO} "LICENSE.txt"
!macroend
!macro INSTALL_FILE NAME
  File "${STAGE}\${NAME}"
!macroend
!macro REMOVE_FILE NAME
  Delete "$INSTDIR\${NAME}"
!macroend

Section "Arkenta"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  !insertmacro PROGRAM_FILES INSTALL_FILE
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "${COMPLETE_ENTRY}" "$INSTDIR\arkenta.exe" "/complete" \
    "$INSTDIR\arkenta.exe" 0 SW_SHOWNORMAL "" \
    "Find the solid that a flat net folds into: practice, quizzes, your record"
  CreateShortcut "${DEMONSTRATION_ENTRY}" "$INSTDIR\arkenta.exe" "" \
    "$INSTDIR\arkenta.exe" 0 SW_SHOWNORMAL "" \
    "The demonstration: one question about each of the five solids"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\arkenta.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "-un.Arkenta"
  SetShellVarContext current
  !insertmacro PROGRAM_FILES REMOVE_FILE
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${COMPLETE_ENTRY}"
  Delete "${DEMONSTRATION_ENTRY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Your results" RECORD_SECTION
  SetShellVarContext current
  RMDir /r "$APPDATA\Arkenta"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${RECORD_SECTION} \
    "The complete edition's record of your results, in $APPDATA\Arkenta"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVERECORD" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${RECORD_SECTION} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
