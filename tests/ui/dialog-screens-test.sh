#!/bin/sh
# Goes through each window of the setup as a person would: the UI robot reads the Russian texts,
# presses the buttons, and a picture of the screen is kept for each in $SCREENSHOT_DIR.
#   dialog-screens-test.sh DIALOGSCREENS.EXE UIROBOT.EXE WINDOW-SCREENSHOT.SH
# Environment: WINEPREFIX (an X11 prefix), XVFB_DIR (holds the display), SCREENSHOT_DIR.
set -eu
program=$1
robot=$2
shoot=$3
export DISPLAY="$(cat "$XVFB_DIR/display")"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# The robot's arguments and the texts it prints are UTF-8.
export LC_ALL=C.UTF-8
mkdir -p "$SCREENSHOT_DIR"
work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
main="Установка BDE v.5.11"

fail() {
  echo "dialog-screens-test: $*" >&2
  exit 1
}

# start SCREEN [ARGUMENT]: runs the program on one screen in the background.
start() {
  screen=$1
  wine "$program" "$@" >"$work/$screen.out" 2>&1 &
  pid=$!
}

# expect CAPTION TEXT...: waits for the window and checks that it shows each text.
expect() {
  caption=$1
  shift
  wine "$robot" --timeout 60 wait "$caption" list "$caption" >"$work/controls.txt" ||
    fail "the window \"$caption\" of $screen did not appear: $(cat "$work/$screen.out")"
  for text in "$@"; do
    grep -F -q "\"$text\"" "$work/controls.txt" || fail "\"$caption\" shows no \"$text\"; it shows:
$(cat "$work/controls.txt")"
  done
}

# hidden CAPTION TEXT: the control showing TEXT is there but hidden.
hidden() {
  wine "$robot" --timeout 30 list "$1" >"$work/controls.txt" || fail "no window \"$1\""
  grep -F "\"$2\"" "$work/controls.txt" | grep -q hidden || fail "\"$2\" is not hidden on \"$1\":
$(cat "$work/controls.txt")"
}

# shot NAME: a picture of the screen, once the windows have painted.
shot() {
  sleep 1
  "$shoot" "$SCREENSHOT_DIR/dialogs-$1.png" || fail "no screenshot $1"
  [ -s "$SCREENSHOT_DIR/dialogs-$1.png" ] || fail "the screenshot $1 is empty"
  echo "screenshot: $SCREENSHOT_DIR/dialogs-$1.png"
}

# finish LINE...: waits for the program to end and checks what it printed.
finish() {
  wait "$pid" || fail "$screen ended with an error: $(cat "$work/$screen.out")"
  pid=""
  # Windows programs end their lines with CR LF.
  tr -d '\r' <"$work/$screen.out" >"$work/$screen.lines"
  for line in "$@"; do
    grep -F -x -q "$line" "$work/$screen.lines" || fail "$screen did not print \"$line\": $(cat "$work/$screen.out")"
  done
}

wine wineboot </dev/null >/dev/null 2>&1

start welcome
expect "Добро пожаловать" "Далее >" "Отмена" "Эта программа установит программное обеспечение на ваш компьютер." \
  "Нажмите «Далее», чтобы продолжить установку."
hidden "Добро пожаловать" "< Назад"
shot welcome
wine "$robot" --timeout 30 click "Добро пожаловать" "Далее >" gone "Добро пожаловать" || fail "Next did not end the wizard"
finish "result: ok"

# Cancel on the welcome page ends the installation (this installer confirms every Cancel).
start welcome
expect "Добро пожаловать"
wine "$robot" --timeout 30 click "Добро пожаловать" "Отмена" gone "Добро пожаловать" || fail "Cancel did not end the wizard"
finish "result: abort"

start good
expect "Установка закончена" "Готово" \
  "Программное обеспечение успешно установлено. Вы можете запустить его, щёлкнув по его значку."
hidden "Установка закончена" "Далее >"
shot completion
wine "$robot" --timeout 30 click "Установка закончена" "Готово" gone "Установка закончена" || fail "Finish did not end it"
finish "result: ok"

start bad
expect "Установка не завершена" "Готово"
shot failure
wine "$robot" --timeout 30 click "Установка не завершена" "Готово" gone "Установка не завершена" || fail "Finish did not end it"
finish "result: ok"

# The installer asks for the restart: "Yes" is chosen; the user keeps it.
start reboot
expect "Перезагрузите Windows" "Да, перезагрузить Windows сейчас" "Нет, я перезагружу Windows позже" "Готово"
shot reboot-yes
wine "$robot" --timeout 30 click "Перезагрузите Windows" "Готово" gone "Перезагрузите Windows" || fail "Finish did not end it"
finish "reboot: yes" "result: ok"

# The user chooses "No".
start reboot
expect "Перезагрузите Windows"
wine "$robot" --timeout 30 click "Перезагрузите Windows" "Нет, я перезагружу Windows позже" || fail "could not choose No"
shot reboot-no
wine "$robot" --timeout 30 click "Перезагрузите Windows" "Готово" gone "Перезагрузите Windows" || fail "Finish did not end it"
finish "reboot: no" "result: ok"

start copy
expect "Копирую файлы установки" "Обработка" "IDAPI32.DLL" "Текущий файл" "Всего" "Отмена"
shot copy-progress
wine "$robot" --timeout 30 click "Копирую файлы установки" "Отмена" gone "Копирую файлы установки" ||
  fail "Cancel did not stop the copying"
finish "result: cancelled"

# A download shows the transfer picture; the total stays where the files left it.
start download
expect "Копирую файлы установки" "files.2"
shot copy-download
wine "$robot" --timeout 30 click "Копирую файлы установки" "Отмена" gone "Копирую файлы установки" ||
  fail "Cancel did not stop the download"
finish "result: cancelled"

start status
expect "Читается информация файла..." "Читается информация файла..."
shot status
wine "$robot" --timeout 30 close "$main" || fail "could not close the main window"
finish

start changedisk
expect "Установке нужен следующий диск" "Вставьте диск номер 3" "Продолжить" "Отмена" "&Обзор..." "A:\\"
shot change-disk
wine "$robot" --timeout 30 click "Установке нужен следующий диск" "Продолжить" gone "Установке нужен следующий диск" ||
  fail "Proceed did not end the prompt"
finish "path: A:\\" "result: ok"

# Обзор... opens the shell's folder browser on the prompt's path. OK there returns the folder as
# the shell names it (its own spelling, not the one the prompt had), which the prompt then shows
# and goes on with; Cancel leaves the path as it was.
disk_prompt="Установке нужен следующий диск"
browser="Browse for Folder"
for answer in OK Cancel; do
  start changedisk 'c:\WINDOWS'
  expect "$disk_prompt" 'c:\WINDOWS'
  wine "$robot" --timeout 30 click "$disk_prompt" "&Обзор..." wait "$browser" || fail "Обзор... opened no folder browser"
  [ $answer = Cancel ] || shot change-disk-browse
  wine "$robot" --timeout 30 click "$browser" $answer gone "$browser" || fail "$answer did not close the folder browser"
  chosen='C:\windows'
  [ $answer = OK ] || chosen='c:\WINDOWS'
  expect "$disk_prompt" "$chosen"
  wine "$robot" --timeout 30 click "$disk_prompt" "Продолжить" gone "$disk_prompt" || fail "Proceed did not end the prompt"
  finish "path: $chosen" "result: ok"
done
