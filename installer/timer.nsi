; The Windows installer: timer.exe, a Start-menu shortcut, an optional start at sign-in, and
; an uninstaller under Add/Remove Programs. Silent with /S. It installs for every user of the
; machine (it runs elevated, and an administrator's own profile is not the user's): the
; shortcut in the common Start menu, the start at sign-in in the machine's Run key. A running
; clock is closed first, as its own window closes, so that an upgrade or a removal can replace
; or remove timer.exe.
;   makensis -DEXE=path\to\timer.exe -DVERSION=1.0.0 -DOUT=timer-setup.exe installer/timer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "x64.nsh"
!include "WinMessages.nsh"

Name "Таймер"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\Timer"
InstallDirRegKey HKLM "Software\TimeWorks\Timer" "InstallDir"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TimeWorksTimer"

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

; Closes every running clock the way its window closes ("Выход" does the same), then waits
; until timer.exe can be replaced: the process lets go of it a moment after its window goes.
!macro CLOSE_RUNNING_CLOCK un
Function ${un}CloseRunningClock
  StrCpy $1 0
  close_next:
    FindWindow $0 "TForm" "Таймер"
    IntCmp $0 0 windows_closed
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    IntOp $1 $1 + 1
    IntCmp $1 100 windows_closed
    Sleep 100
    Goto close_next
  windows_closed:
  StrCpy $1 0
  IfFileExists "$INSTDIR\timer.exe" 0 file_free
  file_busy:
    ClearErrors
    FileOpen $0 "$INSTDIR\timer.exe" a
    IfErrors 0 file_opened
    IntOp $1 $1 + 1
    IntCmp $1 50 file_free
    Sleep 100
    Goto file_busy
  file_opened:
    FileClose $0
  file_free:
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_CLOCK ""
!insertmacro CLOSE_RUNNING_CLOCK "un."

; Earlier versions wrote the shortcut and the start at sign-in to the installing account's
; own profile.
!macro REMOVE_EARLIER_PER_USER_ENTRIES un
Function ${un}RemoveEarlierPerUserEntries
  SetShellVarContext current
  Delete "$SMPROGRAMS\Таймер.lnk"
  SetShellVarContext all
  ; An upgrade keeps the start at sign-in that the earlier version had, for the machine now.
  !if "${un}" == ""
    ReadRegStr $0 HKCU "${RUN_KEY}" "Timer"
    StrCmp $0 "" +2
    WriteRegStr HKLM "${RUN_KEY}" "Timer" '"$INSTDIR\timer.exe"'
  !endif
  DeleteRegValue HKCU "${RUN_KEY}" "Timer"
FunctionEnd
!macroend
!insertmacro REMOVE_EARLIER_PER_USER_ENTRIES ""
!insertmacro REMOVE_EARLIER_PER_USER_ENTRIES "un."

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Таймер" SecMain
  SectionIn RO
  SetRegView 64
  Call CloseRunningClock
  Call RemoveEarlierPerUserEntries
  SetOutPath "$INSTDIR"
  File "/oname=timer.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Таймер.lnk" "$INSTDIR\timer.exe"
  WriteRegStr HKLM "Software\TimeWorks\Timer" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Таймер"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "TimeWorks"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\timer.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "Запускать при входе в систему" SecStartup
  SetRegView 64
  WriteRegStr HKLM "${RUN_KEY}" "Timer" '"$INSTDIR\timer.exe"'
SectionEnd

Section "Uninstall"
  SetRegView 64
  Call un.CloseRunningClock
  Delete "$INSTDIR\timer.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Таймер.lnk"
  DeleteRegValue HKLM "${RUN_KEY}" "Timer"
  Call un.RemoveEarlierPerUserEntries
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\TimeWorks\Timer"
SectionEnd
