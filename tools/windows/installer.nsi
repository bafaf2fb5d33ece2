; SPDX-License-Identifier: GPL-3.0-or-later
; The lesson's Windows installer, made by tools/windows.sh with Debian's makensis:
;   makensis -DVERSION=0.96 -DSOURCE=<the program's folder> -DOUTFILE=<setup.exe> installer.nsi
; It puts the programs in Program Files\Velmo\bin and the default configuration in
; Program Files\Velmo\share\velmo (the Debian package's layout), the configuration for
; every account in ProgramData\Velmo, which the users may read and only administrators
; change, and Start-menu entries that start the lesson and the setup window in each user's
; own lesson folder (Documents\Velmo). A silent install: setup.exe /S.
; A 64-bit installer, like the programs: it runs where only 64-bit programs run.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

Name "Велмо — електронен урок ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velmo"
ShowInstDetails show

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Velmo"
  SetShellVarContext all
  SetOutPath "$INSTDIR\bin"
  File /r "${SOURCE}\*.*"
  Delete "$INSTDIR\bin\TAMBO.UFG"
  Delete "$INSTDIR\bin\ПРОЧЕТИ.txt"
  SetOutPath "$INSTDIR\share\velmo"
  File "${SOURCE}\TAMBO.UFG"

  ; The administrator's file is never replaced once it is there.
  CreateDirectory "$APPDATA\Velmo"
  IfFileExists "$APPDATA\Velmo\TAMBO.UFG" +2 0
    CopyFiles /SILENT "$INSTDIR\share\velmo\TAMBO.UFG" "$APPDATA\Velmo\TAMBO.UFG"
  ; Administrators and the system may change it; the users (S-1-5-32-545) may only read.
  nsExec::ExecToLog 'icacls "$APPDATA\Velmo\TAMBO.UFG" /inheritance:r /grant:r *S-1-5-32-544:F *S-1-5-18:F *S-1-5-32-545:R'
  Pop $0

  CreateDirectory "$SMPROGRAMS\Велмо"
  CreateShortcut "$SMPROGRAMS\Велмо\Велмо — електронен урок.lnk" "$INSTDIR\bin\velmo.exe" "--user-folder" "$INSTDIR\bin\velmo.exe" 0
  CreateShortcut "$SMPROGRAMS\Велмо\Настройка на урока.lnk" "$INSTDIR\bin\nastrojka.exe" "--user-folder" "$INSTDIR\bin\nastrojka.exe" 0
  CreateShortcut "$SMPROGRAMS\Велмо\Премахване на Велмо.lnk" "$INSTDIR\uninstall.exe"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Велмо — електронен урок"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The learners' lesson folders and the administrator's configuration stay.
Section "Uninstall"
  SetShellVarContext all
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\share"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  RMDir /r "$SMPROGRAMS\Велмо"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
