; The installer of Pegulon for 64-bit Windows: CPack's template (NSIS.template.in), which its NSIS
; generator fills in with the folder it installed (@CPACK_TEMPORARY_DIRECTORY@), the folder's
; files for the uninstaller and the installer's name. The program's name, version, maker, icon
; and the name of the mutex a running Pegulon holds come from installer_defines.nsh (CMake).
;
; It installs for all users: Program Files is shared by every account and writable only by an
; administrator, so the Start-menu entry and the entry in Windows' list of programs (HKLM) are
; those of every account as well. The uninstaller removes the files it installed, one by one,
; and the folders only when they are empty, so that nothing a user put there is lost, even if the
; program was installed into a folder of its own choosing.
;
; Neither touches a file while Pegulon runs: the files of a running program cannot be replaced or
; removed, and half of a folder replaced or removed is worse than none. Both ask the user to close
; it first ("Wiederholen", "Abbrechen"); run silently (/S) they then end with exit code 2.
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; A file that cannot be written stops the installer (with "Wiederholen"); skipping it would leave
; a mix of two versions.
AllowSkipFiles off

!include "@CPACK_PEGULON_INSTALLER_DEFINES@"
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define INST_DIR "@CPACK_TEMPORARY_DIRECTORY@"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT_NAME}.lnk"
!define EXIT_REFUSED 2

Name "${PRODUCT_NAME}"
OutFile "@CPACK_TOPLEVEL_DIRECTORY@/@CPACK_OUTPUT_FILE_NAME@"
InstallDir "$PROGRAMFILES64\${PRODUCT_NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT_NAME} ${PRODUCT_VERSION}"

!define MUI_ICON "${PRODUCT_ICON}"
!define MUI_UNICON "${PRODUCT_ICON}"
!define MUI_ABORTWARNING
; The finish page offers to start the program, ticked; a silent install starts nothing.
!define MUI_FINISHPAGE_RUN "$INSTDIR\pegulon.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; A backslash continues a line; the next one's indent is left out.
LangString ProgramRunsInstall ${LANG_GERMAN} "${PRODUCT_NAME} läuft gerade. Bitte schließen Sie \
    ${PRODUCT_NAME} und wählen Sie dann „Wiederholen“.$\r$\n$\r$\n„Abbrechen“ beendet die \
    Installation, ohne etwas zu ändern."
LangString ProgramRunsUninstall ${LANG_GERMAN} "${PRODUCT_NAME} läuft gerade. Bitte schließen Sie \
    ${PRODUCT_NAME} und wählen Sie dann „Wiederholen“.$\r$\n$\r$\n„Abbrechen“ beendet die \
    Deinstallation, ohne etwas zu ändern."
LangString FilesInUse ${LANG_GERMAN} "Einige Dateien von ${PRODUCT_NAME} in $INSTDIR konnten nicht \
    entfernt werden, weil ein anderes Programm sie benutzt. Bitte schließen Sie es und wählen Sie \
    dann „Wiederholen“.$\r$\n$\r$\n„Abbrechen“ lässt ${PRODUCT_NAME} in der Liste der Programme, \
    sodass Sie es später vollständig entfernen können."

; The installer and the uninstaller carry the program's version record, as its exe does.
VIProductVersion "${PRODUCT_VERSION}"
VIFileVersion "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT_NAME} installieren und entfernen"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PRODUCT_PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "${PRODUCT_COPYRIGHT}"

; A running Pegulon holds the mutex, in the namespace shared by everyone logged on. Opening it
; tells that it exists; one that another user's Pegulon holds exists as well, but is not ours to open.
!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5
!macro REFUSE_WHILE_RUNNING UN MESSAGE
    Function ${UN}RefuseWhileRunning
        check:
        System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, \
            w "Global\${PRODUCT_RUNNING_MUTEX}") p.r0 ?e'
        Pop $1
        ${If} $0 P<> 0
            System::Call 'kernel32::CloseHandle(p r0)'
        ${ElseIf} $1 <> ${ERROR_ACCESS_DENIED}
            Return
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(${MESSAGE})" /SD IDCANCEL IDRETRY check
        SetErrorLevel ${EXIT_REFUSED}
        Quit
    FunctionEnd
!macroend
!insertmacro REFUSE_WHILE_RUNNING "" ProgramRunsInstall
!insertmacro REFUSE_WHILE_RUNNING "un." ProgramRunsUninstall

; The installer is a 64-bit program, so the registry it sees is the 64-bit one already; the view
; is named anyway, as the key must be where Windows' list of 64-bit programs looks.
Function .onInit
    SetShellVarContext all
    SetRegView 64
    Call RefuseWhileRunning
FunctionEnd

Function un.onInit
    SetShellVarContext all
    SetRegView 64
    Call un.RefuseWhileRunning
FunctionEnd

Section
    ; Asked again right before the first file: the program may have been started meanwhile.
    Call RefuseWhileRunning
    SetOutPath "$INSTDIR"
    @CPACK_NSIS_FULL_INSTALL@
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    ; The shortcut's working folder is the output folder at this point.
    SetOutPath "$INSTDIR"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\pegulon.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT_PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${PRODUCT_WEB}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pegulon.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KiB, as Windows' list of programs reads it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The files the installer installed; a file that is not there is no error, one that stays is.
Function un.DeleteInstalledFiles
@CPACK_NSIS_DELETE_FILES@
FunctionEnd

Section Uninstall
    Call un.RefuseWhileRunning
    ; Until every file is gone the uninstaller, its Start-menu entry and its entry in the list of
    ; programs stay, so that the user can finish the uninstall later.
    delete:
    ClearErrors
    Call un.DeleteInstalledFiles
    ${If} ${Errors}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(FilesInUse)" /SD IDCANCEL IDRETRY delete
        SetErrorLevel ${EXIT_REFUSED}
        Abort
    ${EndIf}
    ; Deepest first, each only when empty.
@CPACK_NSIS_DELETE_DIRECTORIES@
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
