; The Windows installer: timer.exe, a Start-menu shortcut, an optional start at sign-in, and
; an uninstaller under Add/Remove Programs. Silent with /S. It installs for every user of the
; machine (it runs elevated, and an administrator's own profile is not the user's): the
; shortcut in the common Start menu, the start at sign-in in the machine's Run key. Running
; clocks are closed first, in every session, so that an upgrade or a removal can replace or
; remove timer.exe; what still holds it then is replaced or removed at the next start of Windows.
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

; Closes every running clock, then waits until timer.exe can be replaced: the process lets go
; of it a moment after its window goes. The Restart Manager closes every program that holds the
; file, in any session (each user signed in may have a clock, from the machine's Run key): it
; asks each as at the end of a session, and ends one that does not close. Then the clocks of
; this session that are left are closed the way their window closes ("Выход" does the same):
; Wine's Restart Manager does nothing, and on Windows none are left by then.
!macro CLOSE_RUNNING_CLOCK un
Function ${un}CloseRunningClock
  IfFileExists "$INSTDIR\timer.exe" 0 restart_manager_done
  System::Call 'rstrtmgr::RmStartSession(*i .r6, i 0, w .r7) i .r8'
  IntCmp $8 0 0 restart_manager_done restart_manager_done
  System::Call '*(w "$INSTDIR\timer.exe") p .r9'
  System::Call 'rstrtmgr::RmRegisterResources(i r6, i 1, p r9, i 0, p 0, i 0, p 0) i .r8'
  IntCmp $8 0 0 restart_manager_end restart_manager_end
  ; RmForceShutdown: asked first, ended after the Restart Manager's wait if it stays.
  System::Call 'rstrtmgr::RmShutdown(i r6, i 1, p 0) i .r8'
  restart_manager_end:
  System::Free $9
  System::Call 'rstrtmgr::RmEndSession(i r6)'
  restart_manager_done:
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
    IntCmp $1 150 file_free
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
  SetOverwrite try
  ClearErrors
  File "/oname=timer.exe" "${EXE}"
  IfErrors 0 placed
  ; Something the Restart Manager could not close still holds the old timer.exe: the new one
  ; waits beside it and takes its place at the next start of Windows.
  SetOverwrite on
  File "/oname=timer.exe.new" "${EXE}"
  Rename /REBOOTOK "$INSTDIR\timer.exe.new" "$INSTDIR\timer.exe"
  placed:
  SetOverwrite on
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
  Delete /REBOOTOK "$INSTDIR\timer.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"
  Delete "$SMPROGRAMS\Таймер.lnk"
  DeleteRegValue HKLM "${RUN_KEY}" "Timer"
  Call un.RemoveEarlierPerUserEntries
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\TimeWorks\Timer"
SectionEnd

; A file still held is replaced or removed at the next start of Windows: the user is told, and a
; silent run ends with 3010 (ERROR_SUCCESS_REBOOT_REQUIRED), as Windows Installer's do.
!macro TELL_OF_RESTART un text
Function ${un}TellOfRestart
  IfRebootFlag 0 no_restart
  SetErrorLevel 3010
  MessageBox MB_YESNO|MB_ICONQUESTION "${text}" /SD IDNO IDNO no_restart
  Reboot
  no_restart:
FunctionEnd
!macroend
!insertmacro TELL_OF_RESTART "" "Файл timer.exe занят другой программой. Новая версия займёт его место после перезагрузки компьютера. Перезагрузить сейчас?"
!insertmacro TELL_OF_RESTART "un." "Файл timer.exe занят другой программой. Он будет удалён после перезагрузки компьютера. Перезагрузить сейчас?"

Function .onInstSuccess
  Call TellOfRestart
FunctionEnd

Function un.onUninstSuccess
  Call un.TellOfRestart
FunctionEnd
